/*
 * Checks the battle reward arithmetic against numbers worked out by hand: gold, experience, design
 * stones and the gold finally granted. Two tables of named rows drive parameterised tests, each
 * row holding the inputs and the expected result, with its name becoming part of the test's name.
 * Plain tests cover the upper limit and the float product. The functions are called with plain
 * values, so the tests set up no scene or saved data.
 */
#include "progression/result/WinLoseRewards.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using ropefall::WinLoseRewards;

struct RewardCase {
  const char* name;
  int chapter;
  int progress;
  bool isWin;
  float blessingBuff;
  int gold;
  int exp;
};

class RewardTable : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardTable, GoldAndExperienceFollowTheSeries) {
  const RewardCase& c = GetParam();
  EXPECT_EQ(WinLoseRewards::Gold(c.chapter, c.progress, c.isWin, c.blessingBuff), c.gold);
  // Experience takes no blessing argument: the row with a 0.5 buff expects the same 36 as the
  // plain five-wave victory.
  EXPECT_EQ(WinLoseRewards::Exp(c.chapter, c.progress, c.isWin), c.exp);
}

// The experience column can be checked by adding 4 a wave: 12 at two waves gives 12 + 3 x 4 = 24
// at five, and the victory row expects one and a half times that, 36.
INSTANTIATE_TEST_SUITE_P(
    Worked, RewardTable,
    ::testing::Values(
        RewardCase{"Chapter1DefeatNoWave", 0, 0, false, 0, 10, 3},
        RewardCase{"Chapter1DefeatOneWave", 0, 1, false, 0, 17, 8},
        RewardCase{"Chapter1DefeatTwoWaves", 0, 2, false, 0, 25, 12},
        RewardCase{"Chapter1VictoryFiveWaves", 0, 5, true, 0, 65, 36},
        RewardCase{"Chapter1VictoryTenWaves", 0, 10, true, 0, 149, 66},
        // g after the victory factor is 60; the blessing adds half of it before the + 5.
        RewardCase{"GoldBlessingHalfOnSixty", 0, 5, true, 0.5f, 95, 36},
        // Chapter 1's experience stalls: 4 x 1.1 rounds back to 4, so every wave adds 4.
        RewardCase{"Chapter1ExperienceStallsAtFourAWave", 0, 20, false, 0, 408, 84},
        RewardCase{"Chapter3Victory", 2, 3, true, 0, 44, 24}),
    [](const auto& info) { return std::string(info.param.name); });

// Both results must stop at the largest 32-bit int; a wrapped sum would come out as a wrong or
// negative reward.
TEST(WinLoseRewards, ADamagedProgressSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(WinLoseRewards::Gold(0, 100000, true, 0), 2147483647);
  EXPECT_EQ(WinLoseRewards::Exp(99, 100000, true), 2147483647);
}

struct StoneCase {
  const char* name;
  bool isWin;
  int totalWave;
  int currentWave;
  bool magician;
  float designDrop;
  int stones;
};

class StoneTable : public ::testing::TestWithParam<StoneCase> {};

// A victory reads totalWave and a defeat currentWave, so the first row gives 10, not 9. With the
// set and a 0.25 stat, wave index 5 gives 2, doubled to 4, then 4 x 1.25 = 5.
TEST_P(StoneTable, StonesByResultWaveSetAndStat) {
  const StoneCase& c = GetParam();
  EXPECT_EQ(
      WinLoseRewards::DesignStones(c.isWin, c.totalWave, c.currentWave, c.magician, c.designDrop),
      c.stones);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoneTable,
    ::testing::Values(StoneCase{"VictoryGivesTheChaptersWaves", true, 10, 9, false, 0, 10},
                      // The wave index mod 3, not divided by 3: kept as the game has it.
                      StoneCase{"DefeatInWaveIndex5GivesTwo", false, 10, 5, false, 0, 2},
                      StoneCase{"DefeatInWaveIndex6GivesNone", false, 10, 6, false, 0, 0},
                      StoneCase{"DefeatInWaveIndex7GivesOne", false, 10, 7, false, 0, 1},
                      StoneCase{"MagicianSetDoublesBeforeTheStat", false, 10, 5, true, 0.25f, 5},
                      StoneCase{"StatHalfRoundsToEven", true, 5, 4, false, 0.5f, 8},
                      StoneCase{"StatHalfRoundsDownToEven", true, 1, 0, false, 0.5f, 2},
                      StoneCase{"VictoryWithMagicianSet", true, 10, 9, true, 0, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinLoseRewards, GoldIsGrantedAsTheFloatProductWithTheGoldStat) {
  // The fraction survives: 65 x 1.15 stays 74.75 and is not rounded to whole gold.
  EXPECT_FLOAT_EQ(WinLoseRewards::GoldGranted(65, 0.15f), 74.75f);
  EXPECT_FLOAT_EQ(WinLoseRewards::GoldGranted(130, 0.15f), 149.5f) << "x2 before the stat";
  EXPECT_FLOAT_EQ(WinLoseRewards::GoldGranted(10, 0), 10);
}

}  // namespace
