#pragma once
// Hero 2, the swordsman. His action is AttackAmount + 2 dashes, alternating between the first
// two living enemies and between their two sides (the first dash ends beyond the target,
// mirrored), a stop in Attack at each, then 0.5 s home to where he was created. The first stop
// of an action may strike three times, twice, or both in a row, as rolled at its start.
//
// At every enemy turn start he rolls BlockAttack: while blocking, hits on him deal nothing and
// are stored; at his next turn start he counters with the stored damage (the Counter state),
// then takes his normal action. His dashes move at speedMove / GameSpeed, so they are slower at
// a higher battle speed.

#include <vector>

#include "battle/heroes/BaseHeroCharacter.h"

namespace ropefall {

class Hero02Melee : public BaseHeroMelee {
 public:
  static constexpr float kWalkHomeTime = 0.5f;
  static constexpr const char* kBlockText = "Block Attack";

  int _countAttack = 0;  // dashes in this action
  bool IsAttackingBottom = true;
  std::vector<eng::Ref<BaseCharacter>> _targetAbles;
  bool isDoubleAttack = false;
  bool isTripleAttack = false;

  // Dashes per action.
  int AttackCount();
  bool CanExitAttack() { return _countAttack >= AttackCount(); }

  void ApplyBlockDamage(float damage) override;
  void OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) override;
  // Only the candidates: the living enemies. The single target is left alone.
  void UpdateTarget() override;
  void TurnAttack() override;
  void MoveToAttack() override;
  void MoveBackAfterAttack() override;
  void OnBeginTurnAttack(BattleTurn currentTurn) override;
  void ResetAttackCount();
  void UpdateTargetFromList();

  std::vector<StateID> RequiredStates() const override {
    return {StateID::Block, StateID::Counter};
  }

  static void Reflect(eng::TypeBuilder<Hero02Melee>& t);
};

}  // namespace ropefall
