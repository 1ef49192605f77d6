#pragma once
// The bear's swipe: at the "Attack" event a full hit on every living enemy, in list order, each
// one then bleeding one stack more; the hit effect on the target, the claw sound; at the end
// of the animation the bear walks back.

#include "battle/heroes/HeroAttackState.h"
#include "battle/units/BaseEvolveState.h"

namespace ropefall {

class BaseStatusEffect;

class BearHero03AttackState : public BaseHeroAttackState {
 public:
  eng::AssetRef<eng::Prefab> BleedEffect;  // a BaseStatusEffect
  eng::AssetRef<eng::Prefab> vfxHit;       // may be empty

  void MakeDamage() override;

  std::vector<std::string> Problems() const override;
  static void Reflect(eng::TypeBuilder<BearHero03AttackState>& t);
};

// The bear turning mad: its evolve animation once, then its exit callback.
class BearEvolveState : public BaseEvolveState {
 public:
  static void Reflect(eng::TypeBuilder<BearEvolveState>& t);
};

}  // namespace ropefall
