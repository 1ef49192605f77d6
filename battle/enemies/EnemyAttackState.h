#pragma once
// The enemies' attack: the strike animation at the battle speed; at its "Attack" event the
// strike lands (a melee hit, or a projectile launched at the target), and when it ends the
// enemy walks back, if it dashed, and reports its action over.

#include "battle/units/BaseAttackState.h"
#include "engine/content/AssetRef.h"

namespace eng {
class Prefab;
class Transform;
}  // namespace eng

namespace ropefall {

class EnemyAttackState : public BaseAttackState {
 public:
  // The unit walks back (or stands) and reports its action over.
  void OnExitState() override;

  static void Reflect(eng::TypeBuilder<EnemyAttackState>& t);
};

// A hit at the target worth the enemy's attack.
class EnemyMeleeAttackState : public EnemyAttackState {
 public:
  void MakeDamage() override;
  static void Reflect(eng::TypeBuilder<EnemyMeleeAttackState>& t);
};

// A projectile from the muzzle to the target; it deals the hit itself. Its launch callback
// (a deflected, lost or expired flight) reports the action over once more, which changes
// nothing.
class EnemyRangeAttackState : public EnemyAttackState {
 public:
  eng::Ref<eng::Transform> posInitBullet;
  eng::AssetRef<eng::Prefab> bullet;

  void MakeDamage() override;
  std::vector<std::string> Problems() const override;
  static void Reflect(eng::TypeBuilder<EnemyRangeAttackState>& t);
};

}  // namespace ropefall
