/*
 * Gives the hero attack states their shared steps and two plain strikes, one in melee and one with
 * a projectile. StrikeOrLeave either strikes or leaves the state through OnExitState, which also
 * sends a melee unit back. The action's end is reported along two paths: MoveBackAfterAttack for
 * melee, and the projectile's finish callback for ranged attacks. The Check helpers add a line to
 * a problem list when a prefab is of the wrong kind.
 */
#include "battle/heroes/HeroAttackState.h"

#include "battle/effects/BaseStatusEffect.h"
#include "battle/front/BattleController.h"
#include "battle/projectiles/BulletHero.h"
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

bool BaseHeroAttackState::StrikeOrLeave() {
  if (StrikeAtTarget()) return true;
  // The call is virtual, so a derived state's own exit runs too. After a false the unit has
  // already left the attack, and the caller should do nothing more with the strike.
  OnExitState();
  return false;
}

void BaseHeroAttackState::OnExitState() {
  BaseCharacter* unit = MyCharacter();
  if (!unit) return;
  unit->ForceSetState(StateID::Idle, nullptr);
  if (unit->characterAttackType == CharacterAttackType::Melee) unit->MoveBackAfterAttack();
}

eng::Transform* BaseHeroAttackState::BulletPoint() const {
  BaseCharacter* unit = MyCharacter();
  return unit ? unit->PosByBullets() : nullptr;
}

int BaseHeroAttackState::WholeStat(CharacterStatType type) const {
  BaseCharacter* unit = MyCharacter();
  // The cast drops the fraction: 2.9 gives 2 and -0.5 gives 0.
  return unit ? static_cast<int>(unit->characterStats[type].currentValue) : 0;
}

void BaseHeroAttackState::CheckBullet(const char* field, const eng::AssetRef<eng::Prefab>& bullet,
                                      std::vector<std::string>& problems) {
  // dynamic_cast turns null into null, so a null projectile is reported in the same way as one of
  // another class.
  if (!dynamic_cast<BulletHero*>(BaseBullet::ProjectileOf(bullet)))
    problems.push_back(std::string(field) + ": \"" + bullet.Id() + "\" is not a hero projectile");
}

void BaseHeroAttackState::CheckEffect(const char* field, const eng::AssetRef<eng::Prefab>& effect,
                                      std::vector<std::string>& problems) {
  if (!BaseStatusEffect::Of(effect))
    problems.push_back(std::string(field) + ": \"" + effect.Id() + "\" is not a status effect");
}

void BaseHeroAttackState::Reflect(eng::TypeBuilder<BaseHeroAttackState>& t) {
  t.Base<BaseAttackState>();
}

void HeroMeleeAttackState::MakeDamage() {
  BaseCharacter* unit = MyCharacter();
  if (unit) BattleUtils::MakeDamageWithPercent(unit, unit->TargetAble(), damagePercent);
}

void HeroMeleeAttackState::Reflect(eng::TypeBuilder<HeroMeleeAttackState>& t) {
  t.Base<BaseHeroAttackState>();
  t.Field("damagePercent", &HeroMeleeAttackState::damagePercent);
}

void HeroRangeAttackState::MakeDamage() {
  // The signal is sent when the projectile finishes, not when it is fired. The callback captures
  // nothing, so it does not depend on this state still being there.
  BaseBullet::Fire(bullet, MyCharacter(), posInitBullet.Get(),
                   [] { GameSignal::Battle().OnCharacterAttacked.Dispatch(); });
}

std::vector<std::string> HeroRangeAttackState::Problems() const {
  std::vector<std::string> problems = BaseHeroAttackState::Problems();
  CheckBullet("bullet", bullet, problems);
  return problems;
}

void HeroRangeAttackState::Reflect(eng::TypeBuilder<HeroRangeAttackState>& t) {
  t.Base<BaseHeroAttackState>();
  t.Field("posInitBullet", &HeroRangeAttackState::posInitBullet);
  t.Field("bullet", &HeroRangeAttackState::bullet);
}

ENG_REGISTER_TYPE(BaseHeroAttackState);
ENG_REGISTER_TYPE(HeroMeleeAttackState);
ENG_REGISTER_TYPE(HeroRangeAttackState);

}  // namespace ropefall
