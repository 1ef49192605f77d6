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

void EnemyAttackState::OnAnimationEvent(std::string_view eventName) {
  if (eventName != ATTACK_EVENT) return;
  if (!StrikeAtTarget()) {
    OnExitState();
    return;
  }
  AudioAttack();
}

void EnemyAttackState::OnExitState() {
  if (BaseCharacter* unit = MyCharacter()) unit->MoveBackAfterAttack();
}

void EnemyAttackState::Reflect(eng::TypeBuilder<EnemyAttackState>& t) { t.Base<BaseAttackState>(); }

void EnemyMeleeAttackState::MakeDamage() {
  BaseCharacter* unit = MyCharacter();
  if (unit) BattleUtils::MakeDamageWithPercent(unit, unit->TargetAble(), 1);
}

void EnemyMeleeAttackState::Reflect(eng::TypeBuilder<EnemyMeleeAttackState>& t) {
  t.Base<EnemyAttackState>();
}

void EnemyRangeAttackState::MakeDamage() {
  BaseCharacter* unit = MyCharacter();
  eng::GameObject* templateObject = TemplateOf(bullet);
  BaseBullet* shot = templateObject ? templateObject->GetComponent<BaseBullet>() : nullptr;
  if (!unit || !shot) return;
  BaseBullet* clone = QelPool::Spawn(shot, BattleController::BulletHolder());
  if (!clone) return;
  eng::Transform* muzzle = posInitBullet.Get();
  clone->HideObj()
      ->Init(unit)
      ->SetInitPosition(muzzle ? muzzle->Position() : unit->GetTransform()->Position())
      ->ShowObj()
      ->Launch([] { GameSignal::Battle().OnCharacterAttacked.Dispatch(); });
}

std::vector<std::string> EnemyRangeAttackState::Problems() const {
  std::vector<std::string> problems = EnemyAttackState::Problems();
  eng::GameObject* templateObject = TemplateOf(bullet);
  if (!templateObject || !templateObject->GetComponent<BaseBullet>())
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
