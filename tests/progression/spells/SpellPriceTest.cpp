/*
 * Checks the rules behind the spell choice on plain values, without opening a scene: what a card
 * costs, what a discount leaves of that price, and when claim-all is offered. Each rule has its
 * own table of named rows feeding one parameterised test. The pricing function takes its random
 * draw as a callable, so the test supplies a fixed number and counts how often it was asked for.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/types/GameEnums.h"
#include "progression/spells/ItemSpellView.h"
#include "progression/spells/SpellsPopup.h"

namespace {

using ropefall::ItemSpellView;
using ropefall::RarityType;
using ropefall::SpellsPopup;

struct PriceCase {
  const char* name;
  int balls;
  int price;
  bool noChapterCleared;
  bool onlyBuyAds;
  bool isLastItem;
  RarityType rarity;
  // The number the fake draw returns. It counts in fives: with 120 balls, 9 gives 120 + 45 = 165.
  int k;
  int expected;
  int draws;  // how often the 1..9 draw was made
};

class PriceTable : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceTable, TheFirstRuleThatAppliesSetsThePrice) {
  const PriceCase& c = GetParam();
  int draws = 0;
  // The rules are tried in order: new player, ad-only, unaffordable UnCommon, then the plain
  // price. A row that meets several conditions shows which one wins.
  const int price = ItemSpellView::SetupPrice(c.balls, c.price, c.noChapterCleared, c.onlyBuyAds,
                                              c.isLastItem, c.rarity, [&] {
                                                // Counting the calls shows that the draw is made for
                                                // the ad-only rule alone; a needless draw would pass
                                                // unnoticed if just the price were compared.
                                                ++draws;
                                                return c.k;
                                              });
  EXPECT_EQ(price, c.expected);
  EXPECT_EQ(draws, c.draws);
}

// The ad-only rows build on the balls held, so their listed price of 50 plays no part. An UnCommon
// at 150 with 120 balls is free unless it is the last card.
INSTANTIATE_TEST_SUITE_P(
    Table, PriceTable,
    ::testing::Values(
        // Before any chapter is cleared an unaffordable card costs the balls held, in tens.
        PriceCase{"NewPlayerPaysWhatTheyHoldInTens", 37, 50, true, false, false, RarityType::Common,
                  1, 30, 0},
        PriceCase{"NewPlayerAffordablePaysThePrice", 60, 50, true, false, false, RarityType::Common,
                  1, 50, 0},
        PriceCase{"NewPlayerRuleComesBeforeTheAdOnly", 37, 50, true, true, true, RarityType::Rare,
                  4, 30, 0},
        PriceCase{"AdOnlyCostsFiveToFortyFiveMore", 120, 50, false, true, true, RarityType::Rare, 9,
                  165, 1},
        PriceCase{"AdOnlySmallestStep", 120, 50, false, true, true, RarityType::Rare, 1, 125, 1},
        PriceCase{"UnCommonOffTheLastCardIsFree", 120, 150, false, false, false,
                  RarityType::UnCommon, 1, 0, 0},
        PriceCase{"UnCommonOnTheLastCardCostsItsPrice", 120, 150, false, false, true,
                  RarityType::UnCommon, 1, 150, 0},
        PriceCase{"AffordableUnCommonCostsItsPrice", 200, 150, false, false, false,
                  RarityType::UnCommon, 1, 150, 0},
        PriceCase{"CommonCostsItsPrice", 120, 150, false, false, false, RarityType::Common, 1, 150,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

struct DiscountCase {
  const char* name;
  int price;
  float discount;
  int expected;
};

class DiscountTable : public ::testing::TestWithParam<DiscountCase> {};

// 30 less a quarter is 22.5 and becomes 22; 19 less a tenth is 17.1 and becomes 17.
TEST_P(DiscountTable, TheSkillDiscountTruncatesTowardZero) {
  const DiscountCase& c = GetParam();
  EXPECT_EQ(ItemSpellView::Discounted(c.price, c.discount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DiscountTable,
                         ::testing::Values(DiscountCase{"QuarterOffThirty", 30, 0.25f, 22},
                                           DiscountCase{"NoDiscount", 150, 0, 150},
                                           DiscountCase{"TenPercentOffNineteen", 19, 0.1f, 17},
                                           DiscountCase{"FreeStaysFree", 0, 0.25f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GetAllCase {
  const char* name;
  int balls;
  std::vector<int> prices;
  bool shown;
};

class GetAllTable : public ::testing::TestWithParam<GetAllCase> {};

// Each price is compared with the balls on its own, not as a sum: 30, 60 and 100 come to 190, yet
// 100 balls are enough. A price equal to the balls counts as affordable, while 101 does not.
TEST_P(GetAllTable, ClaimAllShowsBelowAHundredBallsOrWhenEveryCardIsAffordable) {
  const GetAllCase& c = GetParam();
  EXPECT_EQ(SpellsPopup::CanGetAll(c.balls, c.prices), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GetAllTable,
    ::testing::Values(GetAllCase{"BelowAHundredAlways", 99, {500, 600, 700}, true},
                      GetAllCase{"AHundredAndAllAffordable", 100, {30, 60, 100}, true},
                      GetAllCase{"AHundredAndOneTooDear", 100, {30, 60, 101}, false},
                      GetAllCase{"TwoCardsBothAffordable", 250, {100, 200}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
