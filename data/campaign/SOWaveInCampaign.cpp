/*
 * Describes to the reflection system how a chapter's waves are stored, and checks them after
 * loading. The data nests as waves, stages and enemy slots, and the MinCount rules ask for at
 * least one entry at each level. The titles are built from ids that count from 0 and are shown
 * from 1.
 */
#include "data/campaign/SOWaveInCampaign.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void EnemyTypeInfo::Reflect(eng::TypeBuilder<EnemyTypeInfo>& t) {
  t.Field("characterType", &EnemyTypeInfo::characterType);
  t.Field("characterAttackType", &EnemyTypeInfo::characterAttackType);
}

void StageInWaveInfo::Reflect(eng::TypeBuilder<StageInWaveInfo>& t) {
  t.Field("idStage", &StageInWaveInfo::idStage);
  t.Field("enemyTypeInfos", &StageInWaveInfo::enemyTypeInfos).MinCount(1);
}

std::string StageInWaveInfo::GetStageTitle() const {
  return "Stage " + std::to_string(idStage + 1);
}

void WaveInCampaignInfo::Reflect(eng::TypeBuilder<WaveInCampaignInfo>& t) {
  t.Field("idWave", &WaveInCampaignInfo::idWave);
  t.Field("amountStage", &WaveInCampaignInfo::amountStage);
  t.Field("StageInWaveInfos", &WaveInCampaignInfo::StageInWaveInfos).MinCount(1);
}

std::string WaveInCampaignInfo::GetWaveTitle() const {
  return "Wave " + std::to_string(idWave + 1);
}

void SOWaveInCampaign::Reflect(eng::TypeBuilder<SOWaveInCampaign>& t) {
  t.Field("totalWave", &SOWaveInCampaign::totalWave);
  t.Field("waveInCampaignInfos", &SOWaveInCampaign::waveInCampaignInfos).MinCount(1);
  t.Field("EnemyType", &SOWaveInCampaign::EnemyType);
}

// Covers only the rule that spans two fields; empty lists are left to the MinCount rules in the
// Reflect methods.
void SOWaveInCampaign::OnLoaded(std::vector<std::string>& problems) {
  for (size_t w = 0; w < waveInCampaignInfos.size(); ++w) {
    const WaveInCampaignInfo& wave = waveInCampaignInfos[w];
    // The path uses the list position, which need not equal the wave's idWave.
    const std::string at = "waveInCampaignInfos[" + std::to_string(w) + "]";
    // An amountStage of 3 with two stages listed is reported; the cast avoids comparing signed
    // with unsigned.
    if (wave.amountStage != static_cast<int>(wave.StageInWaveInfos.size()))
      problems.push_back(at + ".amountStage: " + std::to_string(wave.amountStage) + " but " +
                         std::to_string(wave.StageInWaveInfos.size()) + " stages are listed");
  }
}

ENG_REGISTER_TYPE(SOWaveInCampaign);

}  // namespace ropefall
