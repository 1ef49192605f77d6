#pragma once
// One chapter's waves: each wave a list of stages, each stage a list of enemy slots.

#include <string>
#include <vector>

#include "data/types/GameEnums.h"
#include "engine/content/DataAsset.h"

namespace ropefall {

// One enemy slot: which kind of enemy stands there.
struct EnemyTypeInfo {
  CharacterType characterType = CharacterType::EnemyNormal;
  CharacterAttackType characterAttackType = CharacterAttackType::Melee;

  static void Reflect(eng::TypeBuilder<EnemyTypeInfo>& t);
};

struct StageInWaveInfo {
  int idStage = 0;
  std::vector<EnemyTypeInfo> enemyTypeInfos;

  std::string GetStageTitle() const;  // "Stage 1" for idStage 0
  static void Reflect(eng::TypeBuilder<StageInWaveInfo>& t);
};

struct WaveInCampaignInfo {
  int idWave = 0;
  int amountStage = 0;  // the stages the campaign mode plays; equals the stage list's size
  std::vector<StageInWaveInfo> StageInWaveInfos;

  std::string GetWaveTitle() const;  // "Wave 1" for idWave 0
  static void Reflect(eng::TypeBuilder<WaveInCampaignInfo>& t);
};

class SOWaveInCampaign : public eng::DataAsset {
 public:
  int totalWave = 0;  // no operation reads it
  std::vector<WaveInCampaignInfo> waveInCampaignInfos;
  std::string EnemyType;  // no operation reads it

  const std::vector<WaveInCampaignInfo>& GetWaveInCampaign() const { return waveInCampaignInfos; }

  // Waves need stages and stages enemies; amountStage matches the stages listed.
  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOWaveInCampaign>& t);
};

}  // namespace ropefall
