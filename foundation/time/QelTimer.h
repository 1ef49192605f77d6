#pragma once
// One countdown: `timeLeft` goes down by 0.2 s of scaled game time at each step of its routine
// on the Executors host, so it runs on when the object that started it is disabled. Time spent
// with the app in the background is taken off too, unless the timer ignores pause time.
//
//   auto timer = QelTimer::Create(3.0f)->AddCompleteEvent([] { ... })->StartTimer();
//
// A timer is shared: the controller keeps a running one alive, so the caller may drop its copy.
// The callbacks are owned by the timer and must not hold raw pointers to objects that may be
// destroyed before it ends. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/routine/RoutineHandle.h"

namespace ropefall {

class QelTimerController;

class QelTimer : public std::enable_shared_from_this<QelTimer> {
  struct Token {};

 public:
  // countTime = timeLeft = timeDelay; the id is the controller's next one.
  static std::shared_ptr<QelTimer> Create(float timeDelay, bool _isIgnorePauseTime = false);
  QelTimer(Token, float timeDelay, bool ignorePauseTime);

  int64_t id = 0;
  bool isIgnorePauseTime = false;
  bool running = false;
  eng::RoutineHandle timerCt;
  float countTime = 0;
  float timeLeft = 0;
  std::function<void()> completeCallback;
  bool isRunEveryStep = false;
  std::function<void(float)> callBackRunEveryStep;  // gets the seconds left after the step

  // Replaces the complete callback.
  std::shared_ptr<QelTimer> AddCompleteEvent(std::function<void()> event);
  std::shared_ptr<QelTimer> AddCallbackForEveryStep(std::function<void(float)> event);
  // Hands the timer to the controller; a running timer starts again from its full duration.
  // A duration of 0 or less completes at once, inside this call.
  std::shared_ptr<QelTimer> StartTimer();
  // Stops without completing.
  void StopTimer();
  // Back to the full duration; a running timer goes on from there.
  void ResetTimer();

 private:
  friend class QelTimerController;
  uint64_t _generation = 0;  // one per start or stop: an older routine sees it changed and ends
};

}  // namespace ropefall
