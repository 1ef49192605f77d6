#pragma once
// An attack that shoots one projectile at each "Attack" event of a looping animation until the
// unit's FireBonusProjectile + 1 shots are out. A shot that finishes once the last one has been
// fired ends the action; one finishing earlier tells nothing.

#include "battle/heroes/HeroAttackState.h"

namespace ropefall {

class VolleyAttackState : public BaseHeroAttackState {
 public:
  int _countAttack = 0;
  eng::Ref<eng::Transform> posInitBullet;
  eng::AssetRef<eng::Prefab> bullet;

  // Shots per attack.
  int AttackCount();
  bool CanExitAttack() { return _countAttack >= AttackCount(); }

  std::vector<std::string> Problems() const override;
  static void Reflect(eng::TypeBuilder<VolleyAttackState>& t);

 protected:
  // Counts the shot, then the frame's target check; false (the state left) without a target.
  bool CountAndCheckTarget();
  // The next shot from posInitBullet.
  void FireCounted();
};

}  // namespace ropefall
