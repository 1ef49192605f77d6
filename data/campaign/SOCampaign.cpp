/*
 * Supplies the waves of a chapter and works out the stats of the enemies in them. GetEnemyStat
 * finds the base values for the enemy's type and attack type and the multipliers for the chapter,
 * then scales them by chapter, wave and stage. Ordinary enemies near the end of a chapter also
 * feed their results into the player's campaign record, from which bosses take their health,
 * attack and defence, so those enemies have to be computed before the boss. OnLoaded checks the
 * tables for the gaps and orderings that would upset this.
 */
#include "data/campaign/SOCampaign.h"

#include <algorithm>
#include <cmath>

#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"

namespace ropefall {

void ChapterStatConfig::Reflect(eng::TypeBuilder<ChapterStatConfig>& t) {
  t.Field("chapterStart", &ChapterStatConfig::chapterStart);
  t.Field("chapterEnd", &ChapterStatConfig::chapterEnd);
  t.Field("hpWaveIncreaseFactor", &ChapterStatConfig::hpWaveIncreaseFactor);
  t.Field("atkWaveIncreaseFactor", &ChapterStatConfig::atkWaveIncreaseFactor);
  t.Field("hpAfterTwoThirdWaveFactor", &ChapterStatConfig::hpAfterTwoThirdWaveFactor);
  t.Field("atkAfterTwoThirdWaveFactor", &ChapterStatConfig::atkAfterTwoThirdWaveFactor);
  t.Field("bossHpMultiplier", &ChapterStatConfig::bossHpMultiplier);
  t.Field("bossAtkMultiplier", &ChapterStatConfig::bossAtkMultiplier);
  t.Field("chapterHpMultiplier", &ChapterStatConfig::chapterHpMultiplier);
  t.Field("chapterAtkMultiplier", &ChapterStatConfig::chapterAtkMultiplier);
  t.Field("stageHpMultiplier", &ChapterStatConfig::stageHpMultiplier);
  t.Field("stageAtkMultiplier", &ChapterStatConfig::stageAtkMultiplier);
}

void EnemyBaseStatByType::Reflect(eng::TypeBuilder<EnemyBaseStatByType>& t) {
  t.Field("enemyType", &EnemyBaseStatByType::enemyType);
  t.Field("attackType", &EnemyBaseStatByType::attackType);
  t.Field("AtkBase", &EnemyBaseStatByType::AtkBase);
  t.Field("HpBase", &EnemyBaseStatByType::HpBase);
  t.Field("DefBase", &EnemyBaseStatByType::DefBase);
  t.Field("MissBase", &EnemyBaseStatByType::MissBase);
  t.Field("Multi_atkBase", &EnemyBaseStatByType::Multi_atkBase);
  t.Field("CritBase", &EnemyBaseStatByType::CritBase);
  t.Field("CritDmgBase", &EnemyBaseStatByType::CritDmgBase);
}

void WaveByChapterInfo::Reflect(eng::TypeBuilder<WaveByChapterInfo>& t) {
  t.Field("chapter", &WaveByChapterInfo::chapter);
  t.Field("amountWave", &WaveByChapterInfo::amountWave);
  t.Field("amountMaxStage", &WaveByChapterInfo::amountMaxStage);
}

void SOCampaign::Reflect(eng::TypeBuilder<SOCampaign>& t) {
  // This list has no minimum count of its own, but OnLoaded reports it when its length differs
  // from the number of chapters.
  t.Field("waveByChapterInfos", &SOCampaign::waveByChapterInfos);
  t.Field("enemyBaseStats", &SOCampaign::enemyBaseStats).MinCount(1);
  t.Field("SOWaveInCampaigns", &SOCampaign::SOWaveInCampaigns).MinCount(1);
  t.Field("chapterStatConfigs", &SOCampaign::chapterStatConfigs).MinCount(1);
}

void SOCampaign::OnLoaded(std::vector<std::string>& problems) {
  // Each pair of entries is compared once, the later against the earlier. Since BaseOf stops at
  // the first match, the later entry of a duplicate pair would never be used.
  for (size_t i = 0; i < enemyBaseStats.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (enemyBaseStats[i].enemyType == enemyBaseStats[j].enemyType &&
          enemyBaseStats[i].attackType == enemyBaseStats[j].attackType)
        problems.push_back("enemyBaseStats[" + std::to_string(i) +
                           "]: " + eng::EnumName(enemyBaseStats[i].enemyType) + " " +
                           eng::EnumName(enemyBaseStats[i].attackType) +
                           " is listed twice (also in entry " + std::to_string(j) + ")");
  if (waveByChapterInfos.size() != SOWaveInCampaigns.size())
    problems.push_back("waveByChapterInfos: " + std::to_string(waveByChapterInfos.size()) +
                       " entries for " + std::to_string(SOWaveInCampaigns.size()) + " chapters");
  for (size_t c = 0; c < SOWaveInCampaigns.size(); ++c) {
    const SOWaveInCampaign* chapter = SOWaveInCampaigns[c].Get();
    if (!chapter) continue;
    const std::string at = "SOWaveInCampaigns[" + std::to_string(c) + "]";
    const auto& waves = chapter->waveInCampaignInfos;
    const int total = static_cast<int>(waves.size());
    // Past two thirds of the chapter the growth exponent drops from the wave number to two thirds
    // of it, and the drop widens with length. With 12 waves it goes from 8 at wave 8 to 6 at wave
    // 9; with 18 waves it goes from 12 at wave 12 to about 8.67 at wave 13. The fixed
    // after-two-thirds factor has to outweigh that drop.
    if (total > kMaxWavesPerChapter)
      problems.push_back(at + ": " + std::to_string(total) + " waves; at most " +
                         std::to_string(kMaxWavesPerChapter) +
                         " (past that the two-thirds rule lowers enemy health)");
    // GetTotalWave answers from this table and not from the wave list, so a differing amountWave
    // would shift the two-thirds point and the last two waves.
    if (c < waveByChapterInfos.size() && waveByChapterInfos[c].amountWave != total)
      problems.push_back("waveByChapterInfos[" + std::to_string(c) +
                         "].amountWave: " + std::to_string(waveByChapterInfos[c].amountWave) +
                         " but the chapter has " + std::to_string(total) + " waves");
    for (int w = 0; w < total; ++w) {
      const auto& stages = waves[static_cast<size_t>(w)].StageInWaveInfos;
      for (size_t s = 0; s < stages.size(); ++s) {
        // Here w and s count from 0, while the messages count from 1. With 12 waves, a boss is
        // reported anywhere in w 0 to 9 and in the first stage of w 10, but is accepted from the
        // second stage of w 10 and anywhere in w 11. In a chapter of a single wave only the first
        // stage is barred.
        for (const EnemyTypeInfo& slot : stages[s].enemyTypeInfos) {
          const std::string where =
              at + " wave " + std::to_string(w + 1) + " stage " + std::to_string(s + 1);
          // Without a base entry GetEnemyStat would hand back the enemy's stats unscaled.
          if (!BaseOf(slot.characterType, slot.characterAttackType))
            problems.push_back("enemyBaseStats: no entry for " + eng::EnumName(slot.characterType) +
                               " " + eng::EnumName(slot.characterAttackType) + " (" + where + ")");
          // A boss is made from the maxima of the last two waves: enemies must come first.
          if (slot.characterType == CharacterType::EnemyBoss &&
              (w + 2 < total || (w + 2 == total && s == 0) || (total == 1 && s == 0)))
            problems.push_back(at + ": a boss stands in " + where +
                               "; bosses belong after the first stage of the last two waves");
        }
      }
    }
  }
}

// The result refers to one member list that the next call clears and refills, so a caller that
// needs two chapters at once must copy the first. Clearing at the start also means a missing
// chapter yields an empty list and not the previous one.
const std::vector<WaveInCampaignInfo>& SOCampaign::GetDataBattle(int chapter) {
  currentWaveInCampaignInfos.clear();
  if (SOWaveInCampaigns.empty()) {
    eng::Log::Error("[Campaign]", "no chapters are configured");
    return currentWaveInCampaignInfos;
  }
  // With 5 chapters, chapter 7 uses the last one, index 4, and chapter -1 uses index 0; chapters
  // do not wrap around.
  const int last = static_cast<int>(SOWaveInCampaigns.size()) - 1;
  const SOWaveInCampaign* waves =
      SOWaveInCampaigns[static_cast<size_t>(std::clamp(chapter, 0, last))].Get();
  if (waves) currentWaveInCampaignInfos = waves->waveInCampaignInfos;
  return currentWaveInCampaignInfos;
}

// A chapter without an entry, negative ones included, counts as having 12 waves.
int SOCampaign::GetTotalWave(int chapter) const {
  if (chapter >= 0 && chapter < static_cast<int>(waveByChapterInfos.size()))
    return waveByChapterInfos[static_cast<size_t>(chapter)].amountWave;
  return 12;
}

// Both limits are inclusive, so a band from 1 to 3 covers three chapters and the next should begin
// at 4; where two bands share a chapter, the earlier one is taken. A chapter that fits no band,
// even one below the first, gets the last band.
const ChapterStatConfig* SOCampaign::GetChapterStatConfig(int chapter) const {
  for (const ChapterStatConfig& config : chapterStatConfigs)
    if (config.chapterStart <= chapter && chapter <= config.chapterEnd) return &config;
  if (chapterStatConfigs.empty()) {
    eng::Log::Error("[Campaign]", "no chapter stat bands are configured");
    return nullptr;
  }
  return &chapterStatConfigs.back();
}

// Both the type and the attack type must match. Null means no such entry, and callers have to
// handle it.
const EnemyBaseStatByType* SOCampaign::BaseOf(CharacterType type,
                                              CharacterAttackType attackType) const {
  for (const EnemyBaseStatByType& base : enemyBaseStats)
    if (base.enemyType == type && base.attackType == attackType) return &base;
  return nullptr;
}

namespace {
// Two thirds as a single-precision value; exactly two thirds counts as the first part.
constexpr float kTwoThirds = 0.6666667f;

// A total of 0 gives ratio 0, which avoids the division and selects the early-wave formula. With
// 12 waves, wave 8 still uses that formula and wave 9 is the first to use the later one.
float WaveRatio(int currWave, int totalWave) {
  return totalWave != 0 ? static_cast<float>(currWave) / static_cast<float>(totalWave) : 0.f;
}
}  // namespace

float SOCampaign::CalculateBaseHpByWave(int chapter, int totalWave, int currWave, int currStage,
                                        float statBase, CharacterType,
                                        const ChapterStatConfig& config) {
  // Chapters 0 and 1 both get factor 1, as the exponent is held at 0 or above. With a multiplier
  // of 1.5, chapter 3 gets 1.5 squared, or 2.25.
  const float c = powf(config.chapterHpMultiplier, static_cast<float>(std::max(chapter - 1, 0)));
  float hp;
  if (WaveRatio(currWave, totalWave) <= kTwoThirds) {
    // The power is taken in double precision and then narrowed, unlike the attack formula;
    // switching to powf could change the last digits of the health values.
    const float wave = static_cast<float>(
        std::pow(static_cast<double>(config.hpWaveIncreaseFactor), static_cast<double>(currWave)));
    hp = wave * c * statBase;
  } else {
    // From here each wave adds only two thirds to the exponent. With a growth factor of 1.1 the
    // wave part goes from about 2.14 at wave 8 to 1.77 at wave 9, so health keeps rising there
    // only if hpAfterTwoThirdWaveFactor exceeds 1.21.
    const float exponent = 2.f * static_cast<float>(currWave) / 3.f;
    const float wave = static_cast<float>(
        std::pow(static_cast<double>(config.hpWaveIncreaseFactor), static_cast<double>(exponent)));
    hp = wave * c * statBase * config.hpAfterTwoThirdWaveFactor;
  }
  return hp * powf(config.stageHpMultiplier, static_cast<float>(currStage));
}

float SOCampaign::CalculateBaseAtkByWave(int chapter, int totalWave, int currWave, int currStage,
                                         float statBase, CharacterType,
                                         const ChapterStatConfig& config) {
  // Attack uses the chapter number unreduced, so chapter 1 already gets the multiplier once, where
  // health gets it from chapter 2.
  const float c = powf(config.chapterAtkMultiplier, static_cast<float>(chapter));
  float atk;
  if (WaveRatio(currWave, totalWave) <= kTwoThirds) {
    atk = powf(config.atkWaveIncreaseFactor, static_cast<float>(currWave)) * c * statBase;
  } else {
    const float exponent = 2.f * static_cast<float>(currWave) / 3.f;
    atk = powf(config.atkWaveIncreaseFactor, exponent) * c * statBase *
          config.atkAfterTwoThirdWaveFactor;
  }
  return atk * powf(config.stageAtkMultiplier, static_cast<float>(currStage));
}

// Defence grows at fixed rates of 10% per chapter, 10% per wave and 30% per stage, with no change
// after two thirds of the waves and no use of the chapter's config. A base of 10 in chapter 4,
// wave 2, stage 1 becomes about 23.
float SOCampaign::CalculateBaseDefByWave(int chapter, int currWave, int currStage, float statBase,
                                         CharacterType) {
  return statBase * powf(1.1f, static_cast<float>(chapter)) *
         powf(1.1f, static_cast<float>(currWave)) * powf(1.3f, static_cast<float>(currStage));
}

CharacterStatInfo SOCampaign::GetEnemyStat(const CharacterStatInfo& baseStat, int chapter,
                                           int totalWave, int currWave, int currStage,
                                           CharacterType enemyType,
                                           CharacterAttackType AttackType) {
  const EnemyBaseStatByType* base = BaseOf(enemyType, AttackType);
  // Without a base entry or a stat band the caller gets its own stats back, and nothing is
  // recorded for the boss.
  if (!base) return baseStat;
  const ChapterStatConfig* config = GetChapterStatConfig(chapter);
  if (!config) return baseStat;
  CharacterStatInfo result = baseStat.Clone();

  float hp, atk, def;
  PlayerCampaignInfo& campaign = PlayerModel::PlayerCampaignInfo();
  // A boss ignores wave and stage: a recorded health maximum of 800 with a multiplier of 3 gives
  // 2400. It still needs a base entry of its own for the miss, double attack and critical values
  // set below.
  if (enemyType == CharacterType::EnemyBoss) {
    atk = campaign.atkMax * config->bossAtkMultiplier;
    hp = campaign.healthMax * config->bossHpMultiplier;
    def = campaign.defMax * 2;
  } else {
    hp = CalculateBaseHpByWave(chapter, totalWave, currWave, currStage, base->HpBase, enemyType,
                               *config);
    atk = CalculateBaseAtkByWave(chapter, totalWave, currWave, currStage, base->AtkBase, enemyType,
                                 *config);
    def = CalculateBaseDefByWave(chapter, currWave, currStage, base->DefBase, enemyType);
    // With 12 waves this holds from currWave 10 on. Computing an ordinary enemy there changes the
    // campaign record, so the call is more than a query, and leaving it out would leave the boss
    // without that enemy's values.
    if (currWave + 2 >= totalWave) {
      campaign.UpdateStatBoss(CharacterStatType::Hp, hp);
      campaign.UpdateStatBoss(CharacterStatType::Atk, atk);
      campaign.UpdateStatBoss(CharacterStatType::Def, def);
    }
  }

  // Only stats already present in the copy are changed; a missing one is skipped and not added.
  // Defence is written as 0 up to chapter 3, for bosses as well, although the unzeroed value has
  // already gone to the campaign record.
  auto set = [&](CharacterStatType type, float value) {
    if (BaseStat* stat = result.Find(type)) stat->initValue = value;
  };
  set(CharacterStatType::Hp, hp);
  set(CharacterStatType::Atk, atk);
  set(CharacterStatType::Def, chapter > 3 ? def : 0.f);
  set(CharacterStatType::MissAttack, base->MissBase);
  set(CharacterStatType::AttackTwice, base->Multi_atkBase);
  set(CharacterStatType::CritChance, base->CritBase);
  set(CharacterStatType::CritDmg, base->CritDmgBase);
  return result;
}

// The wave matters in stage 1 alone: waves up to 4 draw at random, and from wave 5 on the answer
// is a fixed 2. Stages other than 1 to 3, including 0, use the widest range.
int SOCampaign::GetAmountEnemyByStage(int stage, int currentWave) {
  eng::Random& random = eng::Platform::Get().GetRandom();
  switch (stage) {
    case 1:
      return currentWave > 4 ? 2 : random.Range(1, 3);
    case 2:
      return random.Range(1, 4);
    case 3:
      return random.Range(1, 5);
    default:
      return random.Range(1, 6);
  }
}

ENG_REGISTER_TYPE(SOCampaign);

}  // namespace ropefall
