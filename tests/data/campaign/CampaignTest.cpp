/*
 * Pins down how enemy stats grow with chapter, wave and stage, how a boss is derived from earlier
 * enemies, and what lookups give past the ends of their lists. GetEnemyStat returns a scaled copy
 * of the record it is given. Normal enemies of the last two waves also leave their stats as maxima
 * in the player's campaign record, and a boss call reads them from there, so the tests of that
 * path set or reset the record first. Random draws are repeated in loops and checked against a
 * range or a set of ids.
 */
#include "data/campaign/SOCampaign.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/campaign/SOEnemyData.h"
#include "data/player/PlayerModel.h"
#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::ChapterStatConfig;
using ropefall::CharacterAttackType;
using ropefall::CharacterStatInfo;
using ropefall::CharacterStatType;
using ropefall::CharacterType;
using ropefall::SOCampaign;

// Every stat the scaling writes, at 1, so a copy that was not written shows.
CharacterStatInfo EnemyRecord() {
  CharacterStatInfo info;
  for (CharacterStatType type :
       {CharacterStatType::Atk, CharacterStatType::Hp, CharacterStatType::Def,
        CharacterStatType::CritChance, CharacterStatType::CritDmg, CharacterStatType::AttackTwice,
        CharacterStatType::MissAttack})
    info.stats.push_back({type, 1, 1});
  return info;
}

class EnemyScaling : public ::testing::Test {
 protected:
  // One band covers chapters 1 to 99, so the choice of band plays no part in these results. The
  // boss entry differs from the normal one in its kind alone.
  EnemyScaling() {
    campaign.chapterStatConfigs = {ChapterStatConfig{}};
    campaign.chapterStatConfigs[0].chapterStart = 1;
    campaign.chapterStatConfigs[0].chapterEnd = 99;
    ropefall::EnemyBaseStatByType normal;
    normal.HpBase = 100;
    normal.AtkBase = 10;
    normal.DefBase = 5;
    normal.MissBase = 0.05f;
    normal.Multi_atkBase = 0.1f;
    normal.CritBase = 0.2f;
    normal.CritDmgBase = 0.7f;
    ropefall::EnemyBaseStatByType boss = normal;
    boss.enemyType = CharacterType::EnemyBoss;
    campaign.enemyBaseStats = {normal, boss};
  }
  float Stat(const CharacterStatInfo& info, CharacterStatType type) {
    return info.Find(type)->initValue;
  }
  CharacterStatInfo Normal(int chapter, int total, int wave, int stage) {
    return campaign.GetEnemyStat(EnemyRecord(), chapter, total, wave, stage,
                                 CharacterType::EnemyNormal, CharacterAttackType::Melee);
  }

  test::Harness h;
  SOCampaign campaign;
};

// Chapters count from 1, waves and stages from 0: chapter 1, wave 0, stage 0 gives the bare base
// health of 100.
struct ScalingCase {
  const char* name;
  int chapter, total, wave, stage;
  float hp, atk, def;
};
class EnemyScalingTable : public EnemyScaling, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(EnemyScalingTable, GrowsByChapterWaveAndStage) {
  const ScalingCase& c = GetParam();
  const CharacterStatInfo stats = Normal(c.chapter, c.total, c.wave, c.stage);
  EXPECT_NEAR(Stat(stats, CharacterStatType::Hp), c.hp, 0.01f);
  EXPECT_NEAR(Stat(stats, CharacterStatType::Atk), c.atk, 0.001f);
  EXPECT_NEAR(Stat(stats, CharacterStatType::Def), c.def, 0.001f);
}

// Health in ChapterThreeHasNoArmour is 100 x 1.1^2 for two chapters past the first, x 1.1^2 for
// wave 2, x 1.15 for stage 1, which is 168.3715. Attack grows by 1.05 per chapter, the first
// included: 10 x 1.05^3 x 1.21 x 1.15 = 16.1084. Defence stays 0 up to chapter 3 and starts in
// chapter 4 with 5 x 1.1^4 = 7.3205.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyScalingTable,
    ::testing::Values(ScalingCase{"FirstWaveOfChapterOne", 1, 10, 0, 0, 100, 10.5f, 0},
                      // 6/9 is exactly two thirds: the first rule, 1.1^6.
                      ScalingCase{"ExactlyTwoThirds", 1, 9, 6, 0, 177.1561f, 18.60139f, 0},
                      // 1.1^(14/3) x 1.2 past two thirds.
                      ScalingCase{"PastTwoThirds", 1, 10, 7, 0, 187.2178f, 19.6579f, 0},
                      ScalingCase{"WorkedExample", 5, 10, 7, 1, 315.22f, 27.478f, 20.400f},
                      ScalingCase{"ChapterThreeHasNoArmour", 3, 10, 2, 1, 168.3715f, 16.1084f, 0},
                      ScalingCase{"ChapterFourHasArmour", 4, 10, 0, 0, 133.1f, 12.155f, 7.3205f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScaling, WritesTheBaseChancesAndLeavesTheAssetAlone) {
  const CharacterStatInfo record = EnemyRecord();
  const CharacterStatInfo stats = campaign.GetEnemyStat(
      record, 1, 10, 0, 0, CharacterType::EnemyNormal, CharacterAttackType::Melee);
  EXPECT_FLOAT_EQ(Stat(stats, CharacterStatType::MissAttack), 0.05f);
  EXPECT_FLOAT_EQ(Stat(stats, CharacterStatType::AttackTwice), 0.1f);
  EXPECT_FLOAT_EQ(Stat(stats, CharacterStatType::CritChance), 0.2f);
  EXPECT_FLOAT_EQ(Stat(stats, CharacterStatType::CritDmg), 0.7f);
  // The record passed in keeps its 1; if it were written to, one spawn's scaling would carry over
  // into the next.
  EXPECT_FLOAT_EQ(record.Find(CharacterStatType::Hp)->initValue, 1);
  EXPECT_FLOAT_EQ(stats.Find(CharacterStatType::Hp)->currentValue, 1);  // the unit fills it
}

struct MaximaCase {
  const char* name;
  int wave;
  bool offered;
};
class BossMaxima : public EnemyScaling, public ::testing::WithParamInterface<MaximaCase> {};

// Of ten waves the last two are 8 and 9; wave 7 leaves the maxima at the zeros set by
// ResetStatBoss. In chapter 2 the returned defence is 0, so a positive defMax can only come from
// the value before it was zeroed.
TEST_P(BossMaxima, AreOfferedInTheLastTwoWavesOnly) {
  ropefall::PlayerCampaignInfo& record = ropefall::PlayerModel::PlayerCampaignInfo();
  record.ResetStatBoss();
  const CharacterStatInfo stats = Normal(2, 10, GetParam().wave, 0);
  const float hp = Stat(stats, CharacterStatType::Hp);
  EXPECT_FLOAT_EQ(record.healthMax, GetParam().offered ? hp : 0);
  // Def is offered before the early chapters zero it.
  EXPECT_EQ(record.defMax > 0, GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Table, BossMaxima,
                         ::testing::Values(MaximaCase{"WaveSevenOfTen", 7, false},
                                           MaximaCase{"WaveEightOfTen", 8, true},
                                           MaximaCase{"WaveNineOfTen", 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The boss gets three times the largest attack and health and twice the largest defence: 20 gives
// 60, 300 gives 900, 4 gives 8. No stage factor is applied, although the stage is 1.
TEST_F(EnemyScaling, TheBossIsMadeFromTheMaxima) {
  ropefall::PlayerCampaignInfo& record = ropefall::PlayerModel::PlayerCampaignInfo();
  record.atkMax = 20;
  record.healthMax = 300;
  record.defMax = 4;
  const auto boss = [&](int chapter) {
    return campaign.GetEnemyStat(EnemyRecord(), chapter, 10, 9, 1, CharacterType::EnemyBoss,
                                 CharacterAttackType::Melee);
  };
  const CharacterStatInfo late = boss(4);
  EXPECT_FLOAT_EQ(Stat(late, CharacterStatType::Atk), 60);
  EXPECT_FLOAT_EQ(Stat(late, CharacterStatType::Hp), 900);
  EXPECT_FLOAT_EQ(Stat(late, CharacterStatType::Def), 8);
  EXPECT_FLOAT_EQ(Stat(boss(3), CharacterStatType::Def), 0);
  // Wave 9 is one in which normal enemies update the maxima. If a boss did so too, its own 900
  // would become the base of the next boss.
  EXPECT_FLOAT_EQ(record.healthMax, 300);  // a boss updates no maximum
}

// The fixture has base stats for the normal and boss kinds but none for EnemyElite, so the copy
// comes back with its ones.
TEST_F(EnemyScaling, AKindWithoutBaseStatsSpawnsUnscaled) {
  const CharacterStatInfo stats = campaign.GetEnemyStat(
      EnemyRecord(), 9, 10, 9, 2, CharacterType::EnemyElite, CharacterAttackType::Range);
  EXPECT_FLOAT_EQ(Stat(stats, CharacterStatType::Hp), 1);
}

TEST(CampaignConfig, BandsAndChaptersFallBackToTheLast) {
  test::Harness h;
  SOCampaign campaign;
  ChapterStatConfig early, late;
  early.chapterStart = 1;
  early.chapterEnd = 3;
  late.chapterStart = 4;
  late.chapterEnd = 8;
  late.bossHpMultiplier = 5;
  campaign.chapterStatConfigs = {early, late};
  // The results are addresses inside the vector, so the list must be complete before the lookups:
  // growing it could move the bands. A band includes its end chapter, so 3 is still early.
  EXPECT_EQ(campaign.GetChapterStatConfig(3), &campaign.chapterStatConfigs[0]);
  EXPECT_EQ(campaign.GetChapterStatConfig(4), &campaign.chapterStatConfigs[1]);
  EXPECT_EQ(campaign.GetChapterStatConfig(40), &campaign.chapterStatConfigs[1]);

  for (int waves : {6, 8}) {
    auto chapter = std::make_shared<ropefall::SOWaveInCampaign>();
    chapter->waveInCampaignInfos.resize(static_cast<size_t>(waves));
    campaign.SOWaveInCampaigns.push_back(test::RefTo(chapter));
    // The list's size before the push serves as the chapter number, 0 and then 1.
    campaign.waveByChapterInfos.push_back(
        {static_cast<int>(campaign.waveByChapterInfos.size()), waves, 2});
  }
  EXPECT_EQ(campaign.GetDataBattle(0).size(), 6u);
  EXPECT_EQ(campaign.GetDataBattle(7).size(), 8u);  // past the end: the last chapter again
  // A negative chapter is held at the first one, not wrapped round.
  EXPECT_EQ(campaign.GetDataBattle(-3).size(), 6u);
  EXPECT_EQ(campaign.GetTotalWave(1), 8);
  // Chapter 2 has no entry and gets 12, not the last entry's 8.
  EXPECT_EQ(campaign.GetTotalWave(2), 12);
}

TEST(CampaignConfig, EmptyListsGiveNothingAndALogLine) {
  test::Harness h;
  test::LogCapture log;
  SOCampaign campaign;
  EXPECT_EQ(campaign.GetChapterStatConfig(1), nullptr);
  EXPECT_TRUE(campaign.GetDataBattle(0).empty());
  // A default entry is of the normal kind, so the call has base stats and it is the missing band
  // that leaves the record unscaled.
  campaign.enemyBaseStats.push_back({});
  const CharacterStatInfo stats = campaign.GetEnemyStat(
      EnemyRecord(), 1, 5, 0, 0, CharacterType::EnemyNormal, CharacterAttackType::Melee);
  EXPECT_FLOAT_EQ(stats.Find(CharacterStatType::Hp)->initValue, 1);
  EXPECT_EQ(log.Count("no chapter stat bands"), 2);
  EXPECT_EQ(log.Count("no chapters are configured"), 1);
}

TEST(CampaignConfig, TitlesAndRandomCounts) {
  test::Harness h;
  ropefall::WaveInCampaignInfo wave;
  wave.idWave = 2;
  EXPECT_EQ(wave.GetWaveTitle(), "Wave 3");
  ropefall::StageInWaveInfo stage;
  EXPECT_EQ(stage.GetStageTitle(), "Stage 1");
  for (int i = 0; i < 50; ++i) {
    // For arguments 1 and 5 the size is fixed at 2; the other two calls draw at random, so fifty
    // rounds check their range.
    EXPECT_EQ(SOCampaign::GetAmountEnemyByStage(1, 5), 2);
    const int first = SOCampaign::GetAmountEnemyByStage(1, 4);
    EXPECT_TRUE(first >= 1 && first <= 2);
    const int fourth = SOCampaign::GetAmountEnemyByStage(4, 0);
    EXPECT_TRUE(fourth >= 1 && fourth <= 5);
  }
}

TEST(EnemyCatalogue, DrawsAMatchingDefinitionElseTheFirst) {
  test::Harness h;
  ropefall::SOEnemyData enemies;
  for (int i = 0; i < 4; ++i) {
    ropefall::EnemyUnitInfo enemy;
    enemy.idEnemy = 10 + i;
    enemy.characterType = i < 2 ? CharacterType::EnemyNormal : CharacterType::EnemyElite;
    enemy.characterAttackType = CharacterAttackType::Melee;
    enemies.characters.push_back(enemy);
  }
  bool seen[4] = {};
  for (int i = 0; i < 60; ++i) {
    ropefall::EnemyUnitInfo* drawn =
        enemies.GetEnemy(CharacterType::EnemyElite, CharacterAttackType::Melee);
    ASSERT_NE(drawn, nullptr);
    // This check must be fatal, since the id becomes an index into seen just below: 12 and 13 turn
    // into 2 and 3.
    ASSERT_TRUE(drawn->idEnemy == 12 || drawn->idEnemy == 13);
    seen[drawn->idEnemy - 10] = true;
  }
  EXPECT_TRUE(seen[2] && seen[3]);
  EXPECT_EQ(enemies.GetEnemy(CharacterType::EnemyBoss, CharacterAttackType::Range)->idEnemy, 10);
  EXPECT_EQ(enemies.GetEnemy(13)->idEnemy, 13);
  EXPECT_EQ(enemies.GetEnemy(99)->idEnemy, 10);
  // SetupStat creates an entry for PosionDamage but none for Atk, so code that looks up Atk in a
  // definition has to expect null.
  enemies.SetupStat();
  EXPECT_NE(enemies.characters[0].statInfo.Find(CharacterStatType::PosionDamage), nullptr);
  EXPECT_EQ(enemies.characters[0].statInfo.Find(CharacterStatType::Atk), nullptr);
  ropefall::SOEnemyData empty;
  EXPECT_EQ(empty.GetEnemy(CharacterType::EnemyNormal, CharacterAttackType::Melee), nullptr);
}

}  // namespace
