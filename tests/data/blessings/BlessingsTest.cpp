/*
 * Takes blessings, timed stat boosts with a saved record each, through activation, expiry,
 * levelling and the purchase that keeps them going. Two measures of time matter: a run ends by a
 * stored time compared with the fake clock, while the visible countdown moves with stepped game
 * time. Tests that call Clock().Advance therefore reach the first without the second. Calling
 * PlayerInfoBoosterItem::Create again reads back what was stored rather than what is in memory.
 * Purchases are answered by a sandbox store that the fixture installs and takes out again.
 */
#include "data/blessings/SOBlessingData.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/blessings/SOBlessingItem.h"
#include "engine/core/Time.h"
#include "engine/platform/FakeClock.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "sdk/store/SandboxStore.h"
#include "sdk/store/Store.h"
#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::BoosterType;
using ropefall::LocalStorageUtils;
using ropefall::SOBlessingData;
using ropefall::SOBlessingItem;

// Counts the blessing signals.
struct Heard {
  int updates = 0;
  std::vector<SOBlessingItem*> actives;
  void OnUpdate(SOBlessingItem*) { ++updates; }
  void OnActive(SOBlessingItem* item) { actives.push_back(item); }
};

// Three blessings of 10 seconds that need three activations for a level. The harness is declared
// before the scene because the scene is built from it; members are destroyed in reverse order, so
// the scene goes first.
class Blessings : public ::testing::Test {
 protected:
  Blessings() : scene(h) {
    h.SetDt(0.25f);
    data = scene.Add(std::make_shared<SOBlessingData>());
    data->productPack.productId = "blessing_pack";
    attack = Add(BoosterType::Attack, ropefall::CharacterStatType::Atk, 10);
    health = Add(BoosterType::Heath, ropefall::CharacterStatType::Hp, 10);
    gold = Add(BoosterType::Golds, ropefall::CharacterStatType::Gold, 10);
    SOBlessingItem::OnActiveBlessing().AddListener(&heard, &Heard::OnActive);
    auto store = std::make_unique<sdk::SandboxStore>();
    // The raw pointer is taken before the move, which leaves the local pointer empty.
    this->store = store.get();
    sdk::Store::Install(std::move(store));
  }
  ~Blessings() override { sdk::Store::Install(nullptr); }

  SOBlessingItem* Add(BoosterType type, ropefall::CharacterStatType stat, float duration) {
    auto item = std::make_shared<SOBlessingItem>();
    item->boosterType = type;
    item->currStatBuff = stat;
    item->durationEffectUse = duration;
    item->baseBlessing = 0.1f;
    item->rateBlessing = 0.05f;
    item->expNeedUpgrade = 3;
    data->soBlessingItems.push_back(test::RefTo(item));
    return item.get();
  }
  // Lets the clock pass a run's end, and the record notice it.
  void EndRun(SOBlessingItem* item, double seconds) {
    h.Clock().Advance(seconds);
    // IsUsing is called for its side effect: once the end has passed, it clears the isUsing flag
    // and stores the record. Advancing the clock alone would leave the flag set.
    item->PlayerBoosterItemInfo().IsUsing();
  }

  test::Harness h;
  test::GameDataScene scene;
  SOBlessingData* data = nullptr;
  SOBlessingItem *attack = nullptr, *health = nullptr, *gold = nullptr;
  sdk::SandboxStore* store = nullptr;
  Heard heard;
};

// The first access creates the record and writes it, with duration and needed experience taken
// from the item. The key ends in the enumerator's name as spelled, Heath, so a respelled
// enumerator would look for saved records under another key.
TEST_F(Blessings, ANewRecordIsStoredAtOnceUnderItsTypesName) {
  const ropefall::PlayerInfoBoosterItem& record = health->PlayerBoosterItemInfo();
  EXPECT_EQ(record.currentLevel, 0);
  EXPECT_TRUE(record.isFreeFirstUse);
  EXPECT_FALSE(record.isUsing);
  EXPECT_EQ(
      LocalStorageUtils::GetString("booster_item_key_Heath"),
      "{\"boosterType\":1,\"currentLevel\":0,\"currentExp\":0,\"durationBlessing\":10.0,"
      "\"isUsing\":false,\"expNeedUpgrade\":3,\"timeToEndBlessing\":0,\"isFreeFirstUse\":true}");
}

// Each run must end before the next activation, or that one would not count. The third brings the
// experience to the needed 3, which becomes level 1 with experience 0, and the buff is 0.1 + 1 x
// 0.05 = 0.15.
TEST_F(Blessings, EveryThirdActivationGainsALevel) {
  for (int i = 0; i < 3; ++i) {
    attack->ActiveBlessing();
    EXPECT_TRUE(attack->PlayerBoosterItemInfo().isUsing);
    EndRun(attack, 11);
  }
  const ropefall::PlayerInfoBoosterItem back =
      ropefall::PlayerInfoBoosterItem::Create(3, BoosterType::Attack, 10);
  EXPECT_EQ(back.currentLevel, 1);
  EXPECT_EQ(back.currentExp, 0);
  EXPECT_FLOAT_EQ(attack->GetBuff(), 0.15f);
}

TEST_F(Blessings, AnActivationWhileRunningCountsNothingButStillSignals) {
  attack->OnUpdateBlessing.AddListener(&heard, &Heard::OnUpdate);
  attack->ActiveBlessing();
  const int64_t end = attack->PlayerBoosterItemInfo().timeToEndBlessing;
  attack->ActiveBlessing();
  EXPECT_EQ(attack->PlayerBoosterItemInfo().currentExp, 1);
  // The end must stay put, or repeated activations would stretch a run.
  EXPECT_EQ(attack->PlayerBoosterItemInfo().timeToEndBlessing, end);
  EXPECT_EQ(heard.updates, 2);
  EXPECT_EQ(heard.actives.size(), 2u);
}

TEST_F(Blessings, TheRunEndsByTheStoredTimeWhateverTheCountdownShows) {
  attack->ActiveBlessing();
  // The clock moves but no frame is stepped, so the countdown cannot be what ends this run.
  h.Clock().Advance(9);
  attack->PlayerBoosterItemInfo().CheckUsing();
  EXPECT_TRUE(attack->PlayerBoosterItemInfo().isUsing);
  h.Clock().Advance(2);  // one second past the end
  EXPECT_FALSE(attack->PlayerBoosterItemInfo().IsUsing());
  EXPECT_FALSE(ropefall::PlayerInfoBoosterItem::Create(3, BoosterType::Attack, 10).isUsing);
  EXPECT_FALSE(attack->IsUsing());
}

// The end is stored as a point in time, so going back an hour leaves 3600 + 10 seconds to run.
TEST_F(Blessings, SettingTheClockBackMovesARunsEnd) {
  attack->ActiveBlessing();
  h.Clock().Advance(-3600);
  EXPECT_EQ(attack->PlayerBoosterItemInfo().GetRemainingTimeInSeconds(), 3610);
  EXPECT_EQ(attack->TimeToEnd(), 3610);
}

struct TimeTextCase {
  const char* name;
  float seconds;
  const char* text;
};
class CountdownText : public Blessings, public ::testing::WithParamInterface<TimeTextCase> {};

TEST_P(CountdownText, ShowsSecondsUpToAMinuteThenMinutesAndSeconds) {
  attack->durationEffectUse = GetParam().seconds;
  attack->ActiveBlessing();
  EXPECT_EQ(attack->TimeRemaining(), GetParam().text);
}

// Sixty itself still shows as seconds; 125 splits into 2 x 60 + 5.
INSTANTIATE_TEST_SUITE_P(Table, CountdownText,
                         ::testing::Values(TimeTextCase{"SixtySeconds", 60, "60 s"},
                                           TimeTextCase{"SixtyOneSeconds", 61, "1m1s"},
                                           TimeTextCase{"TwoMinutesFive", 125, "2m5s"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Blessings, TheCountdownFollowsGameTimeAndEndsTheRun) {
  attack->OnUpdateBlessing.AddListener(&heard, &Heard::OnUpdate);
  attack->ActiveBlessing();  // 10 s
  // Activation signals too, so its counts are cleared here. The object keeps its address, and the
  // listeners stay attached.
  heard = {};
  h.StepSeconds(3.1);
  EXPECT_EQ(attack->RemainingTime(), 7);
  EXPECT_EQ(heard.updates, 3);
  // Paused: the countdown stands still, the stored end does not move.
  eng::Time::SetTimeScale(0);
  h.StepSeconds(5);
  EXPECT_EQ(attack->RemainingTime(), 7);
  eng::Time::SetTimeScale(1);
  h.StepSeconds(8.2);  // seven more seconds, then one last
  EXPECT_EQ(attack->RemainingTime(), 0);
  EXPECT_FALSE(attack->CountdownRunning());
  EXPECT_FALSE(attack->PlayerBoosterItemInfo().isUsing);
  ASSERT_EQ(heard.actives.size(), 1u);  // the end, without the pack
  EXPECT_EQ(heard.actives[0], attack);
}

TEST_F(Blessings, ThePackActivatesIdleBlessingsThenMarksItselfBought) {
  store->Initialize({"blessing_pack"});
  health->ActiveBlessing();  // already running
  const int64_t healthEnd = health->PlayerBoosterItemInfo().timeToEndBlessing;
  heard.actives.clear();
  int completes = 0, successes = 0;
  data->BuyIAPProductID(
      data->productPack.productId, [&] { ++completes; }, [&] { ++successes; });
  EXPECT_EQ(successes, 0);  // never inside the call
  h.Step();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(SOBlessingData::IsBought());
  EXPECT_EQ(attack->PlayerBoosterItemInfo().currentExp, 1);
  EXPECT_EQ(gold->PlayerBoosterItemInfo().currentExp, 1);
  EXPECT_EQ(health->PlayerBoosterItemInfo().currentExp, 1);  // running: untouched
  EXPECT_EQ(health->PlayerBoosterItemInfo().timeToEndBlessing, healthEnd);
  // Three signals for two activations: the running blessing signals as well, though its record is
  // left alone.
  EXPECT_EQ(heard.actives.size(), 3u);
  // Bought: every blessing counts as running, own run or not.
  EndRun(attack, 20);
  EXPECT_TRUE(attack->IsUsing());
  EXPECT_TRUE(data->IsCannotActiveBuff());  // the red dot looks at own runs only
}

TEST_F(Blessings, ARefusedOrUnansweredPurchaseChangesNothing) {
  store->Initialize({"blessing_pack"});
  store->QueueOutcome(sdk::SandboxStore::Outcome::Failed);
  int successes = 0;
  data->BuyIAPProductID("blessing_pack", nullptr, [&] { ++successes; });
  h.Step(3);
  // This replaces the store that the fixture's pointer refers to, so that pointer must not be used
  // from here on.
  sdk::Store::Install(std::make_unique<sdk::SandboxStore>());  // not initialised: silent
  data->BuyIAPProductID("blessing_pack", nullptr, [&] { ++successes; });
  h.Step(3);
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(SOBlessingData::IsBought());
  EXPECT_FALSE(attack->PlayerBoosterItemInfo().isUsing);
}

TEST_F(Blessings, WithThePackEachRunRenewsItself) {
  // The flag is stored first, so that the start-up code finds the pack already bought.
  LocalStorageUtils::SetBoolean(SOBlessingData::Key, true);
  data->LoadStartGame();
  // Start-up gives the idle blessings a fresh end (not stored) and a countdown.
  EXPECT_EQ(attack->RemainingTime(), 10);
  EXPECT_TRUE(attack->CountdownRunning());
  EXPECT_FALSE(attack->PlayerBoosterItemInfo().isUsing);
  EXPECT_EQ(ropefall::PlayerInfoBoosterItem::Create(3, BoosterType::Attack, 10).timeToEndBlessing,
            0);
  // Ten seconds bring the countdown to zero and one more ends it, so the renewal falls at about 11
  // seconds, and 11.5 stops well before the next one.
  h.StepSeconds(11.5);
  // The countdown's end activated it: a counted run, and a new countdown.
  EXPECT_EQ(attack->PlayerBoosterItemInfo().currentExp, 1);
  EXPECT_TRUE(attack->PlayerBoosterItemInfo().isUsing);
  EXPECT_TRUE(attack->CountdownRunning());
}

// IsCannotActiveBuff is true while at least one blessing is idle; IsCanActiveBuff turns true once
// all three run.
TEST_F(Blessings, TheRedDotLooksForTheFirstIdleBlessing) {
  EXPECT_TRUE(data->IsCannotActiveBuff());
  EXPECT_FALSE(data->IsCanActiveBuff());
  attack->ActiveBlessing();
  health->ActiveBlessing();
  EXPECT_TRUE(data->IsCannotActiveBuff());  // gold is idle
  gold->ActiveBlessing();
  EXPECT_FALSE(data->IsCannotActiveBuff());
  EXPECT_TRUE(data->IsCanActiveBuff());
  EXPECT_EQ(data->Gold(), gold);
  EXPECT_EQ(data->ProductIds(), std::vector<std::string>{"blessing_pack"});
  attack->PlayerBoosterItemInfo().SetIsFirstTimeFree(false);
  EXPECT_FALSE(attack->isFreeFirstUse());
}

// This blessing is in no list, and its one owner here lets go while the countdown is pending.
// Eight seconds cover the 5 second duration and the closing second, so a countdown that went on
// would reach its end.
TEST_F(Blessings, ACountdownOutlivingItsBlessingStopsQuietly) {
  auto lone = std::make_shared<SOBlessingItem>();
  lone->boosterType = BoosterType::Attack;
  lone->durationEffectUse = 5;
  lone->expNeedUpgrade = 2;
  lone->ActiveBlessing();
  ASSERT_TRUE(lone->CountdownRunning());
  lone.reset();
  h.StepSeconds(8);  // under ASan a touch of the freed blessing would show
  SUCCEED();
}

}  // namespace
