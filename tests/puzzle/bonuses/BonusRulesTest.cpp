// When late puzzles give their bonuses, and what the rewarded-ad badge offers.

#include <gtest/gtest.h>

#include "puzzle/bonuses/BonusPuzzleController.h"
#include "puzzle/bonuses/RwAdsPuzzleController.h"
#include "tests/support/RowNames.h"

namespace {

struct ThresholdRow {
  const char* name;
  // The bonus needs maxLevel to be at least chapStart and the wave to have reached two thirds of
  // totalWave.
  int maxLevel, chapStart, wave, totalWave;
  bool reached;
};

// 4 of 6, 2 of 3 and 8 of 12 lie exactly on two thirds, where rounding in the comparison could tip
// the result. 3 of 6 (0.5) and 7 of 12 (about 0.58) fall short. With no waves at all the answer
// must be false, although the share would be 0 / 0.
const ThresholdRow kThresholds[] = {
    {"FourOfSixIsTwoThirds", 2, 2, 4, 6, true},
    {"ThreeOfSixIsNot", 2, 2, 3, 6, false},
    {"FiveOfSix", 2, 2, 5, 6, true},
    {"TwoOfThree", 5, 2, 2, 3, true},
    {"EightOfTwelve", 2, 2, 8, 12, true},
    {"SevenOfTwelve", 2, 2, 7, 12, false},
    {"LevelBelowTheStart", 1, 2, 5, 6, false},
    {"NoWaves", 2, 2, 0, 0, false},
};

class BonusThreshold : public ::testing::TestWithParam<ThresholdRow> {};

TEST_P(BonusThreshold, InSinglePrecision) {
  const ThresholdRow& row = GetParam();
  EXPECT_EQ(ropefall::PuzzleBonusReached(row.maxLevel, row.chapStart, row.wave, row.totalWave),
            row.reached);
}

INSTANTIATE_TEST_SUITE_P(Waves, BonusThreshold, ::testing::ValuesIn(kThresholds), test::RowName());

struct MultiplierRow {
  const char* name;
  int total;
  float multiplier;
};

// The limit is inclusive: 100 balls still give 3, and 101 give 2.
const MultiplierRow kMultipliers[] = {
    {"NoBalls", 0, 3}, {"Exactly100", 100, 3}, {"Over100", 101, 2}, {"Many", 5000, 2}};

class AdMultiplier : public ::testing::TestWithParam<MultiplierRow> {};

TEST_P(AdMultiplier, ThreeUpToAHundredBalls) {
  EXPECT_EQ(ropefall::RwAdsPuzzleController::Multiplier(GetParam().total), GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Totals, AdMultiplier, ::testing::ValuesIn(kMultipliers), test::RowName());

}  // namespace
