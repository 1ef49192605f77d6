/*
 * Checks stat growth, hero selection, unlocking, level prices and the stat sheet against small
 * hand-built data. Catalogue tests call MakeFour first, which puts four heroes into the scene and
 * keeps shared pointers to them, so a returned hero can be compared by address. A hero's record
 * comes into being when PlayerHeroInfo() is first called and is changed in place afterwards.
 * Calling PlayerHeroInfo::Create with the same id reads the store again, which is how the tests
 * tell a saved change from one held in memory.
 */
#include "data/heroes/SOHeroData.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/PlayerModel.h"
#include "data/statsheet/TotalStatInfo.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::CharacterStatType;
using ropefall::HeroBuyType;
using ropefall::LocalStorageUtils;
using ropefall::PlayerModel;
using ropefall::SOHeroUnitInfo;

// The wanted value is base x (1 + rate)^level, rounded to one decimal. For DefenceRate, 6 x 1.5^3
// = 20.25, halfway between 20.2 and 20.3, and the even digit wins.
struct GrowthCase {
  const char* name;
  int level;
  float base, rate;
  float want;
};
class StatGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(StatGrowth, GrowsInSinglePrecisionAndRoundsToOneDecimalHalvesToEven) {
  const GrowthCase& c = GetParam();
  // EXPECT_EQ compares floats exactly, so the function has to return the very float the literal
  // gives. Growing in double and rounding late could differ in the last bit.
  EXPECT_EQ(SOHeroUnitInfo::CalculateStatUpgrade(c.level, c.base, c.rate), c.want);
}

// The two level-zero half cases leave growth out and test the rounding alone: 0.75 is 7.5 tenths
// and goes to 8, 0.25 is 2.5 tenths and goes to 2. Both are exact in binary, so they are true
// ties.
INSTANTIATE_TEST_SUITE_P(Table, StatGrowth,
                         ::testing::Values(GrowthCase{"LevelZeroIsTheBase", 0, 100, 0.15f, 100},
                                           GrowthCase{"Worked132Point25To132Point2", 2, 100, 0.15f,
                                                      132.2f},
                                           GrowthCase{"OneLevel", 1, 40, 0.15f, 46},
                                           GrowthCase{"TenLevels", 10, 40, 0.15f, 161.8f},
                                           GrowthCase{"DefenceRate", 3, 6, 0.5f, 20.2f},
                                           GrowthCase{"HalfGoesUpToEven", 0, 0.75f, 0.15f, 0.8f},
                                           GrowthCase{"HalfGoesDownToEven", 0, 0.25f, 0.15f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

class HeroCatalogue : public ::testing::Test {
 protected:
  // The scene is built from the harness, so h has to stay declared before scene: members are
  // initialised in declaration order.
  HeroCatalogue() : scene(h) {}
  // Heroes 0 (free), 1 and 2 (both unlocked by reaching chapter index 2), 3 (gems).
  ropefall::SOHeroData* MakeFour() {
    // Attack is 10 plus the index, while health 100 and defence 2 are shared, so attack values
    // tell the heroes apart. Hero 0 keeps the default buy type.
    for (int i = 0; i < 4; ++i) heroes.push_back(test::MakeHero(i, 10.f + i, 100, 2));
    heroes[1]->heroBuyType = HeroBuyType::chapterUp;
    heroes[1]->costBuyHeroByChapterUp = 2;
    heroes[2]->heroBuyType = HeroBuyType::chapterUp;
    heroes[2]->costBuyHeroByChapterUp = 2;
    heroes[3]->heroBuyType = HeroBuyType::Gem;
    return scene.Add(test::MakeHeroData(heroes));
  }
  test::Harness h;
  test::GameDataScene scene;
  std::vector<std::shared_ptr<SOHeroUnitInfo>> heroes;
};

TEST_F(HeroCatalogue, ANewPlayerOwnsAndSelectsHeroZeroAndEachRecordIsStoredOnFirstRead) {
  ropefall::SOHeroData* data = MakeFour();
  EXPECT_EQ(data->CurrentDataHero(), heroes[0].get());
  // Finding the current hero has not touched hero 1's record. The read two lines below is what
  // creates and stores it.
  EXPECT_FALSE(LocalStorageUtils::HasKey("pl_hero_info_1"));
  EXPECT_TRUE(heroes[0]->PlayerHeroInfo().isUnlock);
  EXPECT_FALSE(heroes[1]->PlayerHeroInfo().isUnlock);
  EXPECT_EQ(LocalStorageUtils::GetString("pl_hero_info_1"),
            "{\"idHero\":1,\"isUnlock\":false,\"currentLevel\":0,\"currentLevelAtk\":0,"
            "\"currentLevelHp\":0,\"currentLevelDefense\":0,\"maxLevelCanUpgrade\":10,"
            "\"priceTokenUpgrade\":20,\"priceCardUpgrade\":20}");
}

TEST_F(HeroCatalogue, ASelectionOutsideTheListGivesTheFirstHero) {
  ropefall::SOHeroData* data = MakeFour();
  // 4 is the first index past the four heroes, 99 is far past the end and -1 lies before the
  // start. All three fall back to hero 0 and do not fail.
  for (int selected : {4, 99, -1}) {
    PlayerModel::PlayerCampaignInfo().playerCurrentHero = selected;
    EXPECT_EQ(data->CurrentDataHero(), heroes[0].get()) << selected;
  }
  PlayerModel::PlayerCampaignInfo().playerCurrentHero = 3;
  EXPECT_EQ(data->CurrentDataHero(), heroes[3].get());
}

TEST_F(HeroCatalogue, ChangingHeroStoresTheSelectionThenAnnouncesIt) {
  ropefall::SOHeroData* data = MakeFour();
  struct Listener {
    std::vector<int> heard;
    void On(int id) {
      heard.push_back(id);
      // Create() reads the store while the signal is still being delivered, so this fails if the
      // announcement goes out before the save.
      EXPECT_EQ(ropefall::PlayerCampaignInfo::Create().playerCurrentHero, id);
    }
  } listener;
  ropefall::GameSignal::UI().OnSelectHero.AddListener(&listener, &Listener::On);
  data->ChangeHero(2);
  EXPECT_EQ(listener.heard, std::vector<int>{2});
  EXPECT_EQ(data->CurrentDataHero(), heroes[2].get());
}

TEST_F(HeroCatalogue, AChapterUnlocksOneHeroAtATimeInListOrder) {
  ropefall::SOHeroData* data = MakeFour();
  EXPECT_EQ(data->UpdateHeroByChapter(1), nullptr);
  // Heroes 1 and 2 both meet chapter 2, yet one call unlocks and returns just the first that is
  // still locked. A caller that wants both has to call again, as below, until it gets null.
  EXPECT_EQ(data->UpdateHeroByChapter(2), heroes[1].get());
  EXPECT_TRUE(ropefall::PlayerHeroInfo::Create(1, 10).isUnlock);
  EXPECT_FALSE(heroes[2]->PlayerHeroInfo().isUnlock);
  EXPECT_EQ(data->UpdateHeroByChapter(2), heroes[2].get());
  EXPECT_EQ(data->UpdateHeroByChapter(50), nullptr);  // the gem hero is not a chapter hero
  EXPECT_EQ(data->TotalHeroPlayerHave(), "<color=#FFFFFFFF>3/4</color>");
}

TEST_F(HeroCatalogue, OnlyAnOwnedHeroCanBeLevelledWithWhatThePlayerHas) {
  ropefall::SOHeroData* data = MakeFour();
  // Cards stay at the new player's 20, so tokens alone decide here: 19 falls one short of the
  // price and 20 meets it exactly.
  PlayerModel::PlayerToken().SetValue(19);
  EXPECT_FALSE(data->CanUpgradeHero());
  PlayerModel::PlayerToken().SetValue(20);
  EXPECT_TRUE(data->CanUpgradeHero());  // 20 and 20 cover hero 0's first level
  // Hero 0 becomes too dear and hero 1 very cheap. The answer is still false, so being locked
  // rules a hero out whatever its price.
  heroes[0]->PlayerHeroInfo().priceCardUpgrade = 500;
  heroes[1]->PlayerHeroInfo().priceCardUpgrade = 1;  // affordable but locked
  EXPECT_FALSE(data->CanUpgradeHero());
  EXPECT_FALSE(data->SatanKingIsUnlock());
  heroes[3]->PlayerHeroInfo().UnlockHero();
  EXPECT_TRUE(data->SatanKingIsUnlock());
}

// The wanted price is 20 + 10 x the level reached: from 4 to 5 gives 20 + 50 = 70.
struct PriceCase {
  const char* name;
  int fromLevel;
  int wantPrice;
};
class HeroLevelPrices : public ::testing::TestWithParam<PriceCase> {
 protected:
  test::Harness h;
};

TEST_P(HeroLevelPrices, Are20Plus10ForEveryLevel) {
  ropefall::PlayerHeroInfo record = ropefall::PlayerHeroInfo::Create(5, 30);
  // The level is set directly while the prices keep their starting 20. Reaching 70 from level 4
  // therefore shows that LevelUp works the price out from the new level and does not add 10 to the
  // old price.
  record.currentLevel = GetParam().fromLevel;
  record.LevelUp();
  EXPECT_EQ(record.priceTokenUpgrade, GetParam().wantPrice);
  EXPECT_EQ(record.priceCardUpgrade, GetParam().wantPrice);
  EXPECT_EQ(ropefall::PlayerHeroInfo::Create(5, 30).priceCardUpgrade, GetParam().wantPrice);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroLevelPrices,
                         ::testing::Values(PriceCase{"FirstLevel", 0, 30},
                                           PriceCase{"FromFour", 4, 70},
                                           PriceCase{"FromTwenty", 20, 230}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroCatalogue, LevelUpAtTheTopChangesAndStoresNothing) {
  MakeFour();
  ropefall::PlayerHeroInfo& record = heroes[0]->PlayerHeroInfo();
  record.currentLevel = 10;  // its maximum
  // Setting currentLevel directly does not save, so the stored text still has level 0. Any save
  // inside LevelUp would write 10 and show up in the comparison below.
  const std::string before = LocalStorageUtils::GetString("pl_hero_info_0");
  record.LevelUp();
  EXPECT_EQ(record.currentLevel, 10);
  EXPECT_EQ(LocalStorageUtils::GetString("pl_hero_info_0"), before);
}

TEST_F(HeroCatalogue, TheSelectedHerosLevelGrowsTheSheetByExactlyTheGain) {
  MakeFour();
  ropefall::TotalStatInfo* sheet = scene.AddSheet();
  // The sheet is read through this reference before and after each level, so the gains have to
  // reach the existing map.
  const auto& stats = sheet->StatHero();
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::Atk).initValue, 10);
  heroes[0]->PlayerHeroInfo().LevelUp();
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::Atk).initValue, 11.5f);
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::Hp).initValue, 115);
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::Def).initValue, 3);  // 2 x 1.5
  // Another hero's level leaves the sheet alone.
  heroes[2]->PlayerHeroInfo().LevelUp();
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::Atk).initValue, 11.5f);
  // The level itself did go up, so the unchanged sheet comes from hero 2 not being selected.
  EXPECT_EQ(heroes[2]->PlayerHeroInfo().currentLevelAtk, 1);
}

TEST_F(HeroCatalogue, LevelsOfEachStatMoveTogetherAndReadBack) {
  MakeFour();
  ropefall::PlayerHeroInfo& record = heroes[1]->PlayerHeroInfo();
  record.LevelUp();
  record.LevelUp();
  EXPECT_EQ(record.CurrentLevelStat(CharacterStatType::Atk), 2);
  EXPECT_EQ(record.CurrentLevelStat(CharacterStatType::Hp), 2);
  // The record has no separate level for critical damage, yet asking for it still gives the hero's
  // level.
  EXPECT_EQ(record.CurrentLevelStat(CharacterStatType::CritDmg), 2);
  EXPECT_FLOAT_EQ(heroes[1]->AtkValues(), 14.5f);  // 11 x 1.15^2 = 14.5475
  record.ResetLevel();
  // Reading the record again shows that the reset was saved as well.
  EXPECT_EQ(ropefall::PlayerHeroInfo::Create(1, 10).currentLevelHp, 0);
}

TEST_F(HeroCatalogue, AnAttackKindWithoutDescriptionGivesNullAndALogLine) {
  ropefall::SOHeroData* data = MakeFour();
  auto descriptions = std::make_shared<ropefall::SOHeroDescriptInfo>();
  descriptions->HeroDescriptInfo = {
      {ropefall::AttackType::Swordman, "", "Swordsman", "Dashes in."}};
  data->SOHeroDescriptInfo = test::RefTo(descriptions);
  test::LogCapture log;
  EXPECT_EQ(data->GetHeroAttackInfo(ropefall::AttackType::Swordman)->urNameTypeAttack, "Swordsman");
  EXPECT_EQ(data->GetHeroAttackInfo(ropefall::AttackType::HellFire), nullptr);
  EXPECT_EQ(log.Count("HellFire"), 1);
}

TEST(HeroRecordHelpers, AreTheOfferedFormulas) {
  // Both results are the second argument plus 10 per level: 20 + 3 x 10 = 50 and 20.5 + 2 x 10 =
  // 40.5. The last two arguments do not show in either.
  EXPECT_FLOAT_EQ(ropefall::PlayerHeroInfo::CalculateCardUpgrade(3, 20, 5, 7), 50);
  EXPECT_FLOAT_EQ(ropefall::PlayerHeroInfo::CalculateTokenUpgrade(2, 20.5f, 1, 1), 40.5f);
  // Conversion cuts towards zero, so -2.9 gives -2 and not -3. A value too large for int is held
  // at the maximum, since a plain cast of it is undefined in C++.
  EXPECT_EQ(ropefall::PlayerHeroInfo::ConvertFloatToInt(-2.9f), -2);
  EXPECT_EQ(ropefall::PlayerHeroInfo::ConvertFloatToInt(1e20f), 2147483647);
}

}  // namespace
