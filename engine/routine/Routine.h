#pragma once
// Routines: C++20 coroutines that the engine resumes once per frame after each wait.
//
//   eng::Routine Blink(Ref<GameObject> go) {
//     for (;;) { go->SetActive(!go->ActiveSelf()); co_await eng::WaitSeconds(0.5f); }
//   }
//   behaviour->StartRoutine(Blink(target));        // bound to the behaviour's object
//   eng::Routines::StartDetached(Blink(target));   // owner-free: runs until it ends or is stopped
//
// The first step runs synchronously inside the start call. A routine bound to a behaviour stops
// when that behaviour's object is deactivated or destroyed. Stopping is safe from anywhere,
// including from inside the routine's own step; its frame is destroyed at its next suspension.
// A routine must not capture raw pointers to objects that may be destroyed: hold a Ref.
//
// GCC 12 destroys a capturing lambda twice when it is written as a temporary inside the
// co_await expression (`co_await WaitUntil([x] {...})`): name it first
// (`auto ready = [x] {...}; co_await WaitUntil(ready);`).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/routine/RoutineHandle.h"

namespace eng {

class Behaviour;

enum class WaitKind : uint8_t {
  None,        // runnable now (fresh, or resumed)
  NextFrame,   // the routine pass of a later frame
  Frames,      // the routine pass `frames` frames after the wait began
  Seconds,     // scaled seconds elapsed in later frames
  Unscaled,    // unscaled seconds elapsed in later frames
  EndOfFrame,  // the end of this frame (of the next one, when asked at the end of a frame)
  FixedStep,   // the next fixed step
  Until,       // predicate true, tested once per frame from the next frame on
  While,       // predicate false, tested likewise
  Routine,     // another routine has ended
};

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  int64_t startFrame = 0;
  int64_t startFixedStep = 0;
  int64_t frames = 0;
  double seconds = 0;
  double elapsed = 0;
  bool askedAtEndOfFrame = false;
  std::function<bool()> predicate;
  RoutineHandle other;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(_handle); }
  // Takes the coroutine out of this object (the scheduler owns it from then on).
  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine inside a routine starts it (on the same owner) and waits for its end.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : _handle(h) {}
  Handle _handle;
};

namespace detail {
// Sets the wait of the suspending routine; shared by every awaitable below.
struct WaitAwaitable {
  RoutineWait wait;
  // Waiting for a routine that is not running does not suspend at all.
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaitable NextFrame();
detail::WaitAwaitable WaitFrames(int frames);
detail::WaitAwaitable WaitSeconds(float seconds);          // scaled; stands still at time scale 0
detail::WaitAwaitable WaitUnscaledSeconds(float seconds);  // real frame time
detail::WaitAwaitable EndOfFrame();
detail::WaitAwaitable NextFixedStep();
detail::WaitAwaitable WaitUntil(std::function<bool()> predicate);
detail::WaitAwaitable WaitWhile(std::function<bool()> predicate);
detail::WaitAwaitable WaitFor(RoutineHandle other);  // ready at once when it is not running

// The owner-free front of the scheduler.
class Routines {
 public:
  static RoutineHandle StartDetached(Routine routine);
  static void Stop(RoutineHandle handle);
  static bool IsRunning(RoutineHandle handle);
};

}  // namespace eng
