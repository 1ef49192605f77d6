/*
 * Supplies the enemy side of the attack state: what lands as damage and what follows the strike.
 * MakeDamage either hits the current target directly or launches a bullet, and leaving the state
 * hands control back to the unit through MoveBackAfterAttack.
 */
#include "battle/enemies/EnemyAttackState.h"

#include "battle/front/BattleController.h"
#include "battle/projectiles/BaseBullet.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void EnemyAttackState::OnExitState() {
  if (BaseCharacter* unit = MyCharacter()) unit->MoveBackAfterAttack();
}

void EnemyAttackState::Reflect(eng::TypeBuilder<EnemyAttackState>& t) { t.Base<BaseAttackState>(); }

void EnemyMeleeAttackState::MakeDamage() {
  BaseCharacter* unit = MyCharacter();
  // The factor 1 means the full hit, with no scaling. The target is read at this moment, not when
  // the attack began.
  if (unit) BattleUtils::MakeDamageWithPercent(unit, unit->TargetAble(), 1);
}

void EnemyMeleeAttackState::Reflect(eng::TypeBuilder<EnemyMeleeAttackState>& t) {
  t.Base<EnemyAttackState>();
}

void EnemyRangeAttackState::MakeDamage() {
  // The muzzle may be null here, as Get returns null for an empty reference.
  BaseBullet::Fire(bullet, MyCharacter(), posInitBullet.Get(),
                   [] { GameSignal::Battle().OnCharacterAttacked.Dispatch(); });
}

// Adds to the problems found by the base class, so a bullet entry that holds no projectile is
// reported by its id.
std::vector<std::string> EnemyRangeAttackState::Problems() const {
  std::vector<std::string> problems = EnemyAttackState::Problems();
  if (!BaseBullet::ProjectileOf(bullet))
    problems.push_back("bullet: \"" + bullet.Id() + "\" is not a projectile");
  return problems;
}

void EnemyRangeAttackState::Reflect(eng::TypeBuilder<EnemyRangeAttackState>& t) {
  t.Base<EnemyAttackState>();
  t.Field("posInitBullet", &EnemyRangeAttackState::posInitBullet);
  t.Field("bullet", &EnemyRangeAttackState::bullet);
}

ENG_REGISTER_TYPE(EnemyAttackState);
ENG_REGISTER_TYPE(EnemyMeleeAttackState);
ENG_REGISTER_TYPE(EnemyRangeAttackState);

}  // namespace ropefall
