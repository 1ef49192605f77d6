#pragma once
// One fight of the boss event: the hero against the selected event boss, which never loses
// health. Every hit on the boss adds its damage to the score (totalDmg); the fight ends when the
// hero dies, with the boss result popup, which ends the battle when it closes. The fight opens
// with the hero walking in, then the boss sliding onto its place, one puzzle and one spell
// choice (several picks), and then the turn loop runs until the hero falls.
//
// The boss's stats are a copy of its record with the base attack set to the hero's base attack
// times PercentStatAtkBase. There is one wave of one stage; nothing of a boss fight is resumed.
//
// The extra revive of hero 5 (OnReviveHero(false, 1)) brings the hero back at full health and
// restarts the turns 1.2 s later, as the campaign does, so that the fight still ends.

#include "battle/modes/BaseBattleMode.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

class BossBattleMode : public BaseBattleMode {
 public:
  static constexpr float kAfterWalkIn = 1;
  static constexpr float kReviveRestartDelay = 1.2f;
  static constexpr int kBossSortingOrder = 5;

  float totalDmg = 0;  // the fight's score

  BossBattleMode() = default;
  BossBattleMode(const BossBattleMode& other) : BaseBattleMode(other) {}

  void OnEnable() override;
  void OnDisable() override;

  // --- the battle signals ---
  void OnBeginBattle() override;
  void OnEndBattle() override;
  void OnCharacterDie(BaseCharacter* unit) override;
  void OnReviveHero(bool revived, int amount) override;
  void SpellsDone() override;
  void OnAttackBossBattle(float dmg);

  // --- IBaseBattleMode ---
  int CurrentWave() const override { return _wave; }
  int TotalWave() const override { return 1; }
  int CurrentStage() const override { return _currentStage; }
  int TotalStage() const override { return 1; }
  // State Battle, then the spell choice (the puzzle calls it when its camera is back).
  void SetBattleStateIsBattle() override;

  void SetBattleStateIsPuzzle() { _currentBattleState = BattleState::Puzzle; }
  // The boss from the selected event boss's record, on its place one road distance back.
  void SpawnEnemy();
  // The hero walks in while the road scrolls, then the boss slides onto its place; 1 s after
  // that the state becomes `battleState` and `callback` runs.
  void MoveBeginBossBattle(BattleState battleState, std::function<void()> callback);

  static void Reflect(eng::TypeBuilder<BossBattleMode>& t);

 private:
  int _wave = 0;
  int _currentStage = 0;
};

}  // namespace ropefall
