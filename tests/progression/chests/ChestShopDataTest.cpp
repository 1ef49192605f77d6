/*
 * Checks the chest shop's keys, its free and ad opens, the chapter it shows from, and the record
 * that keeps them between runs. Changes go through ChestShopData to its one PlayerChestShopInfo,
 * and the tests read them back from that record, from the stored text or from a newly created
 * record. Create does the loading, the daily clearing and the repair of bad values, so the
 * ChestRecord tests store their text and set the session flag before calling it.
 */
#include "progression/chests/ChestShopData.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/player/PlayerModel.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "foundation/time/TimeUtils.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::ChestShopData;
using ropefall::ChestType;
using ropefall::LocalStorageUtils;
using ropefall::PlayerChestShopInfo;

// The listener is a plain function pointer and can capture nothing, so the count lives in a static
// here. It outlasts each test, which is why the fixture's constructor sets it to zero.
int& KeysAnnounced() {
  static int heard = 0;
  return heard;
}

class ChestKeys : public ::testing::Test {
 protected:
  ChestKeys() {
    KeysAnnounced() = 0;
    ropefall::GameSignal::UI().OnAddKey.AddListener(+[] { ++KeysAnnounced(); });
  }
  // Gives the text itself and not a parsed record, so a test can compare field names and their
  // order.
  std::string Stored() const {
    std::string text;
    LocalStorageUtils::ReadText(PlayerChestShopInfo::KEY, text);
    return text;
  }
  // Declared before the data so that the harness is made first and destroyed last.
  test::Harness h;
  ChestShopData data;
};

// One call of AddKey on a record with no keys, and the two counts it must leave. Three silver
// keys, for example, give silver 3 and golden 0.
struct AddKeyCase {
  const char* name;
  ChestType type;
  int amount;
  int silver;
  int golden;
};

class AddKeyTable : public ChestKeys, public ::testing::WithParamInterface<AddKeyCase> {};

TEST_P(AddKeyTable, AddsToItsSideStoresAndAnnouncesOnce) {
  const AddKeyCase& c = GetParam();
  data.AddKey(c.type, c.amount);
  EXPECT_EQ(data.PlayerChestShopInfo().currentSilverKey, c.silver);
  EXPECT_EQ(data.PlayerChestShopInfo().currentGoldenKey, c.golden);
  // Exactly one signal for each call, whatever the amount: three keys are announced once, and so
  // are zero keys.
  EXPECT_EQ(KeysAnnounced(), 1);
  // A new run reads the same keys back from the empty key.
  PlayerChestShopInfo again = PlayerChestShopInfo::Create();
  EXPECT_EQ(again.currentSilverKey, c.silver);
  EXPECT_EQ(again.currentGoldenKey, c.golden);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddKeyTable,
    ::testing::Values(AddKeyCase{"SilverThree", ChestType::SilverChest, 3, 3, 0},
                      AddKeyCase{"GoldenTwo", ChestType::GoldenChest, 2, 0, 2},
                      AddKeyCase{"ChampionCountsAsGolden", ChestType::ChampionChest, 2, 0, 2},
                      AddKeyCase{"ZeroStillStoresAndAnnounces", ChestType::SilverChest, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestKeys, TheRecordIsStoredUnderTheEmptyKeyWithItsSixFieldsInOrder) {
  EXPECT_FALSE(LocalStorageUtils::HasKey("")) << "a new record waits for its first change";
  data.AddKey(ChestType::GoldenChest, 1);
  // The first WatchAds of a kind spends its free open, so the text below has the silver flag true
  // and the silver ad count still 0.
  data.PlayerChestShopInfo().WatchAds(ChestType::SilverChest);
  // The whole text is compared, so renaming, reordering or adding a field fails here.
  EXPECT_EQ(Stored(),
            "{\"currentSilverKey\":0,\"currentGoldenKey\":1,\"isUseFreeSliverToDay\":true,"
            "\"isUseFreeGoldenToDay\":false,\"playerWatchSliverAdsCount\":0,"
            "\"playerWatchGoldenAdsCount\":0}");
  EXPECT_EQ(&data.PlayerChestShopInfo(), &data.PlayerChestShopInfo()) << "one record per run";
}

TEST_F(ChestKeys, TheFreeOpenComesFirstThenTheAdOpensUpToTheDailyLimit) {
  EXPECT_TRUE(data.CanCollectChestFree(ChestType::GoldenChest));
  EXPECT_FALSE(data.CanCollectChestByAds(ChestType::GoldenChest)) << "not while free remains";
  data.PlayerChestShopInfo().WatchAds(ChestType::GoldenChest);
  EXPECT_FALSE(data.CanCollectChestFree(ChestType::GoldenChest));
  EXPECT_TRUE(data.CanCollectChestByAds(ChestType::GoldenChest));
  // The first call only used up the free open; this second one raises the count from 0 to 1, which
  // already reaches the daily limit.
  data.PlayerChestShopInfo().WatchAds(ChestType::GoldenChest);
  EXPECT_EQ(data.PlayerChestShopInfo().playerWatchGoldenAdsCount, 1);
  EXPECT_FALSE(data.CanCollectChestByAds(ChestType::GoldenChest));
  EXPECT_TRUE(data.CanCollectChestFree(ChestType::SilverChest)) << "each kind has its own day";
}

TEST_F(ChestKeys, KeysOpenChestsAndTheSectionShowsFromItsChapter) {
  EXPECT_FALSE(data.CanOpenSilverChest());
  data.AddKey(ChestType::SilverChest, 1);
  EXPECT_TRUE(data.CanOpenSilverChest());
  EXPECT_FALSE(data.CanOpenGoldenChest());
  ropefall::PlayerCampaignInfo& campaign = ropefall::PlayerModel::PlayerCampaignInfo();
  // Levels 2 and 3 stand on the two sides of the limit: the section is hidden at 2 and shown at 3.
  campaign.playerMaxLevelCampaign = 2;
  EXPECT_FALSE(data.CanShowChest());
  campaign.playerMaxLevelCampaign = 3;
  EXPECT_TRUE(data.CanShowChest());
}

TEST(ChestRecord, TheFirstSessionOfADayClearsTheDailyFieldsAndKeepsTheKeys) {
  test::Harness h;
  // Every field is stored with a value other than zero or false, so a cleared field can be told
  // from a kept one.
  LocalStorageUtils::SetString(
      "",
      "{\"currentSilverKey\":4,\"currentGoldenKey\":2,\"isUseFreeSliverToDay\":true,"
      "\"isUseFreeGoldenToDay\":true,\"playerWatchSliverAdsCount\":1,"
      "\"playerWatchGoldenAdsCount\":1}");
  ropefall::TimeUtils::GameTime().isFirstSessionInDay = false;
  PlayerChestShopInfo sameDay = PlayerChestShopInfo::Create();
  EXPECT_TRUE(sameDay.isUseFreeSliverToDay);
  EXPECT_EQ(sameDay.playerWatchGoldenAdsCount, 1);

  // Only the flag differs from the load above, so it alone accounts for the cleared fields.
  ropefall::TimeUtils::GameTime().isFirstSessionInDay = true;
  PlayerChestShopInfo today = PlayerChestShopInfo::Create();
  EXPECT_EQ(today.currentSilverKey, 4);
  EXPECT_EQ(today.currentGoldenKey, 2);
  EXPECT_FALSE(today.isUseFreeSliverToDay);
  EXPECT_FALSE(today.isUseFreeGoldenToDay);
  EXPECT_EQ(today.playerWatchSliverAdsCount, 0);
  EXPECT_EQ(today.playerWatchGoldenAdsCount, 0);
  EXPECT_EQ(PlayerChestShopInfo::Create().playerWatchSliverAdsCount, 0) << "stored at once";
}

TEST(ChestRecord, ADamagedKeyCountIsReplacedByItsDefault) {
  test::Harness h;
  test::LogCapture log;
  // Only the negative count is replaced by 0; the golden 3 beside it must survive, and the log
  // must name the bad field.
  LocalStorageUtils::SetString("", "{\"currentSilverKey\":-5,\"currentGoldenKey\":3}");
  ropefall::TimeUtils::GameTime().isFirstSessionInDay = false;
  PlayerChestShopInfo r = PlayerChestShopInfo::Create();
  EXPECT_EQ(r.currentSilverKey, 0);
  EXPECT_EQ(r.currentGoldenKey, 3);
  EXPECT_TRUE(log.Contains("currentSilverKey"));
}

}  // namespace
