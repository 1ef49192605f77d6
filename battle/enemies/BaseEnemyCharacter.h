#pragma once
// An enemy: a battle unit of team Enemy that the turn loop drives one turn at a time. On its
// turn it first ticks its status effects (a tick may kill it, which ends its turn at once),
// then a ranged enemy shoots from where it stands, and a melee enemy far from the hero walks in
// over its first two turns (each step half the way to ATTACK_RANGE from the hero's place) or,
// once near, dashes to the hero, strikes and walks back. Its target is the newest living unit
// of the player's side.

#include "battle/units/BaseCharacter.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

class BaseEnemyCharacter : public BaseCharacter {
 public:
  static constexpr int stepsToAttack = 2;
  static constexpr float kStepTime = 0.4f;
  static constexpr float kDashTime = 0.4f;
  static constexpr float kDashBackTime = 0.2f;
  // How far beyond ATTACK_RANGE an enemy may stand and still need no walk-in.
  static constexpr float kWalkInSlack = 0.05f;

  int currentSteps = 0;

  BaseEnemyCharacter() { teamId = TeamId::Enemy; }

  void OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) override;
  void UpdateTarget() override;
  void TurnAttack() override;
  // Melee only: the hero's place is more than ATTACK_RANGE + 0.05 away horizontally.
  bool NeedMoveToAttack() override;
  // The hero's place is within ATTACK_RANGE_REAL horizontally.
  bool EnoughRangeToAttack() override;
  void MoveToEnoughAttack() override;
  void MoveToAttack() override;
  void MoveBackAfterAttack() override;

  static void Reflect(eng::TypeBuilder<BaseEnemyCharacter>& t);

 protected:
  // Ticks every held effect once, stopping when one kills the unit.
  void ApplyStatusEffects();
  // The horizontal distance to the target's place; 0 without a target.
  float DistanceToTargetSlotX() const;
};

}  // namespace ropefall
