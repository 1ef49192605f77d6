#pragma once
// One chapter of the campaign: the hero against the chapter's waves, each a run of stages, each
// stage a group of enemies. It spawns the hero and each stage's enemies, scrolls the road
// between stages, hands a cleared stage's balls to the puzzle's cup, plays the puzzle and the
// spell choice between waves, saves the run, and ends the chapter in victory (the last stage of
// the last wave cleared) or defeat (the hero dies), with one revive through the result per run.
//
// A run resumed from its saved wave starts at that wave's first stage, straight into the fight,
// with its spells applied again; health, the cup, the balls and the revive start fresh.
//
// The next stage comes 0.5 s and the next wave 1.0 s after a clear, on unscaled time (a pause
// does not hold them); the revive's restart 1.2 s later on scaled time. Every continuation
// belongs to the battle it was scheduled in and does nothing once that battle ended.

#include <vector>

#include "battle/modes/BaseBattleMode.h"
#include "data/campaign/SOWaveInCampaign.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/tween/Tween.h"

namespace ropefall {

class CampaingnMode : public BaseBattleMode {
 public:
  static constexpr float kNextStageDelay = 0.5f;
  static constexpr float kNextWaveDelay = 1.0f;
  static constexpr float kReviveRestartDelay = 1.2f;
  static constexpr float kBallScatter = 0.5f;

  CampaingnMode() = default;
  CampaingnMode(const CampaingnMode& other) : BaseBattleMode(other) {}

  // --- the battle signals ---
  void OnBeginBattle() override;
  void OnEndBattle() override;
  void OnCharacterDie(BaseCharacter* unit) override;
  void OnReviveHero(bool revived, int amount) override;
  void SpellsDone() override;

  // --- IBaseBattleMode ---
  int CurrentWave() const override { return _wave; }
  int TotalWave() const override { return static_cast<int>(_waveInCampaignInfos.size()); }
  int CurrentStage() const override { return _currentStage; }
  int TotalStage() const override;
  // State Battle, then the spell choice (the puzzle calls it when its camera is back).
  void SetBattleStateIsBattle() override;

  void SetBattleStateIsPuzzle() { _currentBattleState = BattleState::Puzzle; }
  bool IsRevived() const { return _isRevived; }
  // A next stage or wave is scheduled.
  bool HasPendingContinuation() const { return _delayEndWave.IsActive(); }

  // Ranged enemies first, then melee, each kind in the given order; nothing for an empty list.
  void SpawnEnemy(const std::vector<EnemyTypeInfo>& enemies);
  // Drops the balls of a death: one, maybe one more by the stat sheet's chance, and one per
  // (started) point of the hero's BonusBall; none in the last wave.
  void SpawnBallBattleWhenCharacterDie(eng::Vec3 position);
  // The main hero's per-kill health, from its live stats.
  void EquipmentKillEnemy();
  void OnOpenSpellsPopup();

  static void Reflect(eng::TypeBuilder<CampaingnMode>& t);

 private:
  const WaveInCampaignInfo* Wave() const;
  const std::vector<EnemyTypeInfo>* StageEnemies(int stage) const;
  int ChapterNumber() const { return CurrentLevelCampaign() + 1; }
  void LogWave(const char* eventId, int waveNumber) const;
  void ScheduleContinuation(float delay, void (CampaingnMode::*next)());
  // The balls fly into the cup, then the road scrolls the next enemies in, then `afterRoad`;
  // nothing of it once the battle ended.
  void FlyBallsThenMove(void (CampaingnMode::*afterRoad)());
  void NextStage();
  void NextWave();
  // After a wave's road: the wave's signal, then the puzzle.
  void BeginWavePuzzle();

  std::vector<WaveInCampaignInfo> _waveInCampaignInfos;
  int _wave = 0;
  int _currentStage = 0;
  bool _isRevived = false;
  eng::Tween _delayEndWave;
};

}  // namespace ropefall
