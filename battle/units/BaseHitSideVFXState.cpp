/*
 * Plays the flinch once from a fresh setup pose, so running it again restarts it rather than
 * blending.
 */
#include "battle/units/BaseHitSideVFXState.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void BaseHitSideVFXState::RunState() { PlayAnimation(animName, false, ScaledSpeed()); }

void BaseHitSideVFXState::Reflect(eng::TypeBuilder<BaseHitSideVFXState>& t) { t.Base<BaseState>(); }

ENG_REGISTER_TYPE(BaseHitSideVFXState);

}  // namespace ropefall
