/*
 * Schedules a pool return on each enabling and lets it through only if the object's spawn
 * generation is still the one read at that moment.
 */
#include "foundation/extension/AutoDeSpawn.h"

#include <cstdint>

#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

void AutoDeSpawn::OnEnable() {
  eng::Ref<AutoDeSpawn> self = this;
  const uint64_t generation = QelPool::SpawnGenerationOf(GetGameObject());
  // Bound to this component: destroying it cancels the call, disabling does not.
  eng::Tweens::DelayedCall(DeSpawnAfterTime, [self, generation] {
    AutoDeSpawn* me = self.Get();
    // With generation 4 captured and 5 on the object now, the timer belongs to an earlier use and
    // must not cut the present one short.
    if (!me || QelPool::SpawnGenerationOf(me->GetGameObject()) != generation) return;
    me->DeSpawn();
  }).SetTarget(this);
}

void AutoDeSpawn::DeSpawn() { QelPool::DeSpawn(this, 0); }

void AutoDeSpawn::Reflect(eng::TypeBuilder<AutoDeSpawn>& t) {
  t.Field("DeSpawnAfterTime", &AutoDeSpawn::DeSpawnAfterTime);
}

ENG_REGISTER_TYPE(AutoDeSpawn);

}  // namespace ropefall
