/*
 * Checks the player's level, experience, name and avatar against tables of exact numbers and
 * against what local storage holds. Experience goes in through UpdateExp, which spends it on
 * levels and signals the outcome. The tests then look at the live record and build a second one
 * with Create to see what was saved. Where a profile object is used, the harness comes first, then
 * the scene, and the profile joins the scene before its record is read.
 */
#include "data/profile/SOPersonalData.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::LocalStorageUtils;
using ropefall::SOPersonalData;

struct NeedCase {
  int level;
  int need;
};
class ExperienceCurve : public ::testing::TestWithParam<NeedCase> {};

// The need grows by 4 up to level 3 (3, 7, 11, 15) and by 7 on reaching level 4. The same break
// shows between level 8 with 42 and level 9 with 60.
TEST_P(ExperienceCurve, SteepensEveryFiveLevels) {
  EXPECT_EQ(SOPersonalData::GetExpForLevel(GetParam().level, 3.8f, 1.0f), GetParam().need);
}

INSTANTIATE_TEST_SUITE_P(Table, ExperienceCurve,
                         ::testing::Values(NeedCase{0, 3}, NeedCase{1, 7}, NeedCase{2, 11},
                                           NeedCase{3, 15}, NeedCase{4, 22}, NeedCase{5, 27},
                                           NeedCase{8, 42}, NeedCase{9, 60}, NeedCase{14, 128},
                                           NeedCase{19, 251}, NeedCase{24, 475}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// The result is an int, so a need too large for it stops at 2147483647, the largest 32-bit value,
// instead of wrapping to a small or negative need.
TEST(ExperienceCurveLimits, ACurveBeyondAnyNumberIsTheLargestNeed) {
  EXPECT_EQ(SOPersonalData::GetExpForLevel(100000, 3.8f, 1.0f), 2147483647);
}

// What the profile announces.
struct Heard {
  std::vector<float> exp;
  std::vector<int> levels;
  int unlockChecks = 0;
  void OnExp(float v) { exp.push_back(v); }
  void OnLevel(int v) { levels.push_back(v); }
  void OnUnlock() { ++unlockChecks; }
};

struct ExpCase {
  const char* name;
  float gained;
  float heardExp;
  int level;
  float left;
  std::vector<int> levelSignals;
};
// Members are built in declaration order, so h must stay above scene, which is constructed from
// it.
class GainingExperience : public ::testing::TestWithParam<ExpCase> {
 protected:
  GainingExperience() : scene(h) {
    profile = scene.Add(std::make_shared<SOPersonalData>());
    auto& ui = ropefall::GameSignal::UI();
    ui.OnExpUp.AddListener(&heard, &Heard::OnExp);
    ui.OnLevelUp.AddListener(&heard, &Heard::OnLevel);
    ui.OnCheckUnlockFeature.AddListener(&heard, &Heard::OnUnlock);
  }
  test::Harness h;
  test::GameDataScene scene;
  SOPersonalData* profile = nullptr;
  Heard heard;
};

// 40 points pay 3, 7, 11 and 15, which is 36, and leave 4 at level 4, short of the next need of
// 22. Listeners hear the level 4 once, not the levels passed on the way.
TEST_P(GainingExperience, PaysEachNeedInTurnAndAnnouncesTheFinalLevelOnce) {
  const ExpCase& c = GetParam();
  ropefall::PlayerPersonal& record = profile->PlayerPersonal();
  record.UpdateExp(c.gained);
  EXPECT_EQ(heard.exp, std::vector<float>{c.heardExp});
  EXPECT_EQ(record.currentLevel, c.level);
  EXPECT_FLOAT_EQ(record.currentExp, c.left);
  EXPECT_EQ(heard.levels, c.levelSignals);
  EXPECT_EQ(heard.unlockChecks, c.levelSignals.empty() ? 0 : 1);
  EXPECT_EQ(ropefall::PlayerPersonal::Create().currentLevel, c.level);  // stored
}

// In the last row the signal carries 7 while the record keeps the fraction: 7.9 less the first
// need of 3 leaves 4.9.
INSTANTIATE_TEST_SUITE_P(Table, GainingExperience,
                         ::testing::Values(ExpCase{"OneLevel", 5, 5, 1, 2, {1}},
                                           ExpCase{"FourLevelsAtOnce", 40, 40, 4, 4, {4}},
                                           ExpCase{"NoLevel", 2, 2, 0, 2, {}},
                                           ExpCase{"WholePartIsHeard", 7.9f, 7, 1, 4.9f, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Profile, ANewPlayerIsStoredOnFirstRead) {
  test::Harness h;
  test::GameDataScene scene(h);
  SOPersonalData* profile = scene.Add(std::make_shared<SOPersonalData>());
  const ropefall::PlayerPersonal& record = profile->PlayerPersonal();
  EXPECT_EQ(record.currentName, "Player");
  // Comparing the whole string fixes the field order and the "0.0" form of the saved text as well
  // as the values.
  EXPECT_EQ(
      LocalStorageUtils::GetString("pl_avt"),
      "{\"currentLevel\":0,\"currentExp\":0.0,\"currentIdAvt\":0,\"currentName\":\"Player\"}");
}

// With two sprites the valid ids are 0 and 1, so id 2 gives null rather than a read past the end.
TEST(Profile, AvatarAndNameAreStoredAndAvatarsLookedUp) {
  test::Harness h;
  test::GameDataScene scene(h);
  auto data = std::make_shared<SOPersonalData>();
  data->lstSpriteAvt = {"icons/avatar_0", "icons/avatar_1"};
  scene.Add(data);
  data->PlayerPersonal().ChangeAvt(1);
  data->PlayerPersonal().ChangeName("Robin");
  EXPECT_EQ(*data->GetCurrentAvt(), "icons/avatar_1");
  EXPECT_EQ(data->GetAvt(2), nullptr);
  const ropefall::PlayerPersonal back = ropefall::PlayerPersonal::Create();
  EXPECT_EQ(back.currentIdAvt, 1);
  EXPECT_EQ(back.currentName, "Robin");
}

TEST(Profile, AHostileSaveCannotStallTheLevelLoop) {
  test::Harness h;
  test::LogCapture log;
  // Both fields are refused and replaced by 0, one log entry for each, which is why two are
  // counted below.
  LocalStorageUtils::SetString("pl_avt", "{\"currentLevel\":-3,\"currentExp\":3.0e38}");
  ropefall::PlayerPersonal record = ropefall::PlayerPersonal::Create();
  EXPECT_EQ(record.currentLevel, 0);
  EXPECT_FLOAT_EQ(record.currentExp, 0);
  EXPECT_EQ(log.Count("out of range"), 2);
  record.currentLevel = 99990;
  record.UpdateExp(1e9f);  // ends at the level limit
  EXPECT_LE(record.currentLevel, 100000);
}

}  // namespace
