/*
 * Launches volleys of flying icons at marked points and checks which currency signals come back,
 * when the icons leave and which point counts as the target. The fixture builds a small scene by
 * hand: executor, pools, an inactive spawner template, an inactive icon and an entry that knows
 * the Gold kind alone. A test places its points, calls a static spawn method and steps the harness
 * clock; the signal listeners write into Heard(), which is then compared as a whole. Heard() and
 * EmitClock::Times() are statics that outlive a test, so they must be emptied before use.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/types/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/core/Executors.h"
#include "foundation/pool/QelPoolers.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "ui/effects/DestinationPoint.h"
#include "ui/effects/ItemMoveSpawner.h"
#include "ui/effects/ItemMoveToDestinationSpawner.h"

namespace uitest {
namespace {

using ropefall::DestinationPoint;
using ropefall::DestinationType;
using ropefall::PlayerCurrencyType;

// What the counters heard, as "count Gold 10", "view Gold", "end Gold".
std::vector<std::string>& Heard() {
  // A function-local static, because the signal listeners capture nothing and need a place they
  // can reach without the fixture.
  static std::vector<std::string> heard;
  return heard;
}
std::string Name(PlayerCurrencyType c) {
  switch (c) {
    case PlayerCurrencyType::Gold:
      return "Gold";
    case PlayerCurrencyType::Gem:
      return "Gem";
    case PlayerCurrencyType::Token:
      return "Token";
    case PlayerCurrencyType::CardUpgrade:
      return "CardUpgrade";
    case PlayerCurrencyType::Exp:
      return "Exp";
    // Currencies not named above still leave an entry, so an unexpected signal makes the
    // comparison fail and does not vanish.
    default:
      return "Other";
  }
}

// Notes when each icon is handed out.
class EmitClock : public eng::Behaviour {
 public:
  static std::vector<double>& Times() {
    static std::vector<double> times;
    return times;
  }
  // Activation stands for the hand-out: the copies start from an inactive icon, so a volley of ten
  // should leave ten times here.
  void OnEnable() override { Times().push_back(eng::Time::TimeSinceStart()); }
};

class FlyTest : public ::testing::Test {
 protected:
  FlyTest() {
    Heard().clear();
    eng::GameObject::Create("Executors")->AddComponent<ropefall::Executors>();
    eng::GameObject::Create("QelPoolers")->AddComponent<ropefall::QelPoolers>();
    auto& c = ropefall::GameSignal::Currency();
    // The plus turns the lambda into a plain function pointer, which rules out captures; that is
    // why it writes to Heard() and not to a fixture member.
    c.OnUpdateCount.AddListener(+[](PlayerCurrencyType t, int n) {
      Heard().push_back("count " + Name(t) + " " + std::to_string(n));
    });
    c.OnUpdateView.AddListener(+[](PlayerCurrencyType t) { Heard().push_back("view " + Name(t)); });
    c.OnEndUpdateView.AddListener(
        +[](PlayerCurrencyType t) { Heard().push_back("end " + Name(t)); });

    eng::GameObject* spawnerTemplate = eng::GameObject::Create("Spawner");
    spawnerTemplate->SetActive(false);
    spawner = spawnerTemplate->AddComponent<ropefall::ItemMoveSpawner>();
    // Three icons 0.1 s apart leave at 0, 0.1 and 0.2 s. The expected lists in kShares repeat this
    // 3 as the count and as the number of view signals.
    spawner->spawnCount = 3;
    spawner->timeBwSpawnItem = 0.1f;
    spawner->timeMoveStep1 = 0.1f;
    spawner->timeDelayMove = 0;
    spawner->baseMoveSpeedPerUnit = 0.001f;  // 100 units in 0.1 s
    icon = eng::GameObject::Create("Coin");
    icon->SetActive(false);
    entry =
        eng::GameObject::Create("ItemMove")->AddComponent<ropefall::ItemMoveToDestinationSpawner>();
    // Both fields get the same template, so the timings above hold whichever of the two a launch
    // uses.
    entry->spawnerTemplate = spawner;
    entry->spawnerCountTemplate = spawner;
    entry->contentHolder = eng::GameObject::Create("Flying")->GetTransform();
    // Gold is the sole kind listed. AKindWithoutAnEntryFliesNothing depends on Gem staying out of
    // this list.
    entry->spawnItemInfos.push_back(
        {ropefall::SpawnItemType::Gold, icon, DestinationType::GoldPoint});
  }

  // Builds the point while its object is inactive and switches it on last. Points join and leave
  // the lookup as their object is switched on and off, so type and position have to be in place
  // before activation. Calling this twice for one kind makes the second point the latest.
  DestinationPoint* Point(const std::string& name, DestinationType type, eng::Vec3 at) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetActive(false);
    go->GetTransform()->SetPosition(at);
    auto* p = go->AddComponent<DestinationPoint>();
    p->pointType = type;
    go->SetActive(true);
    return p;
  }

  test::Harness h;
  ropefall::ItemMoveSpawner* spawner = nullptr;
  eng::GameObject* icon = nullptr;
  ropefall::ItemMoveToDestinationSpawner* entry = nullptr;
};

// Each kind of target signals its own counter; kinds with no counter signal none.
struct ShareCase {
  const char* name;
  DestinationType target;
  // The full sequence in order; an extra, missing or swapped signal fails the row.
  std::vector<std::string> heard;
};

// A counter hears the size of the volley first, then one view per icon, then one end: 1 + 3 + 1 =
// 5 entries for three icons. CoinPoint and GoldPoint share the Gold counter. The empty list in the
// last row demands silence, not merely the absence of Gold.
const ShareCase kShares[] = {
    {"GoldPointStepsGold",
     DestinationType::GoldPoint,
     {"count Gold 3", "view Gold", "view Gold", "view Gold", "end Gold"}},
    {"CoinPointStepsGold",
     DestinationType::CoinPoint,
     {"count Gold 3", "view Gold", "view Gold", "view Gold", "end Gold"}},
    {"GemPointStepsGems",
     DestinationType::GemPoint,
     {"count Gem 3", "view Gem", "view Gem", "view Gem", "end Gem"}},
    {"ExpPointStepsTheLevelBar",
     DestinationType::ExpPoint,
     {"count Exp 3", "view Exp", "view Exp", "view Exp", "end Exp"}},
    {"TokenPointStepsTokensNotGold",
     DestinationType::TokenPoint,
     {"count Token 3", "view Token", "view Token", "view Token", "end Token"}},
    {"CardPointStepsCardsNotGold",
     DestinationType::CardPoint,
     {"count CardUpgrade 3", "view CardUpgrade", "view CardUpgrade", "view CardUpgrade",
      "end CardUpgrade"}},
    {"AButtonStepsNothing", DestinationType::PlayBtn, {}},
};

class FlyShareTest : public FlyTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(FlyShareTest, EachArrivalTellsItsOwnCounter) {
  const ShareCase& c = GetParam();
  Point("Target", c.target, {100, 0, 0});
  // This overload takes the icon and the target directly, so the rows work for kinds that the
  // fixture's entry does not list.
  ropefall::ItemMoveToDestinationSpawner::SpawnItems(icon, c.target, {0, 0, 0});
  // Long enough for the last take-off at 0.2 s and its flight, so the end signal is in the list
  // too.
  h.StepSeconds(5);
  EXPECT_EQ(Heard(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlyShareTest, ::testing::ValuesIn(kShares), test::RowName());

// The lookup behaves like a stack per kind: the point enabled last wins, and switching it off
// brings the earlier one back. With both off there is no destination, and asking for index 3 gives
// 0, not an out-of-range value.
TEST_F(FlyTest, IconsFlyToThePointEnabledLastAndDisablingItSendsTheNextVolleyElsewhere) {
  DestinationPoint* first = Point("First", DestinationType::GoldPoint, {100, 0, 0});
  DestinationPoint* second = Point("Second", DestinationType::GoldPoint, {0, 100, 0});
  ASSERT_EQ(DestinationPoint::LastDestination(DestinationType::GoldPoint), second->GetTransform());
  second->GetGameObject()->SetActive(false);
  EXPECT_EQ(DestinationPoint::LastDestination(DestinationType::GoldPoint), first->GetTransform());
  first->GetGameObject()->SetActive(false);
  EXPECT_FALSE(DestinationPoint::HasDestination(DestinationType::GoldPoint));
  EXPECT_EQ(DestinationPoint::IndexDestination(DestinationType::GoldPoint, 3), 0);
}

TEST_F(FlyTest, AVolleyOfTenLeavesOverNineTenthsAndItsSpawnerReturnsFourSecondsAfterTheStart) {
  spawner->spawnCount = 10;
  // Added to the icon before the launch, since the test counts on the copies carrying the clock
  // with them.
  icon->AddComponent<EmitClock>();
  EmitClock::Times().clear();
  Point("Target", DestinationType::GoldPoint, {100, 0, 0});
  const double start = eng::Time::TimeSinceStart();
  ropefall::ItemMoveToDestinationSpawner::SpawnItems(ropefall::SpawnItemType::Gold, {0, 0, 0});
  // The spawner working for this volley is the first child of the holder, so it can be fetched
  // only after the launch.
  eng::GameObject* flying = entry->contentHolder->GetChild(0)->GetGameObject();
  // Ends when the spawner is switched off. The frame limit stops the loop if that never happens,
  // and the elapsed time check then tells.
  for (int frame = 0; frame < 300 && flying->ActiveSelf(); ++frame) h.Step();
  const std::vector<double>& emitted = EmitClock::Times();
  ASSERT_EQ(emitted.size(), 10u);
  EXPECT_NEAR(emitted.front() - start, 0, 1e-6);
  // Ten icons have nine gaps between them: 9 x 0.1 s = 0.9 s. The tolerance allows for waits that
  // end on a frame and not exactly on time.
  EXPECT_NEAR(emitted.back() - start, 0.9, 0.02);
  EXPECT_NEAR(eng::Time::TimeSinceStart() - start, 4.0, 0.02);
}

TEST_F(FlyTest, SettingAnotherKindMovesThePoint) {
  DestinationPoint* p = Point("Node", DestinationType::CoinPoint, {0, 0, 0});
  EXPECT_EQ(p->SetDestinationPoint(DestinationType::FirstUpgradeTab),
            DestinationType::FirstUpgradeTab);
  // The old kind must be given up as well as the new one taken, or volleys for CoinPoint would
  // still find this node.
  EXPECT_FALSE(DestinationPoint::HasDestination(DestinationType::CoinPoint));
  EXPECT_TRUE(DestinationPoint::HasDestination(DestinationType::FirstUpgradeTab));
}

TEST_F(FlyTest, ACountedVolleyTellsNobodyAndFliesWhileThePauseHoldsItsWaits) {
  eng::GameObject* generic = eng::GameObject::Create("Generic");
  generic->SetActive(false);
  entry->setModelItemMove = generic->AddComponent<ropefall::SetModelItemMove>();
  Point("Tab", DestinationType::UpgradeTreeTab, {100, 0, 0});
  // Set before the launch so that the whole volley runs under the pause. The icon's flight goes on
  // regardless, while the spawner's waits stand still.
  eng::Time::SetTimeScale(0);
  ropefall::ItemMoveToDestinationSpawner::SpawnCountItemsSetModel(
      "icons/gold", DestinationType::UpgradeTreeTab, 1, {0, 0, 0});
  eng::Transform* flying = entry->contentHolder->GetChild(0);
  h.StepSeconds(0.5);
  // The pool still lists the clone after its flight, so an inactive clone means that the icon was
  // handed out and has come back.
  const auto icons = ropefall::QelPoolers::Instance()->ClonesOf(generic);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_FALSE(icons[0]->ActiveSelf()) << "arrived while paused";
  EXPECT_TRUE(flying->GetGameObject()->ActiveSelf()) << "the spawner's waits are game time";
  EXPECT_TRUE(Heard().empty());
}

TEST_F(FlyTest, AKindWithoutAnEntryFliesNothing) {
  // The target exists, which leaves the missing Gem entry as the reason that nothing flies.
  Point("Target", DestinationType::GemPoint, {100, 0, 0});
  ropefall::ItemMoveToDestinationSpawner::SpawnItems(ropefall::SpawnItemType::Gem, {0, 0, 0});
  h.Step();
  EXPECT_EQ(entry->contentHolder->ChildCount(), 0);
}

}  // namespace
}  // namespace uitest
