// The result of a chapter in the real main scene, headless, as a player meets it: a victory
// grants gold, experience, keys and stones, and a later start of the game finds them saved; a
// victory that unlocks a hero shows it before granting; a defeat is revived once by a rewarded ad
// and the second defeat ends the run.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/CampaingnMode.h"
#include "data/heroes/PlayerHeroInfo.h"
#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/PlayerModel.h"
#include "data/profile/PlayerPersonal.h"
#include "data/profile/SOPersonalData.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/canvas/Text.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/signals/GameSignal.h"
#include "progression/chests/ChestShopData.h"
#include "progression/chests/PlayerChestShopInfo.h"
#include "progression/home/ResumeBattlePopup.h"
#include "progression/offers/UnlockHeroPopup.h"
#include "progression/result/WinLosePopup.h"
#include "progression/result/WinLoseRewards.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "services/ads/AdsManager.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/MainRoad.h"
#include "tests/support/PopupBot.h"
#include "tests/support/TempDir.h"
#include "ui/home/UIManager.h"
#include "ui/popups/UIPopup.h"

namespace {

using ropefall::GameSignal;
using ropefall::PlayerModel;
using Stat = ropefall::CharacterStatType;

sdk::SandboxAnalytics& Analytics() {
  return *dynamic_cast<sdk::SandboxAnalytics*>(&sdk::Analytics::Get());
}

float SheetGold() {
  const auto& sheet = ropefall::TotalStatInfo::statHero();
  auto it = sheet.find(Stat::Gold);
  return it == sheet.end() ? 0 : it->second.initValue;
}

TEST(ResultFlow, AVictoryGrantsItsRewardsAndTheNextStartFindsThemSaved) {
  test::TempDir dir;
  float gold = 0;
  int level = 0;
  float exp = 0;
  int stones = 0;
  {
    test::MainRoad road(dir.Path());
    test::Heard<float> expUp(GameSignal::UI().OnExpUp);
    test::Heard<> keys(GameSignal::UI().OnAddKey);
    const float goldBefore = PlayerModel::PlayerGold().Value();
    ASSERT_TRUE(road.Fight());
    ropefall::WinLosePopup* result = nullptr;
    ASSERT_TRUE(road.PlayUntil(
        [&] { return (result = ropefall::UIPopup::GetView<ropefall::WinLosePopup>()) != nullptr; },
        900));
    road.bot->active = false;  // a look at the reward panel first
    // The chapter's six waves, chapter 1: the worked series.
    const int rewardGold = ropefall::WinLoseRewards::Gold(0, 6, true, 0);
    const int rewardExp = ropefall::WinLoseRewards::Exp(0, 6, true);
    EXPECT_EQ(result->RewardGoldCount(), rewardGold);
    EXPECT_EQ(result->RewardExpCount(), rewardExp);
    EXPECT_EQ(result->AmountDesignReward(), 6) << "a victory's stones: the chapter's waves";
    stones = result->AmountDesignReward();
    EXPECT_EQ(keys.Count(), 2u) << "golden keys, then silver";
    ASSERT_TRUE(road.PlayUntil([&] { return result->objReward->ActiveSelf(); }, 10));
    road.h.StepSeconds(0.5);
    road.Screenshot("popups_victory");
    road.bot->active = true;
    ASSERT_TRUE(road.PlayUntil([&] { return road.Home(); }, 30));
    gold = PlayerModel::PlayerGold().Value();
    EXPECT_FLOAT_EQ(gold - goldBefore,
                    ropefall::WinLoseRewards::GoldGranted(rewardGold, SheetGold()));
    ASSERT_EQ(expUp.Count(), 1u);
    EXPECT_FLOAT_EQ(std::get<0>(expUp.calls.front()), static_cast<float>(rewardExp));
    ropefall::SOPersonalData* profile = ropefall::SOPersonalData::Instance();
    ASSERT_NE(profile, nullptr);
    level = profile->PlayerPersonal().currentLevel;
    exp = profile->PlayerPersonal().currentExp;
    EXPECT_EQ(PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign, 1);
    EXPECT_EQ(PlayerModel::PlayerCampaignInfo().playerCurrentLevelCampaign, 1);
    EXPECT_FALSE(PlayerModel::PlayerCampaignProgressInfo().IsCampaignProgress());
    EXPECT_EQ(Analytics().EventsNamed("win_chap").size(), 1u);
  }
  // The next start of the game reads what the first one stored.
  test::Harness next;
  next.GetEngine().SetStore(eng::OpenPreferenceStore(dir.Path()));
  EXPECT_FLOAT_EQ(PlayerModel::PlayerGold().Value(), gold);
  const ropefall::PlayerPersonal profile = ropefall::PlayerPersonal::Create();
  EXPECT_EQ(profile.currentLevel, level);
  EXPECT_FLOAT_EQ(profile.currentExp, exp);
  const ropefall::PlayerChestShopInfo chests = ropefall::PlayerChestShopInfo::Create();
  EXPECT_EQ(chests.currentSilverKey, 1) << "chapter 1's keys";
  EXPECT_EQ(chests.currentGoldenKey, 0);
  EXPECT_EQ(PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign, 1);
  EXPECT_GT(stones, 0);
}

// Chapter 2's last wave, resumed, won by a hero who cannot lose: clearing it unlocks Garrick,
// whose popup shows before gold and experience are granted, once, when it closes. Three defeats
// came before in this run of the app, so the closed result also asks for a loss offer (the list
// filled here; its offers are still to come and report themselves not built).
TEST(ResultFlow, AVictoryThatUnlocksAHeroShowsItAndGrantsWhenItCloses) {
  test::TempDir dir;
  test::MainRoad road(dir.Path(), 1, 6);
  PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = 1;
  ropefall::SOHeroData* heroes = ropefall::SOHeroData::Instance();
  ASSERT_NE(heroes, nullptr);
  ropefall::SOHeroUnitInfo* garrick = heroes->GetHeroDataById(1);
  ASSERT_NE(garrick, nullptr);
  ASSERT_FALSE(garrick->PlayerHeroInfo().isUnlock);
  ropefall::UIManager::Instance()->popupLoseGames = {"NoAdsPopup"};
  for (int i = 0; i < 3; ++i) ropefall::BattleController::Instance()->UpdateLoseCount();
  test::LogCapture log;
  test::Heard<float> expUp(GameSignal::UI().OnExpUp);
  ASSERT_TRUE(road.h.StepUntil(
      [] { return ropefall::UIPopup::GetView<ropefall::ResumeBattlePopup>() != nullptr; }, 30));
  road.h.StepSeconds(0.5);
  ASSERT_TRUE(road.h.Click("Overlay/PopupHolder/ResumeBattlePopup/Panel/Buttons/Continue"));
  ASSERT_TRUE(road.h.StepUntil([&] { return road.Mode()->IsBattleActive; }, 300));
  ropefall::BaseHeroCharacter* hero = road.Mode()->CurrentHero();
  ASSERT_NE(hero, nullptr);
  for (Stat stat : {Stat::Atk, Stat::Hp}) {
    hero->characterStats[stat].initValue = 1e7f;
    hero->characterStats[stat].currentValue = 1e7f;
  }
  ropefall::WinLosePopup* result = nullptr;
  ASSERT_TRUE(road.PlayUntil(
      [&] { return (result = ropefall::UIPopup::GetView<ropefall::WinLosePopup>()) != nullptr; },
      600));
  road.bot->active = false;
  ASSERT_TRUE(road.PlayUntil([&] { return result->objReward->ActiveSelf(); }, 10));
  const float gold = PlayerModel::PlayerGold().Value();
  const float granted =
      ropefall::WinLoseRewards::GoldGranted(result->RewardGoldCount(), SheetGold());
  result->OnTapToContinueBtn();
  ropefall::UnlockHeroPopup* unlock = nullptr;
  ASSERT_TRUE(road.PlayUntil(
      [&] {
        unlock = ropefall::UIPopup::GetView<ropefall::UnlockHeroPopup>();
        return unlock && unlock->GetGameObject()->ActiveSelf();
      },
      30));
  EXPECT_TRUE(garrick->PlayerHeroInfo().isUnlock);
  EXPECT_EQ(unlock->nameHeroTxt->GetText(), "Garrick");
  EXPECT_TRUE(unlock->unlockNewObj->ActiveSelf()) << "the heading of a hero won by chapters";
  EXPECT_FALSE(unlock->youGotObj->ActiveSelf());
  EXPECT_EQ(log.Count("not built: NoAdsPopup"), 1) << "the loss offer also after a victory";
  road.h.StepSeconds(3);
  EXPECT_FLOAT_EQ(PlayerModel::PlayerGold().Value(), gold) << "nothing granted before it closes";
  EXPECT_EQ(expUp.Count(), 0u);
  unlock->OnClose();
  unlock->OnClose();
  road.h.StepSeconds(1);
  EXPECT_FLOAT_EQ(PlayerModel::PlayerGold().Value() - gold, granted) << "granted once";
  EXPECT_EQ(expUp.Count(), 1u);
  EXPECT_EQ(PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign, 2);
  EXPECT_EQ(ropefall::BattleController::Instance()->LoseCount(), 3) << "a victory counts none";
}

TEST(ResultFlow, ADefeatIsRevivedOnceByARewardedAdAndTheSecondEndsTheRun) {
  test::TempDir dir;
  test::MainRoad road(dir.Path());
  // A player who has cleared a chapter: the revive costs an ad.
  PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = 1;
  PlayerModel::PlayerCampaignInfo().Save();
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::Earned);
  ASSERT_TRUE(road.h.StepUntil(
      [] { return ropefall::AdsManager::Instance()->IsRewardedVideoAvailable(); }, 60 * 30));
  test::Heard<bool, int> revives(GameSignal::Battle().OnReviveHero);
  ASSERT_TRUE(road.Fight());
  ropefall::BaseHeroCharacter* hero = road.Mode()->CurrentHero();
  ASSERT_NE(hero, nullptr);
  hero->characterStats[Stat::Hp].initValue = 1;
  hero->characterStats[Stat::Hp].currentValue = 1;
  ASSERT_TRUE(road.PlayUntil([&] { return revives.Count() == 1; }, 120));
  EXPECT_EQ(revives.calls.front(), (std::tuple<bool, int>{true, 2}));
  EXPECT_TRUE(road.Mode()->IsRevived());
  EXPECT_EQ(Analytics().EventsNamed("revive").size(), 1u);
  EXPECT_TRUE(Analytics().EventsNamed("lose_chap").empty()) << "the first defeat was revived";
  ASSERT_TRUE(road.PlayUntil([&] { return road.Home(); }, 120));
  EXPECT_EQ(revives.Count(), 1u) << "one revive per run";
  EXPECT_EQ(ropefall::BattleController::Instance()->LoseCount(), 2);
  EXPECT_EQ(Analytics().EventsNamed("lose_chap").size(), 1u);
  EXPECT_FALSE(PlayerModel::PlayerCampaignProgressInfo().IsCampaignProgress());
  EXPECT_EQ(PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign, 1) << "no chapter won";
}

}  // namespace
