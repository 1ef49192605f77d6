/*
 * Checks how a chapter number picks a background look and how a level picks a difficulty band.
 * Looks builds a small asset in memory, and two parameter tables feed it numbers inside, at the
 * edge of and outside its lists. The chapter cases hold a Harness because they also write the
 * player's campaign record, from which CurrentDataBG takes its chapter.
 */
#include "data/backgrounds/SOBackground.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/player/PlayerModel.h"
#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::SOBackground;
using ropefall::SOBackgroundItem;

std::shared_ptr<SOBackground> Looks(int count) {
  auto background = std::make_shared<SOBackground>();
  for (int i = 0; i < count; ++i) {
    auto look = std::make_shared<SOBackgroundItem>();
    look->nameMap = "Look" + std::to_string(i);
    background->lstSoBackgroundItems.push_back(test::RefTo(look));
  }
  // The bands meet at 3 without overlapping, since a band holds its start but not its end: level 2
  // is Easy, level 3 is Hard.
  background->difficultyInfos = {{0, 3, eng::Color::White(), "Easy"},
                                 {3, 10, eng::Color::White(), "Hard"}};
  return background;
}

struct LookCase {
  const char* name;
  int chapter;
  const char* look;
};
class ChapterLooks : public ::testing::TestWithParam<LookCase> {
 protected:
  test::Harness h;
};

// With five looks the index wraps both ways: 7 leaves 2, and -1 counts back to 4, where the plain
// C++ remainder would be -1 and point before the list.
TEST_P(ChapterLooks, RepeatInACycle) {
  auto background = Looks(5);
  EXPECT_EQ(background->GetSoBackgroundItem(GetParam().chapter)->nameMap, GetParam().look);
  ropefall::PlayerModel::PlayerCampaignInfo().playerCurrentLevelCampaign = GetParam().chapter;
  EXPECT_EQ(background->CurrentDataBG()->nameMap, GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(Table, ChapterLooks,
                         ::testing::Values(LookCase{"First", 0, "Look0"},
                                           LookCase{"Last", 4, "Look4"},
                                           LookCase{"SeventhWraps", 7, "Look2"},
                                           LookCase{"NegativeWraps", -1, "Look4"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BandCase {
  const char* name;
  int level;
  const char* label;
};
class DifficultyBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(DifficultyBands, HoldTheLevelOrGiveTheLastBand) {
  auto background = Looks(1);
  EXPECT_EQ(background->GetCurrentDifficultyInfo(GetParam().level)->currentDiffTxt,
            GetParam().label);
}

// A level below the first band gets the last band as well, so -2 reads Hard rather than Easy.
INSTANTIATE_TEST_SUITE_P(Table, DifficultyBands,
                         ::testing::Values(BandCase{"StartOfTheFirst", 0, "Easy"},
                                           BandCase{"EndIsExclusive", 3, "Hard"},
                                           BandCase{"PastEveryBand", 12, "Hard"},
                                           BandCase{"BelowEveryBand", -2, "Hard"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Backgrounds, EmptyListsGiveNullAndALogLine) {
  test::Harness h;
  test::LogCapture log;
  SOBackground empty;
  EXPECT_EQ(empty.CurrentDataBG(), nullptr);
  EXPECT_EQ(empty.GetSoBackgroundItem(3), nullptr);
  EXPECT_EQ(empty.GetCurrentDifficultyInfo(0), nullptr);
  // Both look getters log the same text, once per call, hence two.
  EXPECT_EQ(log.Count("no chapter looks"), 2);
  EXPECT_EQ(log.Count("no difficulty bands"), 1);
}

TEST(Backgrounds, TheMusicIsReadThroughItsAccessor) {
  SOBackgroundItem look;
  look._audioType = ropefall::AudioType::BGM_Battle_Castle;
  EXPECT_EQ(look.audioType(), ropefall::AudioType::BGM_Battle_Castle);
}

}  // namespace
