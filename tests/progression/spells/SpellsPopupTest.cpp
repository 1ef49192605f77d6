// The spell choice in a real battle of the main scene, at its first choice: prices, rerolls, the
// ad card, claim-all, the choice that ends once whatever arrives late, an offer of fewer spells,
// the free rerolls of the stat sheet, the extra pick and the boss fight's several picks.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/front/BossBattleInfo.h"
#include "battle/front/GamePuzzleFront.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/CampaingnMode.h"
#include "data/player/PlayerModel.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/spells/SOSpells.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/canvas/Text.h"
#include "engine/content/AssetDatabase.h"
#include "foundation/signals/GameSignal.h"
#include "progression/home/LevelupPopup.h"
#include "progression/spells/ItemSpellView.h"
#include "progression/spells/SpellsPopup.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "services/ads/AdsManager.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/MainRoad.h"
#include "tests/support/PopupBot.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using ropefall::GamePuzzleFront;
using ropefall::GameSignal;
using ropefall::ItemSpellView;
using ropefall::PlayerModel;
using ropefall::SpellsPopup;
using Stat = ropefall::CharacterStatType;

// Works only while the installed analytics is the sandbox implementation, whose recorded events
// the tests count.
sdk::SandboxAnalytics& Analytics() {
  return *dynamic_cast<sdk::SandboxAnalytics*>(&sdk::Analytics::Get());
}

// A null component counts as not shown, so a check that something is hidden also passes when the
// reference is unset.
bool Shown(const eng::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }

// Each test starts with the popup open at the battle's first choice. Most then call Restart() to
// fix the balls and the chapter state, and act by calling the button handlers directly, which
// bypasses any hiding of the buttons.
class SpellChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    popup = road.UntilSpellChoice();
    // A fatal failure here keeps the test body from running, so the tests can use popup without
    // checking it.
    ASSERT_NE(popup, nullptr) << "the first spell choice opened";
  }
  // A player who has cleared a chapter (ads and their prices on), holding `balls`, and a new
  // choice started.
  void Restart(int balls, bool chapterCleared = true) {
    // Set before Init(), because the prices and the ad buttons depend on whether a chapter was
    // cleared.
    PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = chapterCleared ? 1 : 0;
    // Spending the whole stock first makes the count exactly `balls`, whatever the battle had
    // already earned.
    GamePuzzleFront::UseBall(GamePuzzleFront::TotalBallPuzzle());
    GamePuzzleFront::BuffBallPuzzle(balls);
    // Starts a new choice on the popup that is already open instead of playing on to the next one.
    popup->Init();
    road.h.StepSeconds(0.6);  // the cards open
  }
  // Cards without a spell are inactive and are skipped, so the size is the number of cards on
  // offer. The order is the popup's own, which makes front() the first card and back() the last.
  std::vector<ItemSpellView*> Cards() const {
    std::vector<ItemSpellView*> cards;
    for (const auto& c : popup->itemSpellViews)
      if (c && c->GetGameObject()->ActiveSelf()) cards.push_back(c.Get());
    return cards;
  }
  // Steps up to 1800 frames for a rewarded ad to load and returns false if none did. Needed before
  // an ad buy, which could not start otherwise.
  bool AdsReady() {
    return road.h.StepUntil(
        [] { return ropefall::AdsManager::Instance()->IsRewardedVideoAvailable(); }, 60 * 30);
  }

  // Declared before road, which is built from its path; members are destroyed in reverse, so the
  // directory outlives the scene using it.
  test::TempDir dir;
  test::MainRoad road{dir.Path()};
  SpellsPopup* popup = nullptr;
  // Listens from the fixture's construction and is not reset, so a count of 1 at the end means one
  // signal over the whole test.
  test::Heard<> done{GameSignal::Battle().SpellsDone};
};

TEST_F(SpellChoice, ThreeCardsPricedCheapestFirstEachAtItsRule) {
  // 1000 balls are meant to cover every price, which keeps the new-player, ad-only and free-card
  // rules out of this test.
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
  // Compares the spells' own prices and allows a tie; the third card's place is not checked.
  EXPECT_LE(cards[0]->SoBaseSpellItem()->PriceBall(), cards[1]->SoBaseSpellItem()->PriceBall());
  EXPECT_EQ(popup->titleText->GetText(), "SELECT A NEW SKILL");
  EXPECT_EQ(popup->titleText->FontSize(), 50);
  road.Screenshot("popups_spell_choice");
}

TEST_F(SpellChoice, APaidRerollCostsItsPriceRaisesItAndANewChoiceStartsAgainFromTheBase) {
  Restart(1000);
  ropefall::SOSpells* spells = ropefall::BattleController::SpellUsing();
  ASSERT_NE(spells, nullptr);
  // Both amounts are read from the catalogue, so the test holds when the game data is rebalanced.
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
  // Init() is called without Restart() so that only the reroll price goes back; the balls stay
  // spent.
  popup->Init();
  EXPECT_EQ(popup->PriceBallRefresh(), base) << "every choice starts from the base price";
}

TEST_F(SpellChoice, ARerollTooDearIsRedAndDoesNothing) {
  ropefall::SOSpells* spells = ropefall::BattleController::SpellUsing();
  ASSERT_NE(spells, nullptr);
  // One ball short of the price, the closest amount that must still be refused.
  Restart(spells->priceBallRefreshBase - 1);
  EXPECT_EQ(popup->refreshText->GetColor(), (eng::Color{1, 0, 0, 1}));
  // The handler itself has to refuse: neither the balls nor the price may move.
  popup->OnRefreshBtn();
  EXPECT_EQ(GamePuzzleFront::TotalBallPuzzle(), spells->priceBallRefreshBase - 1);
  EXPECT_EQ(popup->PriceBallRefresh(), spells->priceBallRefreshBase);
}

TEST_F(SpellChoice, AnUnaffordableCardIsClaimedByAnAdAndEndsTheChoiceOnce) {
  // Scripted before any ad is shown, so that the ad played below ends with its reward earned.
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::Earned);
  ASSERT_TRUE(AdsReady());
  Restart(0);
  ItemSpellView* card = nullptr;
  // Keeps the last card that cannot be bought, so the test does not rely on where in the offer it
  // stands.
  for (ItemSpellView* c : Cards())
    if (!c->CanBuy()) card = c;
  ASSERT_NE(card, nullptr) << "with no balls a priced card cannot be bought";
  EXPECT_TRUE(Shown(card->buyByAdsBtn.Get()));
  EXPECT_EQ(card->priceTxt->GetColor(), (eng::Color{1, 0, 0, 1}));
  // The refused tap comes first, which shows that the later claim can only come from the ad.
  card->OnBuyBtn();
  EXPECT_FALSE(card->_claimed()) << "not affordable: the buy button does nothing";
  const size_t owned = ropefall::BattleController::CurrentSpellOwns().size();
  card->OnBuyByAdsBtn();
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 60));
  EXPECT_TRUE(card->_claimed());
  EXPECT_EQ(ropefall::BattleController::CurrentSpellOwns().size(), owned + 1);
  EXPECT_EQ(Analytics().EventsNamed("buy_spell_ads").size(), 1u);
  // Time for a late second signal to arrive; checking at once would miss it.
  road.h.StepSeconds(2);
  EXPECT_EQ(done.Count(), 1u);
}

// Two ways of claiming overlap: an ad is started for the first card and, while it plays, the
// second is bought with balls. The ad's reward then arrives at a choice that is already over and
// must change nothing.
TEST_F(SpellChoice, AnAdBuyEndingAfterAnotherCardWasClaimedClaimsNothing) {
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::Earned);
  ASSERT_TRUE(AdsReady());
  // Capturing starts before the ad does, so its completion line is counted at the end.
  test::LogCapture log;
  Restart(1000);
  std::vector<ItemSpellView*> cards = Cards();
  ASSERT_GE(cards.size(), 2u);
  const size_t owned = ropefall::BattleController::CurrentSpellOwns().size();
  // The interstitial of the choice's start first runs its course.
  road.h.StepSeconds(8);
  // Asked again because time has passed and an interstitial may have run since the first check.
  ASSERT_TRUE(AdsReady());
  cards[0]->OnBuyByAdsBtn();  // the ad plays for a while
  cards[1]->OnBuyBtn();
  EXPECT_TRUE(cards[1]->_claimed());
  cards[0]->OnBuyBtn();  // tapped while it closes
  EXPECT_FALSE(cards[0]->_claimed());
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 60));
  // Long enough for the scripted ad to finish after the popup has ended its choice.
  road.h.StepSeconds(25);  // the ad ends, earned, long after
  EXPECT_EQ(done.Count(), 1u) << "one SpellsDone, one turn loop";
  EXPECT_FALSE(cards[0]->_claimed());
  EXPECT_EQ(ropefall::BattleController::CurrentSpellOwns().size(), owned + 1);
  // Without this check the test would also pass if the ad had never finished, and the late reward
  // would go untested.
  EXPECT_EQ(log.Count("ads_reward_complete"), 1) << "the late ad did end, earned";
}

TEST_F(SpellChoice, BelowAHundredBallsTheLastCardIsAnAdOnlySpecialPricedAboveTheBalls) {
  Restart(60);
  const std::vector<ItemSpellView*> cards = Cards();
  ASSERT_FALSE(cards.empty());
  ItemSpellView* last = cards.back();
  ASSERT_TRUE(last->SoBaseSpellItem()->onlyBuyAds);
  const int price = last->PriceBall();
  // The draw runs from 1 to 9 in steps of five: 60 + 5 = 65 at the least and 60 + 45 = 105 at the
  // most.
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
  // Counted before claiming, while the offered cards are still active.
  const size_t offered = Cards().size();
  popup->OnGetAllBtn();
  EXPECT_EQ(ropefall::BattleController::CurrentSpellOwns().size(), owned + offered);
  EXPECT_EQ(GamePuzzleFront::TotalBallPuzzle(), 40) << "no balls spent";
  // The event is expected on this path too, although no ad was needed.
  EXPECT_EQ(Analytics().EventsNamed("spells_claim_all_ads").size(), 1u);
  // A second tap in the same frame, before the popup has had time to close, must not grant the
  // spells again.
  popup->OnGetAllBtn();
  EXPECT_EQ(ropefall::BattleController::CurrentSpellOwns().size(), owned + offered)
      << "claim-all after a claim does nothing";
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 30));
  road.h.StepSeconds(1);
  EXPECT_EQ(done.Count(), 1u);
}

TEST_F(SpellChoice, ClaimingHidesTheRerollsAndClaimAll) {
  Restart(40, /*chapterCleared=*/false);
  // The first card can be bought here: before a chapter is cleared, a price above the 40 balls
  // held comes down to 40.
  ItemSpellView* card = Cards().front();
  card->OnBuyBtn();
  // No frame is stepped after the claim, so the buttons have to be hidden within the tap itself.
  EXPECT_FALSE(Shown(popup->getAllBtn.Get()));
  EXPECT_FALSE(Shown(popup->refreshBtn.Get()));
  EXPECT_FALSE(Shown(popup->refreshFreeBtn.Get()));
  EXPECT_FALSE(Shown(popup->refreshByAdsBtn.Get()));
}

// The catalogue cut down to its first `n` spells that can be bought now, put back afterwards
// (one catalogue for the whole run).
class CutCatalogue {
 public:
  // Must exist before the choice is started, since the offer is drawn from the list as it stands
  // then. Without a catalogue it does nothing and Size() is 0.
  explicit CutCatalogue(size_t n) : _spells(ropefall::BattleController::SpellUsing()) {
    if (!_spells) return;
    // The full list is copied before it is replaced; the destructor has nothing else to restore
    // from.
    _all = _spells->spellItems;
    std::vector<eng::AssetRef<ropefall::SOBaseSpellItem>> kept;
    // Empty references, spells that cannot be bought yet and spells at their maximum are skipped.
    // Fewer than n may remain, so a caller has to check Size().
    for (const auto& ref : _all)
      if (ropefall::SOBaseSpellItem* spell = ref.Get();
          spell && kept.size() < n && spell->CanPurchaseSpell() && !spell->IsMax())
        kept.push_back(ref);
    _spells->spellItems = kept;
  }
  // Restoring in the destructor also covers a failed ASSERT, which returns from the test early;
  // otherwise later tests would run on the cut catalogue.
  ~CutCatalogue() {
    if (_spells) _spells->spellItems = _all;
  }
  // A copy would write the list back a second time, possibly over a newer cut.
  CutCatalogue(const CutCatalogue&) = delete;
  CutCatalogue& operator=(const CutCatalogue&) = delete;
  size_t Size() const { return _spells ? _spells->spellItems.size() : 0; }

 private:
  ropefall::SOSpells* _spells;
  std::vector<eng::AssetRef<ropefall::SOBaseSpellItem>> _all;
};

struct FewerCase {
  const char* name;
  size_t spells;
};

// WithParamInterface adds just the parameter. TestWithParam would bring a second Test base beside
// the one SpellChoice already has.
class FewerOffers : public SpellChoice, public ::testing::WithParamInterface<FewerCase> {};

TEST_P(FewerOffers, ShowOnlyTheCardsTheyHaveAndStillEndTheChoice) {
  CutCatalogue cut(GetParam().spells);
  // Stops the row if the catalogue has too few buyable spells, as the counts below would then mean
  // nothing.
  ASSERT_EQ(cut.Size(), GetParam().spells);
  Restart(1000, /*chapterCleared=*/false);
  ASSERT_EQ(popup->SpellItems().size(), GetParam().spells);
  const std::vector<ItemSpellView*> cards = Cards();
  ASSERT_EQ(cards.size(), GetParam().spells) << "one card per offered spell, the rest hidden";
  for (size_t i = 0; i < cards.size(); ++i) {
    // Card i has to hold offered spell i, so the hidden cards are the ones at the end.
    EXPECT_EQ(cards[i]->SoBaseSpellItem(), popup->SpellItems()[i]);
    EXPECT_TRUE(cards[i]->IsCompleteOpen());
  }
  EXPECT_TRUE(Shown(popup->getAllBtn.Get())) << "every shown card is affordable";
  const size_t owned = ropefall::BattleController::CurrentSpellOwns().size();
  popup->OnGetAllBtn();
  EXPECT_EQ(ropefall::BattleController::CurrentSpellOwns().size(), owned + cards.size());
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 30));
  road.h.StepSeconds(1);
  EXPECT_EQ(done.Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, FewerOffers,
                         ::testing::Values(FewerCase{"OneSpell", 1}, FewerCase{"TwoSpells", 2}),
                         test::RowName());

// The stat is the chance of another pick after a claim. It is held at 1 for three claims, which
// must keep the choice open, and then set to 0 so that the fourth ends it.
TEST_F(SpellChoice, EachClaimRollsTheExtraPickAgainUntilItFails) {
  ropefall::BaseHeroCharacter* hero = road.Mode()->CurrentHero();
  ASSERT_NE(hero, nullptr);
  // A roll in [0, 1) is always below 1: every claim earns another pick.
  hero->characterStats[Stat::ExtraSelectSkill].initValue = 1;
  Restart(1000);
  for (int pick = 0; pick < 3; ++pick) {
    // Fetched anew on each pass, because the extra pick deals a new offer.
    ItemSpellView* card = Cards().front();
    card->OnBuyBtn();
    ASSERT_TRUE(card->_claimed());
    // CanClaim() turns true again once the next offer is ready; buying earlier could be ignored as
    // part of the finished pick.
    ASSERT_TRUE(road.PlayUntil([&] { return popup->CanClaim(); }, 10)) << "pick " << pick;
    EXPECT_EQ(popup->titleText->GetText(), "EXTRA CHOOSE SPELLS");
    EXPECT_EQ(popup->titleText->FontSize(), 50);
    EXPECT_EQ(done.Count(), 0u);
    road.h.StepSeconds(0.6);  // the new cards open
  }
  // A roll from 0 upwards is never below 0, so the next claim earns nothing more.
  hero->characterStats[Stat::ExtraSelectSkill].initValue = 0;
  Cards().front()->OnBuyBtn();
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 30));
  EXPECT_TRUE(popup->ChoiceFinished());
  road.h.StepSeconds(1);
  EXPECT_EQ(done.Count(), 1u);
}

// A hero whose stat sheet grants two free rerolls (2.9, taken whole) at every battle.
class FreeRerolls : public SpellChoice {
 protected:
  void SetUp() override {
    // Set before the base SetUp() starts the battle, because the sheet is read at the battle's
    // start. A later change would not count until the next one.
    ropefall::TotalStatInfo::statHero()[Stat::FreeSkillRerollOnChap].initValue = 2.9f;
    SpellChoice::SetUp();
  }
  // May also be called with no rerolls left; the wait lets the new cards open before the next tap.
  void TapFree() {
    popup->OnRefreshFreeBtn();
    road.h.StepSeconds(0.6);
  }
};

// Follows the count through two battles: 2, then 1 after a tap, still 1 in a new choice, 0 after a
// second tap, and 2 again in the next battle.
TEST_F(FreeRerolls, AreSharedByTheChoicesOfABattleAndComeBackWithTheNext) {
  Restart(1000);
  EXPECT_EQ(popup->FreeRerollCount(), 2);
  EXPECT_TRUE(Shown(popup->refreshFreeBtn.Get()));
  EXPECT_FALSE(Shown(popup->refreshBtn.Get())) << "one of the two reroll buttons";
  EXPECT_EQ(popup->refreshFreeText->GetText(), "Free reroll (2)");
  TapFree();
  EXPECT_EQ(popup->FreeRerollCount(), 1);
  EXPECT_EQ(popup->refreshFreeText->GetText(), "Free reroll (1)");
  EXPECT_EQ(GamePuzzleFront::TotalBallPuzzle(), 1000) << "free";
  // Restart() is avoided here so that nothing but the new choice could have changed the count.
  popup->Init();  // the next choice of the same battle
  road.h.StepSeconds(0.6);
  EXPECT_EQ(popup->FreeRerollCount(), 1) << "not restored by a new choice";
  TapFree();
  EXPECT_EQ(popup->FreeRerollCount(), 0);
  EXPECT_FALSE(Shown(popup->refreshFreeBtn.Get()));
  EXPECT_TRUE(Shown(popup->refreshBtn.Get())) << "used up: the paid reroll";
  // The button is hidden by now, but its handler is still called: the count must stay at 0 and not
  // turn negative.
  TapFree();
  EXPECT_EQ(popup->FreeRerollCount(), 0);
  // The battle ends (the hero falls) and the next one reads the sheet again.
  Cards().front()->OnBuyBtn();
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 30));
  ropefall::BaseHeroCharacter* hero = road.Mode()->CurrentHero();
  ASSERT_NE(hero, nullptr);
  // Both the base and the current value are lowered, so the hero is left with a single point to
  // lose.
  hero->characterStats[Stat::Hp].initValue = 1;
  hero->characterStats[Stat::Hp].currentValue = 1;
  // The revive has to be declined, or the battle would go on instead of returning home.
  road.bot->reviveOnDefeat = false;
  road.bot->active = true;
  ASSERT_TRUE(road.PlayUntil([&] { return road.Home(); }, 120));
  // The defeat's experience levels the player up, and the level-up popup opens once its icons
  // land; the next puzzle's ropes do not cut under an open popup, so close it as a person would.
  const auto levelup = [] {
    // Gives null until the popup exists, is active and may be closed, so waiting on it also waits
    // out the time in which closing is refused.
    ropefall::LevelupPopup* p = ropefall::UIPopup::GetView<ropefall::LevelupPopup>();
    return p && p->GetGameObject()->ActiveSelf() && p->canClose ? p : nullptr;
  };
  // The level-up may not come, and that is no failure: the next check only asks that no popup is
  // left open.
  if (road.PlayUntil([&] { return levelup() != nullptr; }, 10)) levelup()->OnCloseBtn();
  ASSERT_TRUE(road.PlayUntil([] { return !ropefall::UIPopup::IsPopupOn(); }, 10));
  // The same object must come back, which also keeps the fixture's pointer valid for the last
  // check.
  ASSERT_EQ(road.UntilSpellChoice(), popup) << "one popup, reused";
  EXPECT_EQ(popup->FreeRerollCount(), 2);
}

// The first spell choice of a boss fight against the first event boss.
class BossChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    boss = eng::AssetDatabase::Get().Load<ropefall::SOBossBattleItem>("data/boss/Boss1");
    ASSERT_NE(boss, nullptr);
    // Passing the boss item makes the road lead into the boss fight instead of a campaign battle.
    popup = road.UntilSpellChoice(boss.get());
    ASSERT_NE(popup, nullptr) << "the boss fight's spell choice opened";
    PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = 1;
    GamePuzzleFront::BuffBallPuzzle(1000);
    // The first choice opened before the chapter and the balls were set, so it is started again to
    // take them in.
    popup->Init();
    road.h.StepSeconds(0.6);
  }
  // The installed boss is shared state that outlives the fixture; leaving it would carry the boss
  // fight into the next test.
  void TearDown() override { ropefall::BossEvent::InstallItem(nullptr); }
  // Does nothing when no card is active; the caller notices because the choice then fails to move
  // on.
  void BuyFirst() {
    for (const auto& c : popup->itemSpellViews)
      if (c && c->GetGameObject()->ActiveSelf()) {
        c->OnBuyBtn();
        return;
      }
  }

  test::TempDir dir;
  test::MainRoad road{dir.Path()};
  std::shared_ptr<ropefall::SOBossBattleItem> boss;
  SpellsPopup* popup = nullptr;
  test::Heard<> done{GameSignal::Battle().SpellsDone};
};

TEST_F(BossChoice, AsksForEveryPickTitledByThePicksLeft) {
  const int picks = boss->bossBattleInfos.maxBossSpellPicks;
  // Pins the asset's value, since the titles below are written out for three picks.
  ASSERT_EQ(picks, 3);
  ASSERT_EQ(popup->maxBossSpellPicks(), picks);
  const std::vector<std::string> titles = {"SELECT A NEW SKILL(3/3)", "SELECT A NEW SKILL(2/3)",
                                           "SELECT A NEW SKILL(1/3)"};
  for (int pick = 0; pick < picks; ++pick) {
    ASSERT_TRUE(road.PlayUntil([&] { return popup->CanClaim(); }, 10)) << "pick " << pick;
    road.h.StepSeconds(0.6);
    EXPECT_EQ(popup->titleText->GetText(), titles[static_cast<size_t>(pick)]);
    EXPECT_EQ(popup->titleText->FontSize(), 43);
    // The count is of picks still open, this one included: 3, 2, 1 as pick goes 0, 1, 2, matching
    // the titles.
    EXPECT_EQ(popup->CurrentBossSpellPicks(), picks - pick);
    EXPECT_TRUE(Shown(popup->refreshBtn.Get()) || Shown(popup->refreshFreeBtn.Get()));
    EXPECT_EQ(Shown(popup->refreshByAdsBtn.Get()), pick == 0)
        << "the ad reroll is gone once a card of the choice was claimed";
    BuyFirst();
  }
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 30));
  road.h.StepSeconds(1);
  EXPECT_EQ(done.Count(), 1u) << "one SpellsDone after the last pick";
}

// The reroll swaps the counting title at size 43 for the plain one at size 50, while the picks
// left stay untouched.
TEST_F(BossChoice, ARerollTakesThePlainTitle) {
  popup->OnRefreshBtn();
  EXPECT_EQ(popup->titleText->GetText(), "SELECT A NEW SKILL");
  EXPECT_EQ(popup->titleText->FontSize(), 50);
  EXPECT_EQ(popup->CurrentBossSpellPicks(), 3) << "a reroll is no pick";
}

}  // namespace
