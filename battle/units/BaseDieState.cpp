/*
 * Takes a dead unit out of battle in one of two ways. With a death effect it spawns the effect,
 * sends the signals and returns the unit to the pool at once. Without one the death animation
 * plays, and the unit is returned when that completes.
 */
#include "battle/units/BaseDieState.h"

#include "battle/front/BattleController.h"
#include "battle/front/BattleSession.h"
#include "battle/units/BaseCharacter.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void BaseDieState::RunState() {
  BaseCharacter* unit = MyCharacter();
  if (!unit) return;
  eng::Ref<BaseCharacter> dead(unit);
  if (eng::GameObject* effect = TemplateOf(vfxDie)) {
    QelPool::Spawn(effect, unit->GetTransform()->Position(), 0, BattleController::VfxHolder());
    DispatchCharacterSignals();
    QelPool::DeSpawn(unit->GetGameObject());
    // Tested again because the unit may be gone after the signals and the despawn.
    if (dead) GameSignal::Battle().OnCharacterDie.Dispatch(dead.Get());
    return;
  }
  PlayAnimation(animName, false, 1);
  if (unit->Team() == TeamId::Enemy) {
    // An enemy's death is reported at once; for another team the signal waits for the length of
    // the animation.
    GameSignal::Battle().OnCharacterDie.Dispatch(unit);
    return;
  }
  const uint64_t session = BattleSession::Current();
  GameExtension::TimeOut(
      nullptr,
      [dead, session] {
        // OnAnimationComplete despawns the unit at about this time, so both the unit and the
        // session are checked before the signal.
        if (BaseCharacter* u = dead.Get(); u && BattleSession::Still(session))
          GameSignal::Battle().OnCharacterDie.Dispatch(u);
      },
      AnimationDuration(animName));
}

void BaseDieState::OnAnimationComplete() {
  BaseCharacter* unit = MyCharacter();
  DispatchCharacterSignals();
  if (unit) QelPool::DeSpawn(unit->GetGameObject());
}

void BaseDieState::DispatchCharacterSignals() {
  GameSignal::Battle().OnCharacterCanAddTurn.Dispatch();
  GameSignal::Battle().OnCharacterAttackAfterKill.Dispatch(MyCharacter());
}

void BaseDieState::Reflect(eng::TypeBuilder<BaseDieState>& t) {
  t.Base<BaseState>();
  t.Field("vfxDie", &BaseDieState::vfxDie);
}

ENG_REGISTER_TYPE(BaseDieState);

}  // namespace ropefall
