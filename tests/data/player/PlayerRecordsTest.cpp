/*
 * Checks the player's saved records: campaign, upgrade tree, unfinished run, speed boost and
 * currencies. PlayerModel hands out one kept object per record, built from the store when it is
 * first asked for, so a test that prepares stored text has to write it before that first call.
 * Changes are then made on the kept object, and calling Create() or reading the raw text shows
 * what was really saved. The tables also fix the key names and the JSON layout, on which reading
 * existing saves depends. Damaged text has to give default values and a log line.
 */
#include "data/player/PlayerModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/RecordKey.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/spells/SOSpells.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::CharacterStatType;
using ropefall::LocalStorageUtils;
using ropefall::PlayerCurrencyType;
using ropefall::PlayerModel;
using ropefall::RarityType;
using ropefall::SpellType;

struct FirstWriteCase {
  const char* name;
  const char* key;
  // The call is made for its side effect of creating the record, and the returned reference is
  // dropped.
  std::function<void()> read;
  bool storedAtOnce;
};

class RecordCreation : public ::testing::TestWithParam<FirstWriteCase> {
 protected:
  test::Harness h;
};

TEST_P(RecordCreation, StoresANewRecordAtCreationOrAtItsFirstChange) {
  const FirstWriteCase& c = GetParam();
  c.read();
  // The key is looked up right after the first read, with no change in between, so it exists only
  // if creation itself saved.
  EXPECT_EQ(LocalStorageUtils::HasKey(c.key), c.storedAtOnce);
}

// The campaign record is saved as soon as it is created. The other three stay in memory until
// something changes them, so a missing key is normal for them.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordCreation,
    ::testing::Values(FirstWriteCase{"Campaign", "player_campaign",
                                     [] { PlayerModel::PlayerCampaignInfo(); }, true},
                      FirstWriteCase{"UpgradeTree", "player_stat_upgrade_tree",
                                     [] { PlayerModel::PlayerStatUpgradeInfo(); }, false},
                      FirstWriteCase{"UnfinishedRun", "Player_campaign_progress_info",
                                     [] { PlayerModel::PlayerCampaignProgressInfo(); }, false},
                      FirstWriteCase{"SpeedBoost", "p_game_speed",
                                     [] { PlayerModel::PlayerGameSpeedInfo(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerRecords, ANewCampaignRecordHoldsTheDefaultsInFieldOrder) {
  test::Harness h;
  const ropefall::PlayerCampaignInfo& campaign = PlayerModel::PlayerCampaignInfo();
  EXPECT_EQ(&campaign, &PlayerModel::PlayerCampaignInfo());  // kept
  // The whole text is compared, so renaming or reordering a field, or printing 1.0 as 1, fails
  // here. Attack and health start at 1 but defence at 0.
  EXPECT_EQ(
      LocalStorageUtils::GetString("player_campaign"),
      "{\"playerCurrentHero\":0,\"playerCurrentLevelCampaign\":0,\"playerMaxLevelCampaign\":0,"
      "\"currentProcessChapter\":0,\"atkMax\":1.0,\"healthMax\":1.0,\"defMax\":0.0}");
}

TEST(PlayerRecords, AStoredRecordIsReadBackWithConstructorValuesForMissingFields) {
  test::Harness h;
  // This has to come before the first PlayerCampaignInfo() call: the object is kept from then on
  // and would not see the text.
  LocalStorageUtils::SetString("player_campaign", "{\"playerMaxLevelCampaign\":4,\"atkMax\":7.5}");
  const ropefall::PlayerCampaignInfo& campaign = PlayerModel::PlayerCampaignInfo();
  EXPECT_EQ(campaign.playerMaxLevelCampaign, 4);
  EXPECT_FLOAT_EQ(campaign.atkMax, 7.5f);
  // The stored text has no healthMax, so it keeps the constructor's 1 and does not drop to 0.
  EXPECT_FLOAT_EQ(campaign.healthMax, 1);
}

// The current chapter goes up by one, and the furthest follows only when it is passed: 2 of 5
// becomes 3 of 5, while 5 of 5 becomes 6 of 6.
struct LevelUpCase {
  const char* name;
  int current, max;
  int wantCurrent, wantMax;
};
class CampaignLevelUp : public ::testing::TestWithParam<LevelUpCase> {
 protected:
  test::Harness h;
};

TEST_P(CampaignLevelUp, MovesToTheNextChapterAndRaisesTheFurthest) {
  const LevelUpCase& c = GetParam();
  ropefall::PlayerCampaignInfo& campaign = PlayerModel::PlayerCampaignInfo();
  campaign.playerCurrentLevelCampaign = c.current;
  campaign.playerMaxLevelCampaign = c.max;
  // Progress and attack get values other than zero so that the resets below can be seen.
  campaign.currentProcessChapter = 7;
  campaign.atkMax = 30;
  campaign.LevelUp();
  EXPECT_EQ(campaign.playerCurrentLevelCampaign, c.wantCurrent);
  EXPECT_EQ(campaign.playerMaxLevelCampaign, c.wantMax);
  EXPECT_EQ(campaign.currentProcessChapter, 0);
  // Moving on sets the boss maximum to 0, not to the 1 of a new record, so the first value above
  // zero in the next chapter counts as growth.
  EXPECT_FLOAT_EQ(campaign.atkMax, 0);
  EXPECT_EQ(ropefall::PlayerCampaignInfo::Create().playerCurrentLevelCampaign, c.wantCurrent);
}

INSTANTIATE_TEST_SUITE_P(Table, CampaignLevelUp,
                         ::testing::Values(LevelUpCase{"BehindTheFurthest", 2, 5, 3, 5},
                                           LevelUpCase{"AtTheFurthest", 5, 5, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerRecords, BossMaximaOnlyGrowAndOnlyGrowingIsStored) {
  test::Harness h;
  ropefall::PlayerCampaignInfo& campaign = PlayerModel::PlayerCampaignInfo();
  campaign.healthMax = 40;
  // Saving 40 first gives the store a known lower value, so the 50 read back below must come from
  // UpdateStatBoss.
  campaign.Save();
  campaign.UpdateStatBoss(CharacterStatType::Hp, 50);
  EXPECT_FLOAT_EQ(ropefall::PlayerCampaignInfo::Create().healthMax, 50);
  LocalStorageUtils::SetString("player_campaign", "{}");  // a store write would show
  // Neither call may write: 30 is below the kept 50, and critical chance has no maximum in this
  // record, however large the value.
  campaign.UpdateStatBoss(CharacterStatType::Hp, 30);
  campaign.UpdateStatBoss(CharacterStatType::CritChance, 900);
  EXPECT_EQ(LocalStorageUtils::GetString("player_campaign"), "{}");
  EXPECT_FLOAT_EQ(campaign.healthMax, 50);
  campaign.UpdateStatBoss(CharacterStatType::Def, 3);
  campaign.UpdateStatBoss(CharacterStatType::Atk, 9);
  EXPECT_FLOAT_EQ(campaign.defMax, 3);
  EXPECT_FLOAT_EQ(campaign.atkMax, 9);
}

TEST(PlayerRecords, ProgressOfAnEarlierChapterIsIgnored) {
  test::Harness h;
  ropefall::PlayerCampaignInfo& campaign = PlayerModel::PlayerCampaignInfo();
  campaign.ChangeLevelCampaign(3);
  // Changing chapter clears the boss maximum too, from the new record's 1 to 0.
  EXPECT_FLOAT_EQ(campaign.healthMax, 0);
  // The first argument is the progress and the second the chapter it belongs to. Chapter 2 lies
  // behind the current 3, so its progress is dropped, while the same 4 for chapter 3 is taken. A
  // late report from an old chapter thus can't overwrite the new one.
  campaign.UpdateProcess(4, 2);
  EXPECT_EQ(campaign.currentProcessChapter, 0);
  campaign.UpdateProcess(4, 3);
  EXPECT_EQ(campaign.currentProcessChapter, 4);
}

TEST(PlayerRecords, TheTreeAddsToItsTotalsAndStores) {
  test::Harness h;
  ropefall::PlayerStatUpgradeTreeInfo& tree = PlayerModel::PlayerStatUpgradeInfo();
  tree.UpdateStat(CharacterStatType::Atk, 5);
  tree.UpdateStat(CharacterStatType::Hp, 20);
  tree.UpdateStat(CharacterStatType::CritChance, 1);  // no total, still stored
  EXPECT_EQ(LocalStorageUtils::GetString("player_stat_upgrade_tree"),
            "{\"currentUpgradeAtk\":5.0,\"currentUpgradeHp\":20.0,\"currentUpgradeDef\":0.0}");
  // The node count lives under its own key, not in the record.
  tree.currentNodeIsCollected.SetValue(3);
  // The count is stored by SetValue itself, so no save of the tree is needed for it.
  EXPECT_EQ(LocalStorageUtils::GetInt("current_node_is_collected"), 3);
}

// A spell that counts its uses, standing for any spell of a catalogue.
class CountingSpell : public ropefall::SOBaseSpellItem {
 public:
  int uses = 0;
  void UseSpell() override { ++uses; }
};

// Type, rarity and value are the three things a run's entry stores about a spell, so they are what
// the tests vary.
std::shared_ptr<CountingSpell> MakeSpell(SpellType type, RarityType rarity, float value) {
  auto spell = std::make_shared<CountingSpell>();
  spell->spellType = type;
  spell->rarityType = rarity;
  spell->valueAdd = value;
  return spell;
}

TEST(PlayerRecords, TheRunRecordsSpellsAndRemovesEveryEqualEntry) {
  test::Harness h;
  ropefall::PlayerCampaignProgressInfo& run = PlayerModel::PlayerCampaignProgressInfo();
  auto a = MakeSpell(SpellType::Attack1, RarityType::UnCommon, 0.1f);
  // It differs from the first spell in rarity alone, which is enough to make it another entry.
  auto b = MakeSpell(SpellType::Attack1, RarityType::Common, 0.1f);
  run.AddSpellUsed(*a);
  run.AddSpellUsed(*b);
  run.AddSpellUsed(*a);
  ASSERT_EQ(run.lstSpellSaveUsed.size(), 3u);
  // One call removes both entries equal to the first spell, so 3 becomes 1. A player who took the
  // same spell twice loses both uses from the record.
  run.RemoveSpellUsed(*a);
  ASSERT_EQ(run.lstSpellSaveUsed.size(), 1u);
  EXPECT_EQ(run.lstSpellSaveUsed[0].rarityType, RarityType::Common);
  // The removal was saved, not just made in memory.
  EXPECT_EQ(ropefall::PlayerCampaignProgressInfo::Create().lstSpellSaveUsed.size(), 1u);

  run.UpdateWave(3);
  // A recorded wave marks the run as one that can be resumed. Reset takes that mark away and also
  // saves an empty spell list, so old spells can't return with the next run.
  EXPECT_TRUE(run.IsCampaignProgress());
  run.Reset();
  EXPECT_FALSE(run.IsCampaignProgress());
  EXPECT_TRUE(ropefall::PlayerCampaignProgressInfo::Create().lstSpellSaveUsed.empty());
}

TEST(PlayerRecords, AResumedRunReappliesItsSpellsInOrderThroughTheHerosSet) {
  test::Harness h;
  test::FakeBattle battle;
  auto sharpen = MakeSpell(SpellType::Attack1, RarityType::UnCommon, 0.1f);
  auto heal = MakeSpell(SpellType::HealthBy1, RarityType::UnCommon, 0.3f);
  auto catalogue = std::make_shared<ropefall::SOSpells>();
  catalogue->spellItems = {test::RefTo<ropefall::SOBaseSpellItem>(sharpen),
                           test::RefTo<ropefall::SOBaseSpellItem>(heal)};
  // The battle gets a raw pointer, so the shared catalogue has to stay alive until the spells have
  // been reapplied.
  battle.spells = catalogue.get();

  // Taken before a restart: stored, then read back by a fresh process.
  {
    // This is a separate local record, not the model's kept one. It is gone at the end of the
    // block, so the store is the one way its entries can reach the model.
    ropefall::PlayerCampaignProgressInfo run;
    run.lstSpellSaveUsed = {
        {SpellType::HealthBy1, RarityType::UnCommon, 0.3f},
        {SpellType::Attack1, RarityType::UnCommon, 0.1f},
        {SpellType::Attack1, RarityType::UnCommon, 0.1f},
        {SpellType::Attack1, RarityType::Rare, 0.1f}};  // no such spell: skipped
    run.Save();
  }
  // This is the model's first read in the test, and it has to follow the save above, or the kept
  // record would hold no spells.
  const auto& restored = PlayerModel::PlayerCampaignProgressInfo();
  restored.UsingSpellUsed();
  EXPECT_EQ(heal->uses, 1);
  // Equal entries are each applied: the spell listed twice is used twice. The Rare entry matches
  // no catalogue spell and does not stop the rest.
  EXPECT_EQ(sharpen->uses, 2);
  // All four entries remain, the skipped one included. If reapplying also recorded each use, the
  // list would grow with every resume.
  EXPECT_EQ(restored.lstSpellSaveUsed.size(), 4u);  // nothing recorded twice
}

struct SpeedCase {
  const char* name;
  int64_t remaining;
  bool running;
  bool stored;
};
class SpeedBoostRecord : public ::testing::TestWithParam<SpeedCase> {
 protected:
  test::Harness h;
};

TEST_P(SpeedBoostRecord, IsUsingClearsAndStoresOnlyWhenNothingIsLeft) {
  ropefall::PlayerGameSpeedInfo& speed = PlayerModel::PlayerGameSpeedInfo();
  // Both fields are set directly, which saves nothing, and this record is not stored at creation.
  // A key found afterwards can only come from IsUsing().
  speed.remainingTime = GetParam().remaining;
  speed.isUsing = true;
  // The question has a side effect, so it must come before the two checks below. With 0 left it
  // clears isUsing, saves and answers false. With 1 left it answers true and leaves the store
  // alone.
  EXPECT_EQ(speed.IsUsing(), GetParam().running);
  EXPECT_EQ(LocalStorageUtils::HasKey("p_game_speed"), GetParam().stored);
  EXPECT_EQ(speed.isUsing, GetParam().running);
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedBoostRecord,
                         ::testing::Values(SpeedCase{"Ended", 0, false, true},
                                           SpeedCase{"OneSecondLeft", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerRecords, ABoostLoadsItsDurationOnlyWhenNoneRuns) {
  test::Harness h;
  ropefall::PlayerGameSpeedInfo& speed = PlayerModel::PlayerGameSpeedInfo();
  EXPECT_TRUE(speed.isFreeFirstUse);
  speed.LoadRemainingTime();
  EXPECT_EQ(speed.GetRemainingTimeInSeconds(), 600);
  // Loading the full 600 seconds changes the object but does not save it.
  EXPECT_FALSE(LocalStorageUtils::HasKey("p_game_speed"));
  speed.SaveRemainingTimeCurrent(42);
  speed.SetIsUsing(true);
  // The boost is now in use, so loading again keeps the 42 seconds left. Without that condition a
  // running boost could be refilled to 600.
  speed.LoadRemainingTime();
  EXPECT_EQ(speed.remainingTime, 42);
  speed.SetIsFirstTimeFree(false);
  EXPECT_EQ(LocalStorageUtils::GetString("p_game_speed"),
            "{\"isUsing\":true,\"isFreeFirstUse\":false,\"remainingTime\":42}");
}

// The newPlayer value is what a currency holds before anything has been stored under its key.
struct CurrencyCase {
  const char* name;
  PlayerCurrencyType type;
  const char* key;
  float newPlayer;
};
class Currencies : public ::testing::TestWithParam<CurrencyCase> {
 protected:
  // The currencies need a hero in the scene, because tokens and cards start at the selected hero's
  // upgrade price, 20 each at level 0. A new player can thus pay for exactly one level.
  Currencies() : scene(h) { scene.Add(test::MakeHeroData({test::MakeHero(0, 10, 100, 1)})); }
  test::Harness h;
  test::GameDataScene scene;
};

TEST_P(Currencies, AreKeyedByNameAndStartAtTheFirstHeroLevelsPrice) {
  const CurrencyCase& c = GetParam();
  ropefall::FloatVar& value = PlayerModel::Currency(c.type);
  EXPECT_EQ(value.Key(), c.key);
  EXPECT_FLOAT_EQ(value.Value(), c.newPlayer);
  // Going below zero is allowed at this level: gold ends at -1000 and tokens at 20 - 1000 = -980.
  // Code that spends a currency has to check the balance itself.
  value.SetValue(value.Value() - 1000);  // no bound: stored as it is
  EXPECT_FLOAT_EQ(LocalStorageUtils::GetFloat(c.key), c.newPlayer - 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Currencies,
    ::testing::Values(
        CurrencyCase{"Gold", PlayerCurrencyType::Gold, "s_c_key_Gold", 0},
        CurrencyCase{"Gem", PlayerCurrencyType::Gem, "s_c_key_Gem", 0},
        CurrencyCase{"Token", PlayerCurrencyType::Token, "s_c_key_Token", 20},
        CurrencyCase{"CardUpgrade", PlayerCurrencyType::CardUpgrade, "s_c_key_CardUpgrade", 20},
        CurrencyCase{"Exp", PlayerCurrencyType::Exp, "s_c_key_Exp", 0},
        CurrencyCase{"KeyGolden", PlayerCurrencyType::KeyGolden, "s_c_key_KeyGolden", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerRecords, CurrencyDefaultsFollowTheSelectedHerosPrices) {
  test::Harness h;
  test::GameDataScene scene(h);
  auto second = test::MakeHero(2, 10, 100, 1);
  scene.Add(
      test::MakeHeroData({test::MakeHero(0, 10, 100, 1), test::MakeHero(1, 10, 100, 1), second}));
  // The hero is chosen and its prices are set before a currency is first read. The 40 below is
  // therefore hero 2's price and not hero 0's 20.
  PlayerModel::PlayerCampaignInfo().ChangeHeroCurrent(2);
  second->PlayerHeroInfo().priceTokenUpgrade = 40;
  second->PlayerHeroInfo().priceCardUpgrade = 40;
  EXPECT_FLOAT_EQ(PlayerModel::PlayerToken().Value(), 40);
  EXPECT_FLOAT_EQ(PlayerModel::PlayerCardUpgrade().Value(), 40);
  // One entry for each of the six types in the table above.
  EXPECT_EQ(PlayerModel::Instance()->PlayerCurrencies().size(), 6u);
}

// An enum value goes in by its name, a number in decimal and text as it is. These keys find a
// player's saved data, so a new form, or a renamed enum value, would leave existing entries
// unread.
TEST(PlayerRecords, PerItemKeysJoinWithAnUnderscore) {
  EXPECT_EQ(ropefall::RecordKey("s_c_key", PlayerCurrencyType::CardUpgrade), "s_c_key_CardUpgrade");
  EXPECT_EQ(ropefall::RecordKey("pl_hero_info", 0), "pl_hero_info_0");
  EXPECT_EQ(ropefall::RecordKey("eq_slot", "Ring"), "eq_slot_Ring");
}

// The logged text is the part that has to appear in the log: the key when the whole text is
// unusable, the field name when one value has the wrong kind, or the range message.
struct HostileCase {
  const char* name;
  const char* text;
  const char* logged;
};
class HostileCampaign : public ::testing::TestWithParam<HostileCase> {
 protected:
  test::Harness h;
  test::LogCapture log;
};

TEST_P(HostileCampaign, GivesTheDefaultsAndALogLine) {
  // The bad text is placed before the first read, since that is when the record is parsed.
  LocalStorageUtils::SetString("player_campaign", GetParam().text);
  const ropefall::PlayerCampaignInfo& campaign = PlayerModel::PlayerCampaignInfo();
  EXPECT_EQ(campaign.playerCurrentHero, 0);
  EXPECT_EQ(campaign.playerCurrentLevelCampaign, 0);
  EXPECT_GE(log.Count(GetParam().logged), 1) << GetParam().text;
  // A damaged entry stays as it is until the record next changes.
  EXPECT_EQ(LocalStorageUtils::GetString("player_campaign"), GetParam().text);
}

// The cases go from text that does not parse, through valid JSON of the wrong shape or kind, to
// numbers outside the allowed range. 2000000000 still fits a 32-bit int, so a range check has to
// refuse it, not the parser.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileCampaign,
    ::testing::Values(
        HostileCase{"NotJson", "{{{", "player_campaign"},
        HostileCase{"NotAnObject", "[1,2,3]", "player_campaign"},
        HostileCase{"WrongKind", "{\"playerCurrentHero\":\"two\"}", "playerCurrentHero"},
        HostileCase{"NegativeHero", "{\"playerCurrentHero\":-4}", "out of range"},
        HostileCase{"HugeChapter", "{\"playerCurrentLevelCampaign\":2000000000}", "out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
