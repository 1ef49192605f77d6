#pragma once
// Hero 1's attack: one arrow at each "Attack" event of its looping animation (the multi-attack
// one when more than one arrow is due), FireBonusProjectile + 1 arrows in all; after the last
// one the end animation plays once, then Idle.

#include <string>

#include "battle/heroes/VolleyAttackState.h"

namespace ropefall {

class Hero01AttackState : public VolleyAttackState {
 public:
  std::string animNameMultiAttack;
  std::string animNameEndAttack;  // empty: none

  void RunState() override;
  void MakeDamage() override { FireCounted(); }
  // Ends the attack once the last arrow is out.
  void PlayEndAttackAnim();

  std::vector<std::string> AnimationNames() const override;
  static void Reflect(eng::TypeBuilder<Hero01AttackState>& t);

 protected:
  void OnAnimationEvent(std::string_view eventName) override;
  // Only the end animation's completion ends the state; the loop's are not listened to.
  void OnAnimationComplete() override;

 private:
  bool _endPending = false;
};

}  // namespace ropefall
