#pragma once
// Tween handles. A handle is a small copyable name for one tween, sequence or delayed call in
// the engine's TweenManager; it owns nothing. Once the tween is killed or has finished, every
// call on its handles does nothing and the queries read "not active". Handles are never
// reused, so an old handle can't reach a newer tween.
//
// Settings chain and return the handle:
//   Tweens::LocalMove(t, {0, 2, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.2f)
//       .SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
// Set a tween up in the statement that creates it (or at least before it starts): the delay,
// relative and speed-based settings are read when it starts, and a tween put into a Sequence
// keeps the timing it had when it was added.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace eng {

class Object;

enum class LoopType : uint8_t {
  Restart,      // every cycle plays from the start value to the end value
  Yoyo,         // odd cycles play back from the end to the start (the ease mirrored in time)
  Incremental,  // every cycle continues from where the last one ended (tweens only; a sequence
                // restarts)
};

// Absolute rotations (Tweens::Rotate / LocalRotate). Relative rotations always turn by exactly
// the offset asked, so SetRelative() with 720 makes two full turns.
enum class RotateMode : uint8_t {
  Shortest,   // at most half a turn, whichever way is shorter
  Beyond360,  // straight from the current angle to the end angle, however far
};

namespace detail {
struct TweenKey {
  uint32_t slot = 0;
  uint64_t id = 0;  // 0 names nothing
  bool operator==(const TweenKey&) const = default;
};
}  // namespace detail

// What every handle can do; the chained settings live in TweenSetters below.
class TweenHandle {
 public:
  // Not yet killed or finished (also true during its delay and while paused).
  bool IsActive() const;
  // Active and not paused. A tween inside a sequence plays when its sequence does.
  bool IsPlaying() const;
  // Its delay is over and it has captured its start value.
  bool HasStarted() const;

  // Stops it now. OnKill runs (also for the tweens inside a sequence). With `complete` it
  // first jumps to its end value and runs OnComplete, exactly like Complete().
  void Kill(bool complete = false) const;
  // Jumps to the end value, runs OnComplete, then kills it (OnKill runs). A tween that loops
  // forever jumps to the end of the cycle it is playing. A tween still in its delay starts
  // first (captures its start value; OnStart runs). A sequence runs the callbacks and the
  // completions of the tweens it jumps over. No OnUpdate or OnStepComplete runs.
  void Complete() const;
  void Pause() const;
  void Play() const;

  // One cycle, or every cycle with `includeLoops` (-1 when it loops forever). A speed-based
  // tween knows its duration once it has started.
  float Duration(bool includeLoops = false) const;
  // Cycles completed so far.
  int CompletedLoops() const;

  // The key this handle names (engine side); a default handle names nothing.
  detail::TweenKey GetKey() const { return _key; }
  bool operator==(const TweenHandle& other) const { return _key == other._key; }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(detail::TweenKey key) : _key(key) {}

  void ApplyEase(Ease ease) const;
  void ApplyEase(EaseCurve curve) const;
  void ApplyDelay(float seconds) const;
  void ApplyLoops(int loops, LoopType type) const;
  void ApplyRelative(bool relative) const;
  void ApplySpeedBased(bool speedBased) const;
  void ApplyUpdate(bool unscaled) const;
  void ApplyTarget(Object* target) const;
  void ApplyId(int id) const;
  void ApplyId(std::string id) const;
  enum class Callback : uint8_t { Start, Update, StepComplete, Complete, Kill };
  void ApplyCallback(Callback which, std::function<void()> fn) const;

  detail::TweenKey _key;
};

// The chained settings, returning the handle's own type. Each one does nothing on a handle whose
// tween is gone. Callbacks are owned by the tween and destroyed when it is released (after it
// was killed); they must not capture raw pointers to objects that may be destroyed before it:
// capture a Ref, or bind the tween to the object with SetTarget.
template <class Self>
class TweenSetters : public TweenHandle {
 public:
  // The default is OutQuad for tweens and Linear for sequences.
  Self& SetEase(Ease ease) {
    ApplyEase(ease);
    return Me();
  }
  // A custom curve: progress in [0, 1] to eased progress.
  Self& SetEase(EaseCurve curve) {
    ApplyEase(std::move(curve));
    return Me();
  }
  // Seconds to wait before it starts (on its own clock). Read when it starts.
  Self& SetDelay(float seconds) {
    ApplyDelay(seconds);
    return Me();
  }
  // Total cycles to play (1 by default; -1 plays forever).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    ApplyLoops(loops, type);
    return Me();
  }
  // The end value becomes an offset from the start value taken when the tween starts.
  Self& SetRelative(bool relative = true) {
    ApplyRelative(relative);
    return Me();
  }
  // The duration given at creation is a speed in units per second instead (the distance is the
  // length of the change; degrees for rotations). Not for tweens inside a sequence.
  Self& SetSpeedBased(bool speedBased = true) {
    ApplySpeedBased(speedBased);
    return Me();
  }
  // True: advances by unscaled time (runs at time scale 0). False (default): by scaled time.
  Self& SetUpdate(bool unscaled) {
    ApplyUpdate(unscaled);
    return Me();
  }
  // Binds the tween to an object: it is killed silently, without any callback and without
  // touching its value again, once that object is destroyed. Also what KillTarget and IsTweening
  // match. Held as a Ref; null unbinds.
  Self& SetTarget(Object* target) {
    ApplyTarget(target);
    return Me();
  }
  Self& SetId(int id) {
    ApplyId(id);
    return Me();
  }
  Self& SetId(std::string id) {
    ApplyId(std::move(id));
    return Me();
  }

  // When its delay is over and it has captured its start value (once).
  Self& OnStart(std::function<void()> fn) {
    ApplyCallback(Callback::Start, std::move(fn));
    return Me();
  }
  // After every update that moved its value.
  Self& OnUpdate(std::function<void()> fn) {
    ApplyCallback(Callback::Update, std::move(fn));
    return Me();
  }
  // At the end of every cycle, the last one included.
  Self& OnStepComplete(std::function<void()> fn) {
    ApplyCallback(Callback::StepComplete, std::move(fn));
    return Me();
  }
  // When it reaches its end, or through Complete() / Kill(true). Not when killed otherwise.
  Self& OnComplete(std::function<void()> fn) {
    ApplyCallback(Callback::Complete, std::move(fn));
    return Me();
  }
  // When it is gone: killed, or finished (after OnComplete). Never when its target was destroyed.
  Self& OnKill(std::function<void()> fn) {
    ApplyCallback(Callback::Kill, std::move(fn));
    return Me();
  }

 protected:
  TweenSetters() = default;
  explicit TweenSetters(detail::TweenKey key) : TweenHandle(key) {}

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

// A handle to a tween or delayed call (or to a sequence, seen as a plain tween).
class Tween final : public TweenSetters<Tween> {
 public:
  Tween() = default;
  explicit Tween(detail::TweenKey key) : TweenSetters(key) {}
};

}  // namespace eng
