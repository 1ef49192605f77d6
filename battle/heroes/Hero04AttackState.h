#pragma once
// Hero 4's attack: at the "Attack" event, up to FlameAmount + 1 flames, each along the
// direction from the hero to an enemy; an enemy whose direction is within minAngleDifference
// degrees of one already kept is skipped (angles compared without wrapping at 180). The second
// flame takes the last kept direction, whatever the count. Every flame ends the action when it
// finishes.

#include <vector>

#include "battle/heroes/HeroAttackState.h"
#include "engine/core/Math.h"

namespace ropefall {

class Hero04AttackState : public BaseHeroAttackState {
 public:
  int _countAttack = 0;  // never read
  eng::Ref<eng::Transform> posInitBullet;
  eng::AssetRef<eng::Prefab> bullet;  // a BulletHero_4
  float minAngleDifference = 10;

  int AttackCount() { return WholeStat(CharacterStatType::FlameAmount) + 1; }

  void RunState() override;
  void MakeDamage() override;
  // The directions the flames of this attack take, in firing order.
  std::vector<eng::Vec2> FlameDirections();

  std::vector<std::string> Problems() const override;
  static void Reflect(eng::TypeBuilder<Hero04AttackState>& t);

 protected:
  // The sound came with the animation's start.
  void OnAnimationEvent(std::string_view eventName) override {
    if (eventName == ATTACK_EVENT) StrikeOrLeave();
  }
};

}  // namespace ropefall
