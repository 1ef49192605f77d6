/*
 * Starts the reaction's animation, sound and optional effect together, and leaves through
 * OnExitState when the animation completes.
 */
#include "battle/units/BaseHitState.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void BaseHitState::RunState() {
  PlayAnimation(animName, false, ScaledSpeed());
  PlayAudio(audioTypeHit);
  if (eng::ParticleSystem* vfx = vfxHit.Get()) {
    GameExtension::Show(vfx);
    vfx->Play();
  }
}

void BaseHitState::OnExitState() {
  PlayAudio(audioTypeHit);
  // Idle comes before the report, or a listener that starts a new action would have it replaced by
  // Idle.
  EnterIdle();
  GameSignal::Battle().OnCharacterCanAddTurn.Dispatch();
}

void BaseHitState::Reflect(eng::TypeBuilder<BaseHitState>& t) {
  t.Base<BaseState>();
  t.Field("vfxHit", &BaseHitState::vfxHit);
  t.Field("audioTypeHit", &BaseHitState::audioTypeHit);
}

ENG_REGISTER_TYPE(BaseHitState);

}  // namespace ropefall
