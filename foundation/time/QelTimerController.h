#pragma once
// Keeps the running countdown timers and steps each one with its own routine on the Executors
// host (QelTimer.h). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/routine/Routine.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "foundation/time/QelTimer.h"

namespace ropefall {

class QelTimerController : public SceneObjectSingleton<QelTimerController> {
 public:
  static constexpr float StepCounter = 0.2f;  // seconds of scaled game time per step

  QelTimerController() = default;
  // A clone keeps no timers.
  QelTimerController(const QelTimerController& other) : SceneObjectSingleton(other) {}

  // The id the next timer gets (0 at start).
  static int64_t IncrementId();
  // Hands out the next id.
  static int64_t NextId();

  // Appends a new timer, or restarts one already kept; then starts its stepping routine.
  void AddTimer(const std::shared_ptr<QelTimer>& timer);
  void RemoveTimer(const QelTimer* t);
  const std::vector<std::shared_ptr<QelTimer>>& Timers() const { return _timers; }

  void OnApplicationPause(bool paused) override;

  static void Reflect(eng::TypeBuilder<QelTimerController>&) {}

 private:
  static eng::Routine IQelTimer(eng::Ref<QelTimerController> owner, std::shared_ptr<QelTimer> t,
                                uint64_t generation);

  double _timeOnPause = 0;
  bool _paused = false;
  std::vector<std::shared_ptr<QelTimer>> _timers;
};

}  // namespace ropefall
