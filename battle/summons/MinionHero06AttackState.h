#pragma once
// A seedling's attack. A melee seedling strikes its target with a full hit and, while the hero
// has PlantsPoison, poisons it; a ranged one shoots (its shot's end reports the action over)
// and always poisons the target at once. Either way the end of the animation leaves the state
// and the seedling's MoveBackAfterAttack reports the action over too, at once when it did not
// move: a ranged seedling reports twice.

#include "battle/heroes/HeroAttackState.h"

namespace ropefall {

class MinionHero06AttackState : public BaseHeroAttackState {
 public:
  eng::AssetRef<eng::Prefab> PoisonEffect;  // a BaseStatusEffect
  eng::AssetRef<eng::Prefab> bullet;        // for a ranged seedling

  // The hero's PlantsPoison is above 0.
  bool applyPoisonAll() const;

  void MakeDamage() override;
  void OnExitState() override;

  std::vector<std::string> Problems() const override;
  static void Reflect(eng::TypeBuilder<MinionHero06AttackState>& t);

 protected:
  void OnAnimationEvent(std::string_view eventName) override;
};

}  // namespace ropefall
