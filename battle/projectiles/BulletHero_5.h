#pragma once
// Hero 5's rocket: set up like a ricochet shot, but it never ricochets. Its hit is a full hit,
// or with area data the share percentAoeDame to every unit in reach, the main victim included;
// while the hero has BurnMissile each unit in reach gets one burn-missile application.

#include "battle/projectiles/BulletHeroChain.h"
#include "engine/content/AssetRef.h"

namespace eng {
class Prefab;
}

namespace ropefall {

class BulletHero_5 : public BulletHeroChain {
 public:
  eng::AssetRef<eng::Prefab> BurnMissileEffect;  // a BaseStatusEffect

  BulletHero_5() = default;
  BulletHero_5(const BulletHero_5& other)
      : BulletHeroChain(other), BurnMissileEffect(other.BurnMissileEffect) {}

  // The whole part of the hero's BurnMissile is above 0.
  bool canBurnMissile() const;

  static void Reflect(eng::TypeBuilder<BulletHero_5>& t);

 protected:
  void OnCollisionCharacter() override;
};

}  // namespace ropefall
