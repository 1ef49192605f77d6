/*
 * Turns the attack animation's event into a hit or a shot, and the end of the state into the way
 * back. The branch in MakeDamage follows the seedling's attack type: melee damages the target
 * directly, while ranged hands the damage to a bullet and plays the explosion when the bullet's
 * callback runs.
 */
#include "battle/summons/MinionHero06AttackState.h"

#include "battle/effects/BaseStatusEffect.h"
#include "battle/front/BattleController.h"
#include "battle/projectiles/BaseBullet.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

bool MinionHero06AttackState::applyPoisonAll() const {
  // Read from the hero's stat at each melee strike, so a change during the battle counts from the
  // next strike on.
  return BattleController::StatHero()[CharacterStatType::PlantsPoison].currentValue > 0;
}

void MinionHero06AttackState::OnAnimationEvent(std::string_view eventName) {
  if (eventName == ATTACK_EVENT && StrikeOrLeave()) AudioAttack();
}

void MinionHero06AttackState::MakeDamage() {
  BaseCharacter* seedling = MyCharacter();
  BaseCharacter* target = seedling ? seedling->TargetAble() : nullptr;
  // Without a target nothing happens: no sound, no shot, no poison.
  if (!seedling || !target) return;
  if (seedling->characterAttackType == CharacterAttackType::Melee) {
    AudioAttack();
    BattleUtils::MakeDamageWithPercent(seedling, target, 1);
    if (applyPoisonAll()) target->AddStatusEffect(seedling, BaseStatusEffect::Of(PoisonEffect));
    return;
  }
  PlayAudio(AudioType::SFX_Hero_6_Pet_attack);
  // The callback captures nothing, so it does not depend on the seedling or the target still being
  // there when the shot ends.
  BaseBullet::Fire(bullet, MyCharacter(), BulletPoint(), [] {
    PlayAudio(AudioType::SFX_Hero_6_Pet_Explosion);
    GameSignal::Battle().OnCharacterAttacked.Dispatch();
  });
  target->AddStatusEffect(seedling, BaseStatusEffect::Of(PoisonEffect));
}

void MinionHero06AttackState::OnExitState() {
  BaseCharacter* seedling = MyCharacter();
  if (!seedling) return;
  // Idle is forced before the move back starts; in the other order it would override whatever
  // state that move sets.
  seedling->ForceSetState(StateID::Idle, nullptr);
  seedling->MoveBackAfterAttack();
}

std::vector<std::string> MinionHero06AttackState::Problems() const {
  std::vector<std::string> problems = BaseHeroAttackState::Problems();
  CheckEffect("PoisonEffect", PoisonEffect, problems);
  return problems;
}

void MinionHero06AttackState::Reflect(eng::TypeBuilder<MinionHero06AttackState>& t) {
  t.Base<BaseHeroAttackState>();
  t.Field("PoisonEffect", &MinionHero06AttackState::PoisonEffect);
  t.Field("bullet", &MinionHero06AttackState::bullet);
}

ENG_REGISTER_TYPE(MinionHero06AttackState);

}  // namespace ropefall
