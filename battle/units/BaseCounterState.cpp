/*
 * Turns stored block damage into a projectile and then lets the unit act. RunState shows the
 * weapon trail and starts the animation, whose event leads to MakeDamage. That fires the bullet
 * with two callbacks: one gives the shot its damage, the other starts the delay before TurnAttack.
 */
#include "battle/units/BaseCounterState.h"

#include "battle/front/BattleController.h"
#include "battle/front/BattleSession.h"
#include "battle/projectiles/BulletHero.h"
#include "battle/units/BaseCharacter.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

void BaseCounterState::RunState() {
  if (eng::TrailRenderer* trail = trailWeapon.Get()) {
    // Cleared before it is shown, or it could draw a streak from where it was last visible.
    trail->Clear();
    GameExtension::Show(trail);
  }
  if (BaseCharacter* unit = MyCharacter()) unit->UpdateTarget();
  PlayAnimation(animName, false, 1);
  PlayAudio(audioTypeCounter);
}

void BaseCounterState::OnAnimationEvent(std::string_view eventName) {
  BaseCharacter* unit = MyCharacter();
  if (!unit) return;
  // Runs for each animation event, before the name is checked, so the target is refreshed on other
  // events too.
  unit->UpdateTarget();
  if (eventName != ATTACK_EVENT) return;
  if (!unit->TargetAble()) unit->UpdateTarget();
  if (!unit->TargetAble()) {
    OnExitState();
    return;
  }
  MakeDamage();
}

void BaseCounterState::OnAnimationComplete() {
  GameExtension::Hide(trailWeapon.Get());
  OnExitState();
}

void BaseCounterState::MakeDamage() {
  BaseCharacter* unit = MyCharacter();
  if (!unit) return;
  // With damageBlock 30 and an upgrade value of 0.5 the shot carries 30 * 2.5 = 75; with no
  // upgrade it carries 60.
  const float damage =
      unit->damageBlock *
      (unit->characterStats[CharacterStatType::UpgradeCounterAttack].currentValue + 2);
  eng::Ref<BaseCharacter> hero(unit);
  const uint64_t session = BattleSession::Current();
  BaseBullet::Fire(
      bullet, unit, posInitBullet.Get(),
      [hero, session] {
        GameExtension::TimeOut(
            nullptr,
            [hero, session] {
              BaseCharacter* h = hero.Get();
              if (!h || !BattleSession::Still(session)) return;
              // Has to come before TurnAttack, which must not find the counter still pending.
              h->ResetCounterAttack();
              h->TurnAttack();
            },
            kActionDelay);
      },
      [damage](BaseBullet& shot) {
        if (auto* cut = dynamic_cast<BulletHero*>(&shot)) cut->SetDamage(damage);
      });
}

std::vector<std::string> BaseCounterState::Problems() const {
  std::vector<std::string> problems = BaseAttackState::Problems();
  // MakeDamage passes over a shot of another type silently, and it would fly without the counter's
  // damage; the wrong content is reported here instead.
  if (!dynamic_cast<BulletHero*>(BaseBullet::ProjectileOf(bullet)))
    problems.push_back("bullet: \"" + bullet.Id() + "\" is not a hero projectile");
  if (!trailWeapon) problems.push_back("trailWeapon: the counter needs its weapon trail");
  return problems;
}

void BaseCounterState::Reflect(eng::TypeBuilder<BaseCounterState>& t) {
  t.Base<BaseAttackState>();
  t.Field("posInitBullet", &BaseCounterState::posInitBullet);
  t.Field("bullet", &BaseCounterState::bullet);
  t.Field("trailWeapon", &BaseCounterState::trailWeapon);
  t.Field("audioTypeCounter", &BaseCounterState::audioTypeCounter);
}

ENG_REGISTER_TYPE(BaseCounterState);

}  // namespace ropefall
