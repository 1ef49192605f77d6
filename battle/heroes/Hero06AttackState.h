#pragma once
// Hero 6's shot: one projectile from its projectile point at the "Attack" event; the action
// ends when the shot has finished.

#include "battle/heroes/HeroAttackState.h"

namespace ropefall {

class Hero06AttackState : public BaseHeroAttackState {
 public:
  eng::AssetRef<eng::Prefab> bullet;

  void MakeDamage() override;

  std::vector<std::string> Problems() const override;
  static void Reflect(eng::TypeBuilder<Hero06AttackState>& t);
};

}  // namespace ropefall
