/*
 * Schedules a pool return in unscaled time on each enabling and checks, when it fires, that the
 * object is still in the same spawn.
 */
#include "foundation/extension/AutoDisableObject.h"

#include <cstdint>

#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

void AutoDisableObject::OnEnable() {
  eng::Ref<AutoDisableObject> self = this;
  // An enabling that leaves the generation unchanged does not replace a pending call: with
  // showTime 3, enablings at 0 s and 1 s still give a return at 3 s.
  const uint64_t generation = QelPool::SpawnGenerationOf(GetGameObject());
  // Neither kept nor cancelled on disable; only destroying the component drops it.
  eng::Tweens::DelayedCall(
      showTime,
      [self, generation] {
        AutoDisableObject* me = self.Get();
        if (!me || QelPool::SpawnGenerationOf(me->GetGameObject()) != generation) return;
        QelPool::DeSpawn(me, 0);
      },
      true)
      .SetTarget(this);
}

void AutoDisableObject::Reflect(eng::TypeBuilder<AutoDisableObject>& t) {
  t.Field("showTime", &AutoDisableObject::showTime);
}

ENG_REGISTER_TYPE(AutoDisableObject);

}  // namespace ropefall
