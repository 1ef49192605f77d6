// The spell choice in a real battle of the main scene, at its first choice: prices, rerolls, the
// ad card, claim-all, and the choice that ends once whatever arrives late.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/front/GamePuzzleFront.h"
#include "data/player/PlayerModel.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/spells/SOSpells.h"
#include "engine/canvas/Text.h"
#include "foundation/signals/GameSignal.h"
#include "progression/spells/ItemSpellView.h"
#include "progression/spells/SpellsPopup.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "services/ads/AdsManager.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/MainRoad.h"
#include "tests/support/TempDir.h"

namespace {

using ropefall::GamePuzzleFront;
using ropefall::GameSignal;
using ropefall::ItemSpellView;
using ropefall::PlayerModel;
using ropefall::SpellsPopup;

sdk::SandboxAnalytics& Analytics() {
  return *dynamic_cast<sdk::SandboxAnalytics*>(&sdk::Analytics::Get());
}

class SpellChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    popup = road.UntilSpellChoice();
    ASSERT_NE(popup, nullptr) << "the first spell choice opened";
  }
  // A player who has cleared a chapter (ads and their prices on), holding `balls`, and a new
  // choice started.
  void Restart(int balls, bool chapterCleared = true) {
    PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = chapterCleared ? 1 : 0;
    GamePuzzleFront::UseBall(GamePuzzleFront::TotalBallPuzzle());
    GamePuzzleFront::BuffBallPuzzle(balls);
    popup->Init();
    road.h.StepSeconds(0.6);  // the cards open
  }
  std::vector<ItemSpellView*> Cards() const {
    std::vector<ItemSpellView*> cards;
    for (const auto& c : popup->itemSpellViews)
      if (c && c->GetGameObject()->ActiveSelf()) cards.push_back(c.Get());
    return cards;
  }
  static bool Shown(const eng::Component* c) {
    return c && c->GetGameObject()->ActiveInHierarchy();
  }
  bool AdsReady() {
    return road.h.StepUntil(
        [] { return ropefall::AdsManager::Instance()->IsRewardedVideoAvailable(); }, 60 * 30);
  }

  test::TempDir dir;
  test::MainRoad road{dir.Path()};
  SpellsPopup* popup = nullptr;
  test::Heard<> done{GameSignal::Battle().SpellsDone};
};

TEST_F(SpellChoice, ThreeCardsPricedCheapestFirstEachAtItsRule) {
  Restart(1000);
  const std::vector<ItemSpellView*> cards = Cards();
  ASSERT_EQ(cards.size(), 3u);
  for (size_t i = 0; i < cards.size(); ++i) {
    ropefall::SOBaseSpellItem* spell = cards[i]->SoBaseSpellItem();
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(cards[i]->idSpell, static_cast<int>(i));
    EXPECT_FALSE(spell->onlyBuyAds) << "no ad-only special from 100 balls on";
    EXPECT_EQ(cards[i]->PriceBall(), spell->PriceBall()) << "every price covered: its own";
    const std::string text = cards[i]->priceTxt->GetText();
    EXPECT_EQ(text, cards[i]->PriceBall() == 0
                        ? "Free"
                        : "Buy <sprite index=0> " + std::to_string(cards[i]->PriceBall()));
  }
  EXPECT_LE(cards[0]->SoBaseSpellItem()->PriceBall(), cards[1]->SoBaseSpellItem()->PriceBall());
  EXPECT_EQ(popup->titleText->GetText(), "SELECT A NEW SKILL");
  EXPECT_EQ(popup->titleText->FontSize(), 50);
  road.Screenshot("popups_spell_choice");
}

TEST_F(SpellChoice, APaidRerollCostsItsPriceRaisesItAndANewChoiceStartsAgainFromTheBase) {
  Restart(1000);
  ropefall::SOSpells* spells = ropefall::BattleController::SpellUsing();
  ASSERT_NE(spells, nullptr);
  const int base = spells->priceBallRefreshBase;
  const int add = spells->priceBallRefreshEachTimeAdd;
  EXPECT_EQ(popup->PriceBallRefresh(), base);
  EXPECT_EQ(popup->refreshText->GetText(), "Refresh <sprite index=0> " + std::to_string(base));
  EXPECT_TRUE(Shown(popup->refreshBtn.Get())) << "no free rerolls: the paid one shows";
  EXPECT_FALSE(Shown(popup->refreshFreeBtn.Get()));
  popup->OnRefreshBtn();
  EXPECT_EQ(GamePuzzleFront::TotalBallPuzzle(), 1000 - base);
  EXPECT_EQ(popup->PriceBallRefresh(), base + add);
  EXPECT_EQ(popup->refreshText->GetText(),
            "Refresh <sprite index=0> " + std::to_string(base + add));
  EXPECT_EQ(Analytics().EventsNamed("refresh_spell_normal").size(), 1u);
  popup->Init();
  EXPECT_EQ(popup->PriceBallRefresh(), base) << "every choice starts from the base price";
}

TEST_F(SpellChoice, ARerollTooDearIsRedAndDoesNothing) {
  ropefall::SOSpells* spells = ropefall::BattleController::SpellUsing();
  ASSERT_NE(spells, nullptr);
  Restart(spells->priceBallRefreshBase - 1);
  EXPECT_EQ(popup->refreshText->GetColor(), (eng::Color{1, 0, 0, 1}));
  popup->OnRefreshBtn();
  EXPECT_EQ(GamePuzzleFront::TotalBallPuzzle(), spells->priceBallRefreshBase - 1);
  EXPECT_EQ(popup->PriceBallRefresh(), spells->priceBallRefreshBase);
}

TEST_F(SpellChoice, AnUnaffordableCardIsClaimedByAnAdAndEndsTheChoiceOnce) {
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::Earned);
  ASSERT_TRUE(AdsReady());
  Restart(0);
  ItemSpellView* card = nullptr;
  for (ItemSpellView* c : Cards())
    if (!c->CanBuy()) card = c;
  ASSERT_NE(card, nullptr) << "with no balls a priced card cannot be bought";
  EXPECT_TRUE(Shown(card->buyByAdsBtn.Get()));
  EXPECT_EQ(card->priceTxt->GetColor(), (eng::Color{1, 0, 0, 1}));
  card->OnBuyBtn();
  EXPECT_FALSE(card->_claimed()) << "not affordable: the buy button does nothing";
  const size_t owned = ropefall::BattleController::CurrentSpellOwns().size();
  card->OnBuyByAdsBtn();
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 60));
  EXPECT_TRUE(card->_claimed());
  EXPECT_EQ(ropefall::BattleController::CurrentSpellOwns().size(), owned + 1);
  EXPECT_EQ(Analytics().EventsNamed("buy_spell_ads").size(), 1u);
  road.h.StepSeconds(2);
  EXPECT_EQ(done.Count(), 1u);
}

TEST_F(SpellChoice, AnAdBuyEndingAfterAnotherCardWasClaimedClaimsNothing) {
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::Earned);
  ASSERT_TRUE(AdsReady());
  test::LogCapture log;
  Restart(1000);
  std::vector<ItemSpellView*> cards = Cards();
  ASSERT_GE(cards.size(), 2u);
  const size_t owned = ropefall::BattleController::CurrentSpellOwns().size();
  // The interstitial of the choice's start first runs its course.
  road.h.StepSeconds(8);
  ASSERT_TRUE(AdsReady());
  cards[0]->OnBuyByAdsBtn();  // the ad plays for a while
  cards[1]->OnBuyBtn();
  EXPECT_TRUE(cards[1]->_claimed());
  cards[0]->OnBuyBtn();  // tapped while it closes
  EXPECT_FALSE(cards[0]->_claimed());
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 60));
  road.h.StepSeconds(25);  // the ad ends, earned, long after
  EXPECT_EQ(done.Count(), 1u) << "one SpellsDone, one turn loop";
  EXPECT_FALSE(cards[0]->_claimed());
  EXPECT_EQ(ropefall::BattleController::CurrentSpellOwns().size(), owned + 1);
  EXPECT_EQ(log.Count("ads_reward_complete"), 1) << "the late ad did end, earned";
}

TEST_F(SpellChoice, BelowAHundredBallsTheLastCardIsAnAdOnlySpecialPricedAboveTheBalls) {
  Restart(60);
  const std::vector<ItemSpellView*> cards = Cards();
  ASSERT_FALSE(cards.empty());
  ItemSpellView* last = cards.back();
  ASSERT_TRUE(last->SoBaseSpellItem()->onlyBuyAds);
  const int price = last->PriceBall();
  EXPECT_GE(price, 65);
  EXPECT_LE(price, 105);
  EXPECT_EQ(price % 5, 0) << "5 to 45 more than held, in fives";
  EXPECT_TRUE(Shown(last->buyByAdsBtn.Get()));
  EXPECT_TRUE(Shown(popup->IconAdsGetAllImg.Get())) << "a chapter cleared: claim-all costs an ad";
  EXPECT_TRUE(Shown(popup->refreshByAdsBtn.Get()));
}

TEST_F(SpellChoice, ClaimAllBeforeAnyChapterIsClearedTakesEveryCardWithoutAnAd) {
  Restart(40, /*chapterCleared=*/false);
  EXPECT_TRUE(Shown(popup->getAllBtn.Get())) << "fewer than 100 balls";
  EXPECT_FALSE(Shown(popup->IconAdsGetAllImg.Get())) << "no ad mark before a chapter is cleared";
  const size_t owned = ropefall::BattleController::CurrentSpellOwns().size();
  const size_t offered = Cards().size();
  popup->OnGetAllBtn();
  EXPECT_EQ(ropefall::BattleController::CurrentSpellOwns().size(), owned + offered);
  EXPECT_EQ(GamePuzzleFront::TotalBallPuzzle(), 40) << "no balls spent";
  EXPECT_EQ(Analytics().EventsNamed("spells_claim_all_ads").size(), 1u);
  popup->OnGetAllBtn();
  EXPECT_EQ(ropefall::BattleController::CurrentSpellOwns().size(), owned + offered)
      << "claim-all after a claim does nothing";
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 30));
  road.h.StepSeconds(1);
  EXPECT_EQ(done.Count(), 1u);
}

TEST_F(SpellChoice, ClaimingHidesTheRerollsAndClaimAll) {
  Restart(40, /*chapterCleared=*/false);
  ItemSpellView* card = Cards().front();
  card->OnBuyBtn();
  EXPECT_FALSE(Shown(popup->getAllBtn.Get()));
  EXPECT_FALSE(Shown(popup->refreshBtn.Get()));
  EXPECT_FALSE(Shown(popup->refreshFreeBtn.Get()));
  EXPECT_FALSE(Shown(popup->refreshByAdsBtn.Get()));
}

}  // namespace
