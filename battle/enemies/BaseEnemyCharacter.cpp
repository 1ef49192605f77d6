/*
 * Carries an enemy's turn from its status ticks to its move or strike. TurnAttack ticks the
 * effects, then takes one branch: the Attack state, a walk-in step or a dash. Distances run to the
 * target's place, or to its body when it has no place. A walk-in step ends the turn through the
 * same two signals that a deadly tick sends.
 */
#include "battle/enemies/BaseEnemyCharacter.h"

#include <vector>

#include "battle/effects/BaseStatusEffect.h"
#include "battle/front/TimeController.h"
#include "battle/units/BattleUtils.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void BaseEnemyCharacter::OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) {
  BaseCharacter::OnCreate(statInfo, posBegin);
  // Set back to 0 so that a unit created again takes its full walk-in.
  currentSteps = 0;
}

void BaseEnemyCharacter::UpdateTarget() { _targetAble = BattleUtils::TargetAbleForEnemy(); }

void BaseEnemyCharacter::ApplyStatusEffects() {
  if (sideEffects.empty()) return;
  // A death meanwhile leaves the map alone; it is cleared below, after the ticks.
  isApplyingEffect = true;
  // The ticks run over a copy, so an effect that adds or removes entries in sideEffects cannot
  // break the loop.
  std::vector<eng::Ref<BaseStatusEffect>> held;
  for (const auto& [type, effect] : sideEffects) held.push_back(effect);
  for (const eng::Ref<BaseStatusEffect>& effect : held) {
    if (IsDie()) break;
    if (effect) effect->ApplyEffect();
  }
  isApplyingEffect = false;
}

void BaseEnemyCharacter::TurnAttack() {
  ApplyStatusEffects();
  if (IsDie()) {
    GameSignal::Battle().OnCharacterCanAddTurn.Dispatch();
    GameSignal::Battle().OnCharacterAttacked.Dispatch();
    RemoveAllStatusEffects();
    return;
  }
  if (characterAttackType == CharacterAttackType::Range) {
    ForceSetState(StateID::Attack, nullptr);
    return;
  }
  if (NeedMoveToAttack())
    MoveToEnoughAttack();
  else
    MoveToAttack();
}

float BaseEnemyCharacter::DistanceToTargetSlotX() const {
  BaseCharacter* target = _targetAble.Get();
  if (!target) return 0;
  eng::Transform* slot = target->PosBegin();
  return BattleUtils::GetDistanceTargetX(GetTransform(), slot ? slot : target->GetTransform());
}

// A ranged enemy or a missing target gives false, which makes TurnAttack choose MoveToAttack for a
// melee unit.
bool BaseEnemyCharacter::NeedMoveToAttack() {
  if (characterAttackType == CharacterAttackType::Range || !_targetAble) return false;
  return DistanceToTargetSlotX() > ATTACK_RANGE + kWalkInSlack;
}

// The target is tested first because DistanceToTargetSlotX returns 0 without one, and 0 would pass
// as in range.
bool BaseEnemyCharacter::EnoughRangeToAttack() {
  return _targetAble && DistanceToTargetSlotX() <= ATTACK_RANGE_REAL;
}

void BaseEnemyCharacter::MoveToEnoughAttack() {
  BaseCharacter* target = _targetAble.Get();
  if (!target) return;
  eng::Transform* targetSlot = target->PosBegin() ? target->PosBegin() : target->GetTransform();
  float distance = 0;
  if (currentSteps < stepsToAttack) {
    ++currentSteps;
    eng::Transform* ownSlot = PosBegin() ? PosBegin() : GetTransform();
    // Both counted steps are measured from the enemy's own place, not from where it stands now, so
    // they come out equal. With 9 units between the places and an ATTACK_RANGE of 1, each step is
    // (9 - 1) / 2 = 4.
    distance = (BattleUtils::GetDistanceTarget(ownSlot, targetSlot) - ATTACK_RANGE) /
               static_cast<float>(stepsToAttack);
  } else {
    // Once the counted steps are used up, a single move closes whatever gap is left.
    distance = BattleUtils::GetDistanceTarget(GetTransform(), targetSlot) - ATTACK_RANGE;
  }
  const eng::Vec3 away = GetTransform()->Position() - target->GetTransform()->Position();
  const float length = away.Length();
  // Gives about 1 when the enemy stands to the right of the target and -1 to the left; subtracting
  // distance * direction therefore moves it closer. Coinciding positions give 0, which avoids a
  // division by zero.
  const float direction = length < 0.00001f ? 0 : away.x / length;
  eng::Vec3 end = GetTransform()->Position();
  end.x -= distance * direction;
  ForceSetState(StateID::Move, nullptr);
  eng::Ref<BaseEnemyCharacter> self(this);
  // Dividing by the game speed keeps the step in pace with the battle: at speed 2 it lasts 0.2
  // seconds. Both callbacks look the enemy up again through self, as it may be gone by then.
  eng::Tweens::Move(GetTransform(), end, kStepTime / TimeController::GameSpeed())
      .OnComplete([self] {
        BaseEnemyCharacter* enemy = self.Get();
        if (!enemy) return;
        enemy->ForceExitState(StateID::Move, [self] {
          BaseEnemyCharacter* e = self.Get();
          if (!e) return;
          e->ForceSetState(StateID::Idle, nullptr);
          GameSignal::Battle().OnCharacterAttacked.Dispatch();
          GameSignal::Battle().OnCharacterCanAddTurn.Dispatch();
        });
      });
}

void BaseEnemyCharacter::MoveToAttack() {
  if (EnoughRangeToAttack()) {
    ForceSetState(StateID::Attack, nullptr);
    return;
  }
  DashToTarget(kDashTime);
}

void BaseEnemyCharacter::MoveBackAfterAttack() { DashBackAfterAttack(kDashBackTime); }

void BaseEnemyCharacter::Reflect(eng::TypeBuilder<BaseEnemyCharacter>& t) {
  t.Base<BaseCharacter>();
}

ENG_REGISTER_TYPE(BaseEnemyCharacter);

}  // namespace ropefall
