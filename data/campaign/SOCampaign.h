#pragma once
// The campaign: the waves of every chapter, the enemy base stats by kind and the bands of
// chapters that say how enemies grow by chapter, wave and stage. Normal and elite enemies grow
// by chapter, by wave (faster after two thirds of the chapter) and by stage; a chapter's boss
// is made from the strongest enemies met in its last two waves.

#include <string>
#include <vector>

#include "data/campaign/SOWaveInCampaign.h"
#include "data/stats/CharacterStatInfo.h"
#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"

namespace ropefall {

struct ChapterStatConfig {
  int chapterStart = 0;  // first chapter number (from 1) of the band
  int chapterEnd = 0;    // last one, inclusive
  float hpWaveIncreaseFactor = 1.1f;
  float atkWaveIncreaseFactor = 1.1f;
  float hpAfterTwoThirdWaveFactor = 1.2f;
  float atkAfterTwoThirdWaveFactor = 1.2f;
  float bossHpMultiplier = 3;
  float bossAtkMultiplier = 3;
  float chapterHpMultiplier = 1.1f;
  float chapterAtkMultiplier = 1.05f;
  float stageHpMultiplier = 1.15f;
  float stageAtkMultiplier = 1.15f;

  static void Reflect(eng::TypeBuilder<ChapterStatConfig>& t);
};

struct EnemyBaseStatByType {
  CharacterType enemyType = CharacterType::EnemyNormal;
  CharacterAttackType attackType = CharacterAttackType::Melee;
  float AtkBase = 0;
  float HpBase = 0;
  float DefBase = 0;
  float MissBase = 0;
  float Multi_atkBase = 0;
  float CritBase = 0;
  float CritDmgBase = 0;

  static void Reflect(eng::TypeBuilder<EnemyBaseStatByType>& t);
};

struct WaveByChapterInfo {
  int chapter = 0;
  int amountWave = 0;      // the chapter's waves, shown by the resume popup
  int amountMaxStage = 0;  // no operation reads it

  static void Reflect(eng::TypeBuilder<WaveByChapterInfo>& t);
};

class SOCampaign : public eng::DataAsset {
 public:
  // Chapters longer than this would meet lower enemy health at the two-thirds boundary.
  static constexpr int kMaxWavesPerChapter = 11;

  std::vector<WaveByChapterInfo> waveByChapterInfos;  // position = chapter from 0
  std::vector<EnemyBaseStatByType> enemyBaseStats;
  std::vector<eng::AssetRef<SOWaveInCampaign>> SOWaveInCampaigns;  // position = chapter from 0
  std::vector<ChapterStatConfig> chapterStatConfigs;

  // The waves of the chapter (from 0), clamped to the configured chapters, so later chapters
  // repeat the last one's waves. The one list is refilled at every call; callers copy it. Empty
  // (logged) when no chapter is configured.
  const std::vector<WaveInCampaignInfo>& GetDataBattle(int chapter);
  // 12 for a chapter past the list.
  int GetTotalWave(int chapter) const;
  // The first band holding the chapter number (from 1), else the last band; null (logged) when
  // there is none.
  const ChapterStatConfig* GetChapterStatConfig(int chapter) const;

  // The scaled stats of one spawned enemy; the asset's stats are never changed. `chapter` is
  // the chapter number from 1, `currWave` and `currStage` count from 0. In the last two waves
  // the campaign record's maxima are offered the enemy's Hp, Atk and Def.
  CharacterStatInfo GetEnemyStat(const CharacterStatInfo& baseStat, int chapter, int totalWave,
                                 int currWave, int currStage, CharacterType enemyType,
                                 CharacterAttackType AttackType);
  static float CalculateBaseHpByWave(int chapter, int totalWave, int currWave, int currStage,
                                     float statBase, CharacterType enemyType,
                                     const ChapterStatConfig& config);
  static float CalculateBaseAtkByWave(int chapter, int totalWave, int currWave, int currStage,
                                      float statBase, CharacterType enemyType,
                                      const ChapterStatConfig& config);
  static float CalculateBaseDefByWave(int chapter, int currWave, int currStage, float statBase,
                                      CharacterType enemyType);
  // A random count of enemies for a stage (1-based); offered, nothing calls it.
  static int GetAmountEnemyByStage(int stage, int currentWave);

  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOCampaign>& t);

 private:
  const EnemyBaseStatByType* BaseOf(CharacterType type, CharacterAttackType attackType) const;

  std::vector<WaveInCampaignInfo> currentWaveInCampaignInfos;
};

}  // namespace ropefall
