/*
 * Plays the guard reaction, then brings the unit back to Idle and dispatches OnCharacterCanAddTurn
 * after a delay.
 */
#include "battle/units/BaseBlockState.h"

#include "battle/front/BattleSession.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void BaseBlockState::RunState() {
  if (eng::ParticleSystem* effect = vfx.Get()) {
    GameExtension::Show(effect);
    effect->Play();
  }
  // Must be cleared on each entry: left true by the previous block, it would make OnExitState
  // return at once, and neither Idle nor the signal would follow.
  _isExitState = false;
  PlayAnimation(animName, false, 1);
  PlayAudio(audioTypeBlock);
}

void BaseBlockState::OnExitState() {
  if (_isExitState) return;
  _isExitState = true;
  eng::Ref<BaseBlockState> self(this);
  // Taken now and compared when the timer fires, so an exit scheduled in one battle session does
  // nothing in another.
  const uint64_t session = BattleSession::Current();
  GameExtension::TimeOut(
      this,
      [self, session] {
        BaseBlockState* state = self.Get();
        if (!state || !BattleSession::Still(session)) return;
        state->EnterIdle();
        GameSignal::Battle().OnCharacterCanAddTurn.Dispatch();
      },
      0.2f);
}

void BaseBlockState::Reflect(eng::TypeBuilder<BaseBlockState>& t) {
  t.Base<BaseState>();
  t.Field("vfx", &BaseBlockState::vfx);
  t.Field("_isExitState", &BaseBlockState::_isExitState);
  t.Field("audioTypeBlock", &BaseBlockState::audioTypeBlock);
}

ENG_REGISTER_TYPE(BaseBlockState);

}  // namespace ropefall
