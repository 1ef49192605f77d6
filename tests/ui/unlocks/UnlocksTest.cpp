/*
 * Checks what opens for a player and how the scene shows it. The unlock rule and the buying of
 * stat nodes are tested as tables of plain values, with no scene at all. The scene tests build the
 * objects by hand, fill in the component fields, and then drive them with frames, a click and
 * signals, reading the result from the active state of a lock or a dot. Player progress is set
 * straight on PlayerModel, so a signal or a frame has to follow before the components react.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/player/PlayerModel.h"
#include "data/player/PlayerStatUpgradeTreeInfo.h"
#include "data/profile/SOPersonalData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "foundation/core/Executors.h"
#include "foundation/pool/QelPoolers.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/UiCanvas.h"
#include "ui/overlays/Toast.h"
#include "ui/unlocks/FeatureUnlockItem.h"
#include "ui/unlocks/NotifyHandler.h"

namespace uitest {
namespace {

using ropefall::FeatureUnlockByType;
using ropefall::FeatureUnlockInfo;

struct UnlockCase {
  const char* name;
  FeatureUnlockByType kind;
  int amount;
  int chapters;  // finished
  int level;     // 0-based
  bool unlocked;
  const char* text;
};

// The argument that should not matter is often set high, so a rule reading the wrong one fails:
// the locked chapter row has level 9, the locked level row has 9 chapters. Levels come in 0-based
// and the text counts from 1, so "Level 5" stays shut at 3 and opens at 4. The text is the same
// whether the feature is locked or open.
const UnlockCase kUnlocks[] = {
    {"ChapterTwoLockedAtOne", FeatureUnlockByType::ByChapter, 2, 1, 9, false,
     "Unlock after passing Chapter 2"},
    {"ChapterTwoOpenAtTwo", FeatureUnlockByType::ByChapter, 2, 2, 0, true,
     "Unlock after passing Chapter 2"},
    {"LevelFiveLockedAtThree", FeatureUnlockByType::ByPlayerLevel, 5, 9, 3, false,
     "Unlock Level 5!"},
    {"LevelFiveOpenAtZeroBasedFour", FeatureUnlockByType::ByPlayerLevel, 5, 0, 4, true,
     "Unlock Level 5!"},
    {"PlayCountNeverOpens", FeatureUnlockByType::ByPlayCount, 0, 99, 99, false,
     "Fight more battles to unlock this!"},
    {"ComingNeverOpens", FeatureUnlockByType::Coming, 0, 99, 99, false, "COMING SOON!"},
};

class UnlockRuleTest : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockRuleTest, ChapterLevelAndPlayCountDecide) {
  const UnlockCase& c = GetParam();
  const FeatureUnlockInfo info{c.kind, c.amount};
  EXPECT_EQ(info.IsUnlocked(c.chapters, c.level), c.unlocked);
  EXPECT_EQ(info.LockDescription(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockRuleTest, ::testing::ValuesIn(kUnlocks), test::RowName());

class UnlockSceneTest : public ::testing::Test {
 protected:
  UnlockSceneTest() {
    eng::GameObject::Create("Executors")->AddComponent<ropefall::Executors>();
    eng::GameObject::Create("QelPoolers")->AddComponent<ropefall::QelPoolers>();
    profile = scene.Add(std::make_shared<ropefall::SOPersonalData>());
  }

  // Declaration order matters: scene is built from h, so h has to come first, and both exist
  // before the constructor body adds the profile.
  test::Harness h;
  test::GameDataScene scene{h};
  test::UiCanvas ui;
  ropefall::SOPersonalData* profile = nullptr;
};

TEST_F(UnlockSceneTest, ALockedButtonExplainsItselfAndTheLockGoesWhenTheChapterIsPassed) {
  eng::GameObject* toastTemplate = ui.Box("ToastTemplate", {600, 100});
  toastTemplate->SetActive(false);
  auto* item = toastTemplate->AddComponent<ropefall::ToastItem>();
  item->group = toastTemplate->AddComponent<eng::CanvasGroup>();
  item->rectTrs = toastTemplate->GetComponent<eng::RectTransform>();
  item->toastTxt =
      eng::GameObject::Create("Text", toastTemplate->GetTransform())->AddComponent<eng::Text>();
  auto* toast = eng::GameObject::Create("Toast")->AddComponent<ropefall::Toast>();
  toast->toastTemplate = item;
  toast->contentHolder = ui.Root()->GetTransform();

  eng::GameObject* feature = ui.Box("Quests", {200, 200});
  // Switched off while the component is added and its fields are set, so that it first becomes
  // active with its type, lock and button in place.
  feature->SetActive(false);
  eng::GameObject* lock = ui.Box("Lock", {200, 200}, {}, feature);
  lock->AddComponent<eng::Button>();
  auto* unlock = feature->AddComponent<ropefall::FeatureUnlockItem>();
  unlock->type = {FeatureUnlockByType::ByChapter, 2};
  unlock->lockGo = lock;
  unlock->lockFeatureBtn = lock->GetComponent<eng::Button>();
  feature->SetActive(true);
  h.Step();
  EXPECT_TRUE(lock->ActiveSelf());

  ASSERT_TRUE(h.Click("Canvas/Quests/Lock"));
  // Stops the test here if no toast came up, because back() on an empty container is undefined.
  ASSERT_FALSE(ropefall::ToastItem::Instances().empty());
  EXPECT_EQ(ropefall::ToastItem::Instances().back()->toastTxt->GetText(),
            "Unlock after passing Chapter 2");

  // Two finished chapters meet the ByChapter amount of 2. The dispatch then makes the item check
  // again, and the lock is expected to be gone before the call returns, with no frame in between.
  ropefall::PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = 2;
  ropefall::GameSignal::UI().OnCheckUnlockFeature.Dispatch();
  EXPECT_FALSE(lock->ActiveSelf());
  // The component's own removal is given two frames, after which the feature object must still be
  // there and active.
  h.Step(2);
  EXPECT_EQ(feature->GetComponent<ropefall::FeatureUnlockItem>(), nullptr) << "removed itself";
  EXPECT_TRUE(feature->ActiveSelf());
}

TEST_F(UnlockSceneTest, TheUpgradeDotShowsTheFrameAfterGoldReachesFiftyAndGoesAfterTheThirdNode) {
  eng::GameObject* dot = eng::GameObject::Create("Dot");
  eng::GameObject* button = eng::GameObject::Create("UpgradeTab");
  button->SetActive(false);
  auto* handler = button->AddComponent<ropefall::NotifyHandler>();
  handler->handles = {ropefall::HandleNotifyType::Upgrade};
  handler->notifyGo = dot;
  button->SetActive(true);
  EXPECT_FALSE(dot->ActiveSelf());

  // 50 is exactly the price of the first node at level 0. The check after a gold change is put off
  // to the next frame, unlike a dispatch of Notify, which acts at once.
  ropefall::PlayerModel::PlayerGold().SetValue(50);
  EXPECT_FALSE(dot->ActiveSelf()) << "not in the frame of the change";
  h.Step();
  EXPECT_TRUE(dot->ActiveSelf());

  auto& nodes = ropefall::PlayerModel::PlayerStatUpgradeInfo().currentNodeIsCollected;
  // With 2 nodes bought a third is still allowed at level 0 and 50 gold still pays for it; with 3
  // the cap is reached and the gold no longer matters.
  nodes.SetValue(2);
  ropefall::NotifyHandler::Notify().Dispatch();
  EXPECT_TRUE(dot->ActiveSelf());
  nodes.SetValue(3);
  ropefall::NotifyHandler::Notify().Dispatch();
  EXPECT_FALSE(dot->ActiveSelf()) << "three nodes are all a level-0 player may buy";
}

TEST_F(UnlockSceneTest, ADotWithNoConditionsNeverShows) {
  eng::GameObject* dot = eng::GameObject::Create("Dot");
  auto* handler = eng::GameObject::Create("Button")->AddComponent<ropefall::NotifyHandler>();
  handler->notifyGo = dot;
  // The object is active from the start here and notifyGo is set after the component was added, so
  // the check is called by hand to hide the dot.
  handler->CheckAndShow();
  ropefall::PlayerModel::PlayerGold().SetValue(1e6f);
  h.Step(2);
  EXPECT_FALSE(dot->ActiveSelf());
}

struct NodeCase {
  const char* name;
  int nodes, level;
  float gold;
  bool can;
};

// The first row of nodes costs 50, so 49.9 falls short. The fourth node, with 3 already bought,
// costs a hair over 60, so 60 fails and 61 passes. Each level allows three more nodes: at level 1
// the cap is 6, and a million gold cannot buy a seventh.
const NodeCase kNodes[] = {
    {"FirstNodeAtFifty", 0, 0, 50, true},
    {"FirstNodeShortOfGold", 0, 0, 49.9f, false},
    {"SecondRowShortAtFiftyNine", 3, 1, 59, false},
    {"SecondRowPriceIsAFloatJustAboveSixty", 3, 1, 60, false},
    {"SecondRowAtSixtyOne", 3, 1, 61, true},
    {"LevelCapsTheNodes", 6, 1, 1e6f, false},
};

class StatNodeTest : public ::testing::TestWithParam<NodeCase> {};

TEST_P(StatNodeTest, NodesAreCappedByLevelAndPricedByRow) {
  const NodeCase& c = GetParam();
  EXPECT_EQ(ropefall::NotifyHandler::CanBuyStatNode(c.nodes, c.level, c.gold), c.can);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatNodeTest, ::testing::ValuesIn(kNodes), test::RowName());

}  // namespace
}  // namespace uitest
