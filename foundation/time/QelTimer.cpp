/*
 * Builds a countdown and passes it to QelTimerController, whose routine does the stepping and
 * calls the callbacks. The setters return the shared timer so that calls can be chained. Start and
 * stop both change _generation, which tells an older routine that it no longer owns the timer.
 */
#include "foundation/time/QelTimer.h"

#include <utility>

#include "foundation/core/Executors.h"
#include "foundation/time/QelTimerController.h"

namespace ropefall {

std::shared_ptr<QelTimer> QelTimer::Create(float timeDelay, bool _isIgnorePauseTime) {
  return std::make_shared<QelTimer>(Token{}, timeDelay, _isIgnorePauseTime);
}

QelTimer::QelTimer(Token, float timeDelay, bool ignorePauseTime)
    : id(QelTimerController::NextId()),
      isIgnorePauseTime(ignorePauseTime),
      countTime(timeDelay),
      timeLeft(timeDelay) {}

std::shared_ptr<QelTimer> QelTimer::AddCompleteEvent(std::function<void()> event) {
  completeCallback = std::move(event);
  return shared_from_this();
}

std::shared_ptr<QelTimer> QelTimer::AddCallbackForEveryStep(std::function<void(float)> event) {
  callBackRunEveryStep = std::move(event);
  isRunEveryStep = true;
  return shared_from_this();
}

std::shared_ptr<QelTimer> QelTimer::StartTimer() {
  // Keeps the timer alive through AddTimer, which may complete it and drop it from the list before
  // returning.
  auto self = shared_from_this();
  if (QelTimerController* controller = QelTimerController::Instance()) controller->AddTimer(self);
  return self;
}

void QelTimer::StopTimer() {
  // When a step callback calls this, the routine finds the number changed on return and ends
  // without completing.
  ++_generation;
  if (timerCt) Executors::StopRoutine(timerCt);
  timerCt = {};
  running = false;
  // Only a controller that exists can hold the timer; asking Instance() would make one.
  if (QelTimerController* controller = QelTimerController::CachedInstance())
    controller->RemoveTimer(this);
}

// A timer that was stopped or has finished is off the controller's list, so StartTimer goes on
// from the timeLeft it has; call this first for a full countdown.
void QelTimer::ResetTimer() { timeLeft = countTime; }

}  // namespace ropefall
