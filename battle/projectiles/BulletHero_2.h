#pragma once
// The blocking swordsman's counter shot: a hit of a fixed strength (the blocked damage times
// its multiplier, handed over with SetDamage) to which the damage rules still apply their rolls
// and the defence factor; the shooter's attack plays no part in it. With area data it deals an
// ordinary area hit instead and the stored strength is left unused.

#include "battle/projectiles/BulletHero.h"

namespace ropefall {

class BulletHero_2 : public BulletHero {
 public:
  float damage = 0;

  BulletHero_2() = default;
  BulletHero_2(const BulletHero_2& other) : BulletHero(other), damage(other.damage) {}

  BaseBullet* SetDamage(float value) override;

  static void Reflect(eng::TypeBuilder<BulletHero_2>& t);

 protected:
  void HitVictim() override;
};

}  // namespace ropefall
