#include "foundation/time/QelTimerController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/core/Executors.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
int64_t& Counter() {
  static int64_t counter = [] {
    StaticRegistry::Register("QelTimerController.IncrementId", [] { Counter() = 0; });
    return int64_t{0};
  }();
  return counter;
}

// A timer's callback must not end its routine or reach the host.
template <class Fn, class... Args>
void Call(const Fn& fn, Args... args) {
  eng::Guarded("QelTimer", "a timer callback", [&] { fn(args...); });
}
}  // namespace

int64_t QelTimerController::IncrementId() { return Counter(); }
int64_t QelTimerController::NextId() { return Counter()++; }

void QelTimerController::AddTimer(const std::shared_ptr<QelTimer>& timer) {
  if (!timer) return;
  const bool kept = std::any_of(_timers.begin(), _timers.end(),
                                [&](const auto& t) { return t->id == timer->id; });
  if (!kept) {
    _timers.push_back(timer);
  } else {
    timer->timeLeft = timer->countTime;
    if (timer->timerCt) Executors::StopRoutine(timer->timerCt);
  }
  const uint64_t generation = ++timer->_generation;
  timer->timerCt = {};
  const eng::RoutineHandle handle =
      Executors::StartRoutine(IQelTimer(eng::Ref<QelTimerController>(this), timer, generation));
  // A timer of no duration has already completed inside the start; a restart from its own
  // callback has already taken a newer handle.
  if (timer->_generation == generation) timer->timerCt = handle;
}

void QelTimerController::RemoveTimer(const QelTimer* t) {
  std::erase_if(_timers, [t](const auto& kept) { return kept.get() == t; });
}

void QelTimerController::OnApplicationPause(bool paused) {
  const double now = eng::Time::RealtimeSinceStartup();
  if (paused) {
    _timeOnPause = now;
    _paused = true;
    return;
  }
  // A resume without the pause before it (the controller came alive meanwhile) takes off nothing.
  if (!_paused) return;
  _paused = false;
  const float away = static_cast<float>(now - _timeOnPause);
  for (const auto& timer : _timers)
    if (!timer->isIgnorePauseTime) timer->timeLeft -= away;
}

eng::Routine QelTimerController::IQelTimer(eng::Ref<QelTimerController> owner,
                                           std::shared_ptr<QelTimer> t, uint64_t generation) {
  while (t->timeLeft > 0) {
    t->running = true;
    co_await eng::WaitSeconds(StepCounter);
    t->timeLeft -= StepCounter;
    if (t->isRunEveryStep && t->callBackRunEveryStep) {
      Call(t->callBackRunEveryStep, t->timeLeft);
      if (t->_generation != generation) co_return;  // stopped or restarted by the callback
    }
  }
  t->running = false;
  ++t->_generation;  // done: a later StartTimer begins afresh
  const uint64_t done = t->_generation;
  if (t->completeCallback) Call(t->completeCallback);
  // Unless the callback started it again, it leaves the list.
  if (t->_generation == done) {
    t->timerCt = {};
    if (QelTimerController* controller = owner.Get()) controller->RemoveTimer(t.get());
  }
}

ENG_REGISTER_TYPE(QelTimerController);

}  // namespace ropefall
