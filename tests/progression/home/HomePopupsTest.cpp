/*
 * Checks the level-up popup's text and what follows its closing. Each closing case first sets up
 * the saved progress, the gold, the battle flag and perhaps the tutorial layer, then opens the
 * popup, tries to close it too early, and closes it again later. The result is read from the popup
 * state and the tutorial events the rig has collected.
 */
#include <gtest/gtest.h>

#include "data/player/PlayerModel.h"
#include "data/profile/SOPersonalData.h"
#include "engine/core/GameObject.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "progression/home/LevelupPopup.h"
#include "progression/tutorial/TutorialController.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"
#include "tests/support/TutorialRig.h"
#include "ui/popups/UIPopup.h"

namespace {

using ropefall::LevelupPopup;
using ropefall::UIPopup;

TEST(LevelupPopup, TheTextReadsOldLevelArrowNewLevel) {
  EXPECT_EQ(ropefall::LevelupPopup::LevelText(3, 4),
            "3 <sprite index=0><size=110> <color=#65F439>4</color></size>");
}

// Closing the level-up popup offers the upgrade tutorial, but only at home.
struct CloseCase {
  const char* name;
  bool inBattle;
  bool withTutorials;  // the home's tutorial layer is there
  bool upgradeStarts;
};

const CloseCase kClose[] = {
    {"AtHomeTheUpgradeTutorialStarts", false, true, true},
    {"InABattleNoTutorialStarts", true, true, false},
    {"WithoutTheTutorialLayerItJustCloses", false, false, false},
};

// The battle comes first because the rig is built on its harness.
class LevelupCloseTest : public ::testing::TestWithParam<CloseCase> {
 protected:
  test::BattleFixture battle;
  test::TutorialRig rig{battle.h};
};

TEST_P(LevelupCloseTest, ClosingOffersTheUpgradeTutorialOutsideABattle) {
  const CloseCase& c = GetParam();
  test::Harness& h = battle.h;
  // Marks the first tutorial as done, so that it does not stand in the way of the upgrade one.
  ropefall::LocalStorageUtils::SetInt("Tut_FirstGame", 1);
  // Level 1 with gold for the first stat node: the upgrade tutorial is usable.
  rig.profile->PlayerPersonal().currentLevel = 1;
  ropefall::PlayerModel::PlayerGold().SetValue(50);
  battle.mode->IsBattleActive = c.inBattle;
  if (c.withTutorials) rig.Build(true);

  UIPopup::OpenViewAsync<LevelupPopup>([](LevelupPopup* p) { p->Init(1); });
  // The popup opens asynchronously, so frames are run until it exists, for 5 s at most.
  ASSERT_TRUE(h.StepUntil([] { return UIPopup::GetView<LevelupPopup>() != nullptr; }, 5));
  LevelupPopup* popup = UIPopup::GetView<LevelupPopup>();
  h.StepSeconds(0.5);
  // This early close must have no effect: the popup is still up 0.2 s later and no tutorial has
  // started. The same call after another 0.5 s does close it.
  popup->OnCloseBtn();
  h.StepSeconds(0.2);
  EXPECT_TRUE(UIPopup::IsPopupOn()) << "not closable while its bar fills";
  EXPECT_TRUE(rig.EventNames().empty());

  h.StepSeconds(0.5);
  popup->OnCloseBtn();
  h.StepSeconds(1);
  EXPECT_FALSE(UIPopup::IsPopupOn());
  if (c.upgradeStarts) {
    // An assertion that stops the test, since the next line reads event 0.
    ASSERT_EQ(rig.EventNames(), std::vector<std::string>{"tutorial_start"});
    EXPECT_EQ(rig.EventType(0), "Upgrade");
    EXPECT_TRUE(rig.controller->TutIsRunning());
  } else {
    EXPECT_TRUE(rig.EventNames().empty());
  }
  if (!c.withTutorials) {
    EXPECT_EQ(eng::FindObjectOfType<ropefall::TutorialController>(true), nullptr)
        << "closing made no tutorial controller of its own";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelupCloseTest, ::testing::ValuesIn(kClose), test::RowName());

}  // namespace
