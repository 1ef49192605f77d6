/*
 * Replaces the attack-based hit with one of a strength stored beforehand; SetDamage has to come
 * before the collision, because HitVictim reads the value only at that moment.
 */
#include "battle/projectiles/BulletHero_2.h"

#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "engine/content/Reflection.h"

namespace ropefall {

BaseBullet* BulletHero_2::SetDamage(float value) {
  damage = value;
  return this;
}

void BulletHero_2::HitVictim() {
  if (data.aoe) {
    BulletHero::HitVictim();
    return;
  }
  BattleUtils::MakeDamageWithDamage(_myCharacter.Get(), _targetAble.Get(), 1, damage);
}

void BulletHero_2::Reflect(eng::TypeBuilder<BulletHero_2>& t) { t.Base<BulletHero>(); }

ENG_REGISTER_TYPE(BulletHero_2);

}  // namespace ropefall
