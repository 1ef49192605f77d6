/*
 * Checks how tutorials are saved, started, led step by step and finished. The saved-state tests
 * set a TutorialData directly against the integers in LocalStorageUtils. The other tests build a
 * controller through TutorialRig: saved integers and player data go in before Build, because the
 * controller may start a tutorial during that call, while targets may also register later. From
 * there a test moves time with the harness, clicks canvas objects by path, and reads the result
 * from the spotlight, the hand, the recorded events and the stored integer.
 */
#include "progression/tutorial/TutorialController.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "data/player/PlayerStatUpgradeTreeInfo.h"
#include "data/profile/SOPersonalData.h"
#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "progression/chests/ChestShopData.h"
#include "progression/focus/FocusItem.h"
#include "progression/focus/TutorialArrow.h"
#include "progression/tutorial/TutorialData.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/TutorialRig.h"

namespace progressiontest {
namespace {

using ropefall::DestinationType;
using ropefall::LocalStorageUtils;
using ropefall::PlayerModel;
using ropefall::TutorialController;
using ropefall::TutorialData;
using ropefall::TutorialType;

// --- the saved state --------------------------------------------------------------------------

struct SavedCase {
  // Has to be unique and alphanumeric within the table, as googletest requires of parameter names.
  const char* name;
  TutorialType type;
  const char* key;
  int stored;  // -1: nothing stored
  bool done;
};

// Only a stored 1 means done. A missing value, 0 and 2 all read as not done, so the rule is
// equality with 1 and not "anything but zero".
const SavedCase kSaved[] = {
    {"FirstGameMissingIsNotDone", TutorialType::FirstGame, "Tut_FirstGame", -1, false},
    {"FirstGameOneIsDone", TutorialType::FirstGame, "Tut_FirstGame", 1, true},
    {"UpgradeZeroIsNotDone", TutorialType::Upgrade, "Tut_Upgrade", 0, false},
    {"UpgradeOneIsDone", TutorialType::Upgrade, "Tut_Upgrade", 1, true},
    {"HeroUpgradeTwoIsNotDone", TutorialType::HeroUpgrade, "Tut_HeroUpgrade", 2, false},
    {"EquipmentOneIsDone", TutorialType::Equipment, "Tut_Equipment", 1, true},
};

class TutorialSavedStateTest : public ::testing::TestWithParam<SavedCase> {
 protected:
  test::Harness h;
};

TEST_P(TutorialSavedStateTest, OneIntegerPerTutorialUnderItsTypeName) {
  const SavedCase& c = GetParam();
  // Written before the first IsComplete call, which caches what it reads. A negative value leaves
  // the key absent, so a missing entry and a stored 0 are separate cases.
  if (c.stored >= 0) LocalStorageUtils::SetInt(c.key, c.stored);
  TutorialData data;
  data.tutorialType = c.type;
  EXPECT_EQ(data.Key(), c.key);
  EXPECT_EQ(data.IsComplete(), c.done);
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialSavedStateTest, ::testing::ValuesIn(kSaved),
                         test::RowName());

TEST(TutorialSavedState, DoneIsReadOnceThenCachedAndUnCompleteResetsStepsAndStore) {
  test::Harness h;
  TutorialData data;
  data.tutorialType = TutorialType::Upgrade;
  // Two steps, so that UnComplete has step flags to clear as well as the saved integer.
  data.stepInfos.resize(2);
  EXPECT_FALSE(data.IsComplete());
  // Cached: a later change of the store is not seen.
  LocalStorageUtils::SetInt("Tut_Upgrade", 1);
  EXPECT_FALSE(data.IsComplete());
  // SetComplete has to refresh the cached answer too, which was still false just before although
  // the store held 1.
  data.SetComplete();
  EXPECT_TRUE(data.IsComplete());
  EXPECT_EQ(LocalStorageUtils::GetInt("Tut_Upgrade", -1), 1);
  data.stepInfos[0].MarkComplete();
  data.UnComplete();
  EXPECT_FALSE(data.stepInfos[0].Complete());
  // The fallback is -1, so reading 0 shows that UnComplete writes a zero and does not just drop
  // the key.
  EXPECT_EQ(LocalStorageUtils::GetInt("Tut_Upgrade", -1), 0);
  EXPECT_FALSE(data.IsComplete());
}

// --- the controller in the tutorial layer of content/ ------------------------------------------

TEST(TutorialLayer, OnlyTheFirstVisitsTutorialRunsUntilTheOtherScreensExist) {
  test::Harness h;
  test::TutorialRig rig(h);
  rig.Build();
  EXPECT_NE(rig.controller->Tutorial(TutorialType::FirstGame), nullptr);
  // Build without an argument leaves these three out. CheckTutorial must cope with a type that has
  // no tutorial and answer true for it.
  for (TutorialType later :
       {TutorialType::Upgrade, TutorialType::HeroUpgrade, TutorialType::Equipment}) {
    EXPECT_EQ(rig.controller->Tutorial(later), nullptr);
    EXPECT_TRUE(rig.controller->CheckTutorial(later)) << "a missing tutorial counts as done";
  }
}

class TutorialControllerTest : public ::testing::Test {
 protected:
  bool Running() const { return rig.controller->TutIsRunning(); }
  bool Spotlit() const { return rig.focus->GetGameObject()->ActiveSelf(); }
  bool HandShown() const { return rig.hand->GetGameObject()->ActiveSelf(); }
  // Where the spotlight's hole sits, in the holder's anchored space.
  eng::Vec2 HoleAt() const { return rig.focus->FocusTrs()->AnchoredPosition(); }

  // Declared before the rig, which is constructed from it: members are built in declaration order
  // and destroyed in reverse, so the harness outlives the rig.
  test::Harness h;
  test::TutorialRig rig{h};
};

TEST_F(TutorialControllerTest, AFreshPlayerIsLedToTheFightButtonOnceAndItIsSavedAsDone) {
  // Registered before Build, so the first step finds its target as soon as its delay is over.
  rig.Target("Play", DestinationType::PlayBtn, {300, 140}, {0, -400});
  rig.Build();
  EXPECT_TRUE(Running());
  EXPECT_EQ(rig.EventNames(), std::vector<std::string>{"tutorial_start"});
  EXPECT_EQ(rig.EventType(0), "FirstGame");
  // 0.05 s is short of the 0.1 s delay. The next 0.1 s brings the total to 0.15 s, and the
  // spotlight is then on.
  h.StepSeconds(0.05);
  EXPECT_FALSE(Spotlit()) << "nothing before 0.1 s";
  h.StepSeconds(0.1);
  ASSERT_TRUE(Spotlit());
  ASSERT_TRUE(HandShown());
  EXPECT_NEAR(HoleAt().y, -400, 0.5f);
  h.StepSeconds(0.5);  // the hole has closed in on the button
  // The closed hole is 40 wider than the 300 wide button.
  EXPECT_NEAR(rig.focus->FocusTrs()->SizeDelta().x, 340, 0.5f);

  // The click on the target itself ends the step. Spotlight and hand go at once, but the tutorial
  // counts as running for another 0.35 s, which the 0.4 s below outlasts.
  ASSERT_TRUE(h.Click("Canvas/Play"));
  EXPECT_FALSE(Spotlit());
  EXPECT_FALSE(HandShown());
  EXPECT_TRUE(Running()) << "0.35 s after the last step";
  h.StepSeconds(0.4);
  EXPECT_FALSE(Running());
  EXPECT_EQ(LocalStorageUtils::GetInt("Tut_FirstGame", 0), 1);
  // The whole list is compared, so a second start or a second completion would fail here too.
  EXPECT_EQ(rig.EventNames(), (std::vector<std::string>{"tutorial_start", "tutorial_complete"}));
  EXPECT_EQ(rig.EventType(1), "FirstGame");
}

TEST_F(TutorialControllerTest, ATapOutsideTheHoleIsTakenByTheDarkPanels) {
  eng::GameObject* play = rig.Target("Play", DestinationType::PlayBtn, {300, 140}, {0, -400});
  rig.Target("Shop", DestinationType::ShopTab, {300, 140}, {0, 400});
  int playClicks = 0;
  // Counts the taps that reach the button itself, apart from what the controller does with the
  // same tap.
  play->GetComponent<eng::Button>()->OnClick().AddListener([&] { ++playClicks; });
  rig.Build();
  // Long enough for the 0.1 s delay and for the hole to close in, so the taps below meet the final
  // layout.
  h.StepSeconds(0.7);
  ASSERT_TRUE(Spotlit());
  // Shop lies at y 400 and the hole at y -400, so this tap must leave the step as it was.
  ASSERT_TRUE(h.Click("Canvas/Shop"));
  EXPECT_TRUE(Spotlit());
  ASSERT_TRUE(h.Click("Canvas/Play"));
  EXPECT_EQ(playClicks, 1) << "the button under the hole still takes its own tap";
  EXPECT_FALSE(Spotlit());
}

TEST_F(TutorialControllerTest, ADoneTutorialAndAPlayerWithAChapterClearedSeeNothing) {
  struct Case {
    const char* name;
    int savedDone;
    int maxChapter;
  };
  // Each row gives only one reason not to start: a saved 1 with no chapter cleared, or one cleared
  // chapter with a saved 0.
  for (const Case& c : {Case{"SavedDone", 1, 0}, Case{"ChapterCleared", 0, 1}}) {
    SCOPED_TRACE(c.name);
    test::Harness local;
    test::TutorialRig other(local);
    // Both values are set in each row, so nothing carries over from the row before, and both
    // precede Build, which would otherwise start the tutorial at once.
    LocalStorageUtils::SetInt("Tut_FirstGame", c.savedDone);
    PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = c.maxChapter;
    other.Target("Play", DestinationType::PlayBtn);
    other.Build();
    // Well past the 0.1 s delay, so a late start would show as well.
    local.StepSeconds(1);
    EXPECT_FALSE(other.controller->TutIsRunning());
    EXPECT_FALSE(other.focus->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(other.EventNames().empty());
  }
}

TEST_F(TutorialControllerTest, AStepWaitsForItsTargetToRegister) {
  rig.Build();
  // Without a PlayBtn target the tutorial runs but shows nothing, however long the delay has been
  // over.
  h.StepSeconds(1);
  EXPECT_TRUE(Running());
  EXPECT_FALSE(Spotlit());
  rig.Target("Play", DestinationType::PlayBtn);
  // Two frames after the target registers are enough; the step does not have to be started again.
  h.Step(2);
  EXPECT_TRUE(Spotlit());
}

// --- after a battle ----------------------------------------------------------------------------

struct AfterBattleCase {
  const char* name;
  int level;  // profile level, from 0
  float gold;
  int maxChapter;  // chapters cleared
  bool upgradeDone;
  // Decides only whether the player has tokens and cards; the hero is present and unlocked in each
  // case.
  bool heroUpgradable;
  TutorialType expected;  // None: nothing starts
  int chestUnlock = 3;    // the chest section's chapter; -1: no chest data
};

// Upgrade needs profile level 1 and 50 gold, so 49 starts nothing. HeroUpgrade needs Upgrade saved
// as done, two chapters and an affordable hero; its row keeps 50 gold, so only the saved flag
// moves the choice on from Upgrade. Equipment needs as many chapters as the chest data says: 3 of
// 3 and 1 of 1 start it, 4 of 5 does not. The rows for the other tutorials clear at most two
// chapters against the default of 3, so Equipment cannot step in there.
const AfterBattleCase kAfterBattle[] = {
    {"LevelOneWithGoldForTheNextNodeUpgrades", 1, 50, 1, false, false, TutorialType::Upgrade},
    {"LevelZeroNeverUpgrades", 0, 500, 1, false, false, TutorialType::None},
    {"TooLittleGoldDoesNotUpgrade", 1, 49, 1, false, false, TutorialType::None},
    {"UpgradeDoneTwoChaptersAndAHeroUpgradesTheHero", 1, 50, 2, true, true,
     TutorialType::HeroUpgrade},
    {"OneChapterIsTooFewForTheHero", 1, 0, 1, true, true, TutorialType::None},
    {"NoHeroToUpgrade", 1, 0, 2, true, false, TutorialType::None},
    {"TheChestShopOpensAtTheThirdChapter", 0, 0, 3, false, false, TutorialType::Equipment},
    {"TheChestShopOpensAtTheChapterItsDataSays", 0, 0, 1, false, false, TutorialType::Equipment, 1},
    {"BeforeTheChestShopsChapterNothing", 0, 0, 4, false, false, TutorialType::None, 5},
    {"WithoutChestDataNoEquipmentTutorial", 0, 0, 5, false, false, TutorialType::None, -1},
};

class TutorialAfterBattleTest : public ::testing::TestWithParam<AfterBattleCase> {
 protected:
  test::Harness h;
  test::TutorialRig rig{h};
};

TEST_P(TutorialAfterBattleTest, TheFirstUsableTutorialStartsTwoFramesAndAQuarterSecondLater) {
  const AfterBattleCase& c = GetParam();
  // Marks the first tutorial as done, so only the end of the battle can start one.
  LocalStorageUtils::SetInt("Tut_FirstGame", 1);
  if (c.upgradeDone) LocalStorageUtils::SetInt("Tut_Upgrade", 1);
  rig.profile->PlayerPersonal().currentLevel = c.level;
  PlayerModel::PlayerGold().SetValue(c.gold);
  PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = c.maxChapter;
  auto hero = test::MakeHero(0, 10, 100, 1);
  rig.scene.Add(test::MakeHeroData({hero}));
  hero->PlayerHeroInfo().isUnlock = true;
  const float plenty = c.heroUpgradable ? 1e6f : 0;
  PlayerModel::PlayerToken().SetValue(plenty);
  PlayerModel::PlayerCardUpgrade().SetValue(plenty);
  // A row with -1 puts no ChestShopData into the scene, which must rule out Equipment even with
  // five chapters cleared.
  if (c.chestUnlock >= 0) {
    auto chests = std::make_shared<ropefall::ChestShopData>();
    chests->levelUnlockChest = c.chestUnlock;
    rig.scene.Add(chests);
  }
  // Passing true brings in the later tutorials that a plain Build leaves out.
  rig.Build(true);

  ropefall::GameSignal::Battle().OnEndBattle.Dispatch();
  // The signal must not start anything in its own frame or the next one; the tutorial is running
  // only after the second step.
  h.Step(1);
  EXPECT_FALSE(rig.controller->TutIsRunning());
  h.Step(1);
  if (c.expected == TutorialType::None) {
    // Waits half a second more, so a start that merely came late would not pass for none.
    h.StepSeconds(0.5);
    EXPECT_FALSE(rig.controller->TutIsRunning());
    EXPECT_TRUE(rig.EventNames().empty());
    return;
  }
  EXPECT_TRUE(rig.controller->TutIsRunning());
  ASSERT_EQ(rig.EventNames(), std::vector<std::string>{"tutorial_start"});
  EXPECT_EQ(rig.EventType(0), eng::EnumName(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialAfterBattleTest, ::testing::ValuesIn(kAfterBattle),
                         test::RowName());

// --- steps by target ---------------------------------------------------------------------------

TEST_F(TutorialControllerTest, TheSilverChestStepWaitsUntilTheEquipmentRewardWasShown) {
  LocalStorageUtils::SetInt("Tut_FirstGame", 1);
  rig.Target("Shop", DestinationType::ShopTab, {200, 100}, {-300, -800});
  rig.Target("Chest", DestinationType::SliverChestBtn, {300, 300}, {0, 0});
  rig.Build(true);
  int chestPack = 0;
  // The signal takes an object and a member function, so the count sits behind a small struct and
  // not a lambda.
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&chestPack};
  ropefall::GameSignal::UI().OnGoToChestPack.AddListener(&counter, &Counter::On);
  rig.controller->StartTutorial(TutorialType::Equipment, 0);
  h.StepSeconds(0.6);
  // Clicking the shop tab ends the first step and sends OnGoToChestPack exactly once.
  ASSERT_TRUE(h.Click("Canvas/Shop"));
  EXPECT_EQ(chestPack, 1) << "the shop opens on its chests";
  // 0.2 s and 0.35 s, then the hole closes in for 0.4 s.
  h.StepSeconds(1.0);
  ASSERT_TRUE(Spotlit());
  ASSERT_TRUE(h.Click("Canvas/Chest"));
  h.StepSeconds(2);
  EXPECT_FALSE(Spotlit());
  EXPECT_FALSE(HandShown());
  // Still on the chest step: the equipment tab's step has not shown.
  EXPECT_TRUE(rig.controller->TutIsRunning());
  EXPECT_FALSE(ropefall::DestinationPoint::HasDestination(DestinationType::EquipTab));
  // With the target registered, the missing reward is the only thing left that can hold the step
  // back.
  rig.Target("Equip", DestinationType::EquipTab, {200, 100}, {300, -800});
  h.StepSeconds(1);
  EXPECT_FALSE(Spotlit()) << "the reward has not been shown yet";
  // Releases the waiting chest step; the equipment tab's step then shows within 0.45 s, with its
  // hole at that tab's x of 300.
  rig.controller->RollEquipmentDone();
  h.StepSeconds(0.45);
  EXPECT_TRUE(Spotlit());
  EXPECT_NEAR(HoleAt().x, 300, 0.5f);
  // The counter is a local, so it must leave the signal before it goes out of scope.
  ropefall::GameSignal::UI().OnGoToChestPack.RemoveListener(&counter, &Counter::On);
}

TEST_F(TutorialControllerTest, TheUpgradeTabStepPointsAtTheNewestOfItsTargets) {
  LocalStorageUtils::SetInt("Tut_FirstGame", 1);
  rig.Target("Tree", DestinationType::UpgradeTreeTab, {200, 100}, {0, -800});
  rig.Target("RowOne", DestinationType::FirstUpgradeTab, {200, 100}, {-200, 0});
  // Registered after RowOne under the same type, so the hole must land at 200, 300 and not at
  // -200, 0.
  rig.Target("RowTwo", DestinationType::FirstUpgradeTab, {200, 100}, {200, 300});
  rig.Build(true);
  rig.controller->StartTutorial(TutorialType::Upgrade, 0);
  h.StepSeconds(0.6);
  ASSERT_TRUE(h.Click("Canvas/Tree"));
  // Waits 0.35 s and 0.2 s, with 0.1 s to spare. The hole may still be closing in, so only its
  // position is checked and not its size.
  h.StepSeconds(0.35 + 0.2 + 0.1);
  ASSERT_TRUE(Spotlit());
  EXPECT_NEAR(HoleAt().x, 200, 0.5f);
  EXPECT_NEAR(HoleAt().y, 300, 0.5f);
  eng::Vec3 handAt = rig.hand->GetTransform()->Position();
  eng::Vec3 rowTwo = h.Find("Canvas/RowTwo")->GetTransform()->Position();
  EXPECT_NEAR(handAt.x, rowTwo.x, 0.01f);
  EXPECT_NEAR(handAt.y, rowTwo.y, 0.01f);
}

TEST_F(TutorialControllerTest, ANewTutorialStopsTheRunningOneWhichStaysNotDone) {
  // No PlayBtn target exists, so the first tutorial runs without a spotlight, and the one seen
  // later can only belong to Upgrade.
  rig.Target("Tree", DestinationType::UpgradeTreeTab);
  rig.Build(true);
  EXPECT_TRUE(Running());
  rig.controller->StartTutorial(TutorialType::Upgrade, 0);
  // Two starts and no completion: the replaced tutorial ends without an event of its own.
  EXPECT_EQ(rig.EventNames(), (std::vector<std::string>{"tutorial_start", "tutorial_start"}));
  EXPECT_EQ(rig.EventType(1), "Upgrade");
  h.StepSeconds(0.6);
  EXPECT_TRUE(Spotlit());
  EXPECT_EQ(LocalStorageUtils::GetInt("Tut_FirstGame", 0), 0);
}

}  // namespace
}  // namespace progressiontest
