/*
 * Chooses between a death effect and a death animation, and on the latter's completion settles
 * whether the hero is out or revived.
 */
#include "battle/heroes/Hero05DieState.h"

#include "battle/front/BattleController.h"
#include "battle/units/BaseCharacter.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

int Hero05DieState::ExtraRevive() const {
  return static_cast<int>(
      BattleController::StatHero()[CharacterStatType::ExtraRevive].currentValue);
}

void Hero05DieState::RunState() {
  if (TemplateOf(vfxDie)) {
    BaseDieState::RunState();
    return;
  }
  // Played without looping, since its completion is what triggers the reports and the revive.
  PlayAnimation(animName, false, 1);
}

void Hero05DieState::OnAnimationComplete() {
  BaseCharacter* unit = MyCharacter();
  if (!unit || !IsCurrent()) return;
  // Held because the unit is used again after it went back to the pool.
  eng::Ref<BaseCharacter> dead(unit);
  DispatchCharacterSignals();
  QelPool::DeSpawn(unit->GetGameObject());
  if (!CanExtraRevive()) {
    if (dead) GameSignal::Battle().OnCharacterDie.Dispatch(dead.Get());
    return;
  }
  GameSignal::Battle().OnReviveHero.Dispatch(false, 1);
  // Spent after the signal, so during the dispatch the stat still includes this point.
  BattleController::StatHero()[CharacterStatType::ExtraRevive].currentValue -= 1;
}

void Hero05DieState::Reflect(eng::TypeBuilder<Hero05DieState>& t) { t.Base<BaseDieState>(); }

ENG_REGISTER_TYPE(Hero05DieState);

}  // namespace ropefall
