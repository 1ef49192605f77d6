// The result popup in a real battle of the main scene: the revive offer and its countdown with
// its ticks, the doubled reward, a result that claims once whatever arrives late, and the loss
// offer after every third defeat.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/CampaingnMode.h"
#include "data/player/PlayerModel.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "foundation/signals/GameSignal.h"
#include "progression/result/WinLosePopup.h"
#include "progression/result/WinLoseRewards.h"
#include "services/ads/AdsManager.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/MainRoad.h"
#include "tests/support/PopupBot.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"
#include "ui/home/UIManager.h"
#include "ui/popups/UIPopup.h"

namespace {

using ropefall::GameSignal;
using ropefall::PlayerModel;
using ropefall::WinLosePopup;
using Stat = ropefall::CharacterStatType;

class ResultTest : public ::testing::Test {
 protected:
  // A defeat at the first blow; the result popup once it shows its content.
  WinLosePopup* Lose(bool chapterCleared) {
    PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = chapterCleared ? 1 : 0;
    road.bot->active = false;
    EXPECT_TRUE(road.Fight());
    ropefall::BaseHeroCharacter* hero = road.Mode()->CurrentHero();
    hero->characterStats[Stat::Hp].initValue = 1;
    hero->characterStats[Stat::Hp].currentValue = 1;
    WinLosePopup* popup = nullptr;
    EXPECT_TRUE(road.PlayUntil(
        [&] {
          popup = ropefall::UIPopup::GetView<WinLosePopup>();
          return popup && popup->objContent->ActiveSelf();
        },
        120));
    return popup;
  }
  static bool Shown(const eng::Component* c) {
    return c && c->GetGameObject()->ActiveInHierarchy();
  }
  // Steps `seconds` of game time; the revive ticks heard meanwhile, each a voice of its own.
  int StepCountingTicks(double seconds) {
    auto& audio = dynamic_cast<eng::NullAudioBackend&>(eng::AudioSystem::Get().Backend());
    std::set<eng::VoiceId> ticks;
    auto listen = [&] {
      for (const eng::NullAudioBackend::Voice& v : audio.Voices())
        if (v.start.clip->Name().ends_with("SFX_ReviveTime")) ticks.insert(v.start.id);
    };
    listen();
    const double end = eng::Time::TimeSinceStart() + seconds;
    while (eng::Time::TimeSinceStart() < end) {
      road.h.Step();
      listen();
    }
    return static_cast<int>(ticks.size());
  }
  static float SheetGold() {
    const auto& sheet = ropefall::TotalStatInfo::statHero();
    auto it = sheet.find(Stat::Gold);
    return it == sheet.end() ? 0 : it->second.initValue;
  }

  test::TempDir dir;
  test::MainRoad road{dir.Path()};
  test::Heard<> ended{GameSignal::Battle().OnEndBattle};
};

TEST_F(ResultTest, BeforeAnyChapterIsClearedTheDefeatOffersAFreeReviveUnderItsCountdown) {
  WinLosePopup* popup = Lose(false);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->reviveFreeBtn.Get()));
  EXPECT_FALSE(Shown(popup->reviveBtn.Get()));
  EXPECT_FALSE(Shown(popup->doubleRewardsBtn.Get())) << "no ads before a chapter is cleared";
  EXPECT_TRUE(popup->objRevive->ActiveSelf());
  EXPECT_EQ(popup->timeCanRevive->GetText(), "8");
  EXPECT_EQ(popup->waveTxt->GetText(), "1/6");
  road.Screenshot("popups_defeat_revive");
  // Left to run out: a tick at 8 and at every whole second down to 0, the offer goes, the run is
  // cleared, and a second later the reward shows.
  EXPECT_EQ(StepCountingTicks(8.1), 9);
  EXPECT_FALSE(popup->objRevive->ActiveSelf());
  EXPECT_FALSE(popup->ReviveOffered());
  EXPECT_FALSE(PlayerModel::PlayerCampaignProgressInfo().IsCampaignProgress());
  EXPECT_FALSE(popup->objReward->ActiveSelf());
  road.h.StepSeconds(1.1);
  EXPECT_TRUE(popup->objReward->ActiveSelf());
  // A revive after the countdown ran out does nothing.
  test::Heard<bool, int> revives(GameSignal::Battle().OnReviveHero);
  popup->OnReviveFreeBtn();
  road.h.StepSeconds(1);
  EXPECT_EQ(revives.Count(), 0u);
  EXPECT_FALSE(popup->SuccessfulRevive());
}

TEST_F(ResultTest, ContinueWhileTheDoubleAdPlaysClaimsOnceAndTheLateAdDoublesNothing) {
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::Earned);
  ASSERT_TRUE(road.h.StepUntil(
      [] { return ropefall::AdsManager::Instance()->IsRewardedVideoAvailable(); }, 60 * 30));
  WinLosePopup* popup = Lose(true);
  ASSERT_NE(popup, nullptr);
  popup->OnNoThanksBtn();
  ASSERT_TRUE(popup->objReward->ActiveSelf());
  const float gold = PlayerModel::PlayerGold().Value();
  const int reward = popup->RewardGoldCount();
  test::LogCapture log;
  popup->OnDoubleRewardsBtn();  // the ad plays for a while
  popup->OnTapToContinueBtn();
  popup->OnTapToContinueBtn();
  ASSERT_TRUE(road.PlayUntil([&] { return road.Home(); }, 30));
  road.h.StepSeconds(25);
  EXPECT_EQ(log.Count("ads_reward_complete"), 1) << "the doubling ad did end, earned";
  EXPECT_EQ(ended.Count(), 1u) << "the battle ended once";
  EXPECT_EQ(popup->RewardGoldCount(), reward) << "not doubled after the claim";
  EXPECT_FLOAT_EQ(PlayerModel::PlayerGold().Value() - gold,
                  ropefall::WinLoseRewards::GoldGranted(reward, SheetGold()));
}

TEST_F(ResultTest, TheDoubledRewardDoublesGoldAndExperienceBeforeTheGoldStat) {
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::Earned);
  ASSERT_TRUE(road.h.StepUntil(
      [] { return ropefall::AdsManager::Instance()->IsRewardedVideoAvailable(); }, 60 * 30));
  WinLosePopup* popup = Lose(true);
  ASSERT_NE(popup, nullptr);
  popup->OnNoThanksBtn();
  const float gold = PlayerModel::PlayerGold().Value();
  const int reward = popup->RewardGoldCount();
  const int exp = popup->RewardExpCount();
  road.h.StepSeconds(6);  // an interstitial of the defeat may still run
  popup->OnDoubleRewardsBtn();
  ASSERT_TRUE(road.PlayUntil([&] { return ended.Count() > 0; }, 40));
  ASSERT_TRUE(road.PlayUntil([&] { return road.Home(); }, 10));
  EXPECT_EQ(popup->RewardGoldCount(), 2 * reward);
  EXPECT_EQ(popup->RewardExpCount(), 2 * exp);
  EXPECT_FLOAT_EQ(PlayerModel::PlayerGold().Value() - gold,
                  ropefall::WinLoseRewards::GoldGranted(2 * reward, SheetGold()));
}

TEST_F(ResultTest, AFailedReviveAdLeavesTheCountdownRunning) {
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::ClosedEarly);
  ASSERT_TRUE(road.h.StepUntil(
      [] { return ropefall::AdsManager::Instance()->IsRewardedVideoAvailable(); }, 60 * 30));
  WinLosePopup* popup = Lose(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->reviveBtn.Get()));
  EXPECT_FALSE(Shown(popup->reviveFreeBtn.Get()));
  test::Heard<bool, int> revives(GameSignal::Battle().OnReviveHero);
  popup->OnReviveBtn();
  ASSERT_TRUE(road.PlayUntil([&] { return popup->objReward->ActiveSelf(); }, 60));
  EXPECT_EQ(revives.Count(), 0u);
  EXPECT_FALSE(popup->SuccessfulRevive());
  EXPECT_FALSE(PlayerModel::PlayerCampaignProgressInfo().IsCampaignProgress());
}

// Three defeats in a row, each declined and continued: the shell's loss list (filled here; the
// shop's offers that fill it are still to come, so the one drawn is reported not built) is asked
// once, when the third result has closed.
TEST_F(ResultTest, EveryThirdDefeatAsksForOneLossOffer) {
  ropefall::UIManager* ui = ropefall::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  ui->popupLoseGames = {"NoAdsPopup", "SpeedBoostPopup"};
  test::LogCapture log;
  auto offers = [&] {
    return log.Count("not built: NoAdsPopup") + log.Count("not built: SpeedBoostPopup");
  };
  for (int defeat = 1; defeat <= 3; ++defeat) {
    WinLosePopup* popup = Lose(true);
    ASSERT_NE(popup, nullptr) << "defeat " << defeat;
    popup->OnNoThanksBtn();
    EXPECT_EQ(offers(), 0) << "none before the result closes";
    popup->OnTapToContinueBtn();
    ASSERT_TRUE(road.PlayUntil([&] { return road.Home(); }, 30)) << "defeat " << defeat;
    EXPECT_EQ(ropefall::BattleController::Instance()->LoseCount(), defeat);
    EXPECT_EQ(offers(), defeat == 3 ? 1 : 0) << "defeat " << defeat;
  }
}

struct LossOfferCase {
  const char* name;
  int loseCount;
  bool shows;
};

class LossOfferRule : public ::testing::TestWithParam<LossOfferCase> {};

TEST_P(LossOfferRule, FollowsTheDefeatsSinceTheAppStarted) {
  EXPECT_EQ(WinLosePopup::ShowsLossOffer(GetParam().loseCount), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LossOfferRule,
    ::testing::Values(LossOfferCase{"NoDefeat", 0, false}, LossOfferCase{"First", 1, false},
                      LossOfferCase{"Second", 2, false}, LossOfferCase{"Third", 3, true},
                      LossOfferCase{"Fourth", 4, false}, LossOfferCase{"Sixth", 6, true},
                      LossOfferCase{"Ninth", 9, true}),
    test::RowName());

}  // namespace
