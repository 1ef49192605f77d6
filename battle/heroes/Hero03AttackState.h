#pragma once
// Hero 3's attack: one axe at each "Attack" event of its looping animation, FireBonusProjectile
// + 1 axes in all; the state is left at the end of the loop in which the last one flew.

#include "battle/heroes/VolleyAttackState.h"

namespace ropefall {

class Hero03AttackState : public VolleyAttackState {
 public:
  void RunState() override;
  void MakeDamage() override { FireCounted(); }

  static void Reflect(eng::TypeBuilder<Hero03AttackState>& t);

 protected:
  void OnAnimationEvent(std::string_view eventName) override;
  void OnAnimationComplete() override;
};

}  // namespace ropefall
