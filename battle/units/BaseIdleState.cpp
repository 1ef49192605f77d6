/*
 * Loops the rest animation without clearing the tracks, because the 0.1 s blend needs the previous
 * animation still there.
 */
#include "battle/units/BaseIdleState.h"

#include "engine/anim/AnimationState.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void BaseIdleState::RunState() {
  if (auto entry = PlayAnimation(animName, true, ScaledSpeed(), false)) entry->SetMixDuration(0.1f);
}

void BaseIdleState::Reflect(eng::TypeBuilder<BaseIdleState>& t) { t.Base<BaseState>(); }

ENG_REGISTER_TYPE(BaseIdleState);

}  // namespace ropefall
