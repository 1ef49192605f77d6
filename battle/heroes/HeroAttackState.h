#pragma once
// The frame every hero attack follows: the state's animation once at the battle speed; at its
// "Attack" event the strike (on the unit's target, looked for again when it has none; without
// one the state is left with nothing dealt); when it ends a ranged hero stands in Idle, a melee
// hero stands and dashes back, which reports its action over. A ranged hero's action is over
// when its projectile has finished. Each hero's own attack derives from it.

#include "battle/units/BaseAttackState.h"
#include "data/types/GameEnums.h"
#include "engine/content/AssetRef.h"

namespace eng {
class Prefab;
class Transform;
}  // namespace eng

namespace ropefall {

class BaseHeroAttackState : public BaseAttackState {
 public:
  void OnExitState() override;

  static void Reflect(eng::TypeBuilder<BaseHeroAttackState>& t);

 protected:
  // The frame's strike at the unit's target; without one the state is left. True when it struck.
  bool StrikeOrLeave();
  // The unit's projectile point (the unit itself without one).
  eng::Transform* BulletPoint() const;
  // The whole part (cut towards zero) of the unit's live `type`; 0 without a unit.
  int WholeStat(CharacterStatType type) const;
  // "field: ... is not a hero projectile" when `bullet` is none, for Problems().
  static void CheckBullet(const char* field, const eng::AssetRef<eng::Prefab>& bullet,
                          std::vector<std::string>& problems);
  // The same for a status effect.
  static void CheckEffect(const char* field, const eng::AssetRef<eng::Prefab>& effect,
                          std::vector<std::string>& problems);
};

// A strike of damagePercent x the hero's attack at its target.
class HeroMeleeAttackState : public BaseHeroAttackState {
 public:
  float damagePercent = 1;

  void MakeDamage() override;
  static void Reflect(eng::TypeBuilder<HeroMeleeAttackState>& t);
};

// One projectile from the muzzle to the target; the action ends when it has finished.
class HeroRangeAttackState : public BaseHeroAttackState {
 public:
  eng::Ref<eng::Transform> posInitBullet;
  eng::AssetRef<eng::Prefab> bullet;  // a BulletHero

  void MakeDamage() override;
  std::vector<std::string> Problems() const override;
  static void Reflect(eng::TypeBuilder<HeroRangeAttackState>& t);
};

}  // namespace ropefall
