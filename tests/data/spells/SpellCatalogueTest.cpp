/*
 * Checks how the spell catalogue picks the cards it offers a player. GetLstCanRoll gathers
 * candidates by rarity band and preferred window, GetWeightedRandomItems draws from a list by
 * weight, and ShowCollect turns such draws into a sorted offer with its special replacements. The
 * other tests cover resets at the end of waves and battles, the damage flags and lookups. Balls,
 * health and progress come from a fake battle that the tests set before they ask the catalogue,
 * and random results are checked over many rounds.
 */
#include "data/spells/SOSpells.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::CharacterStatType;
using ropefall::RarityType;
using ropefall::SOBaseSpellItem;
using ropefall::SOSpells;
using ropefall::SpellType;

// Fixes the band limits at 80 and 180 balls and starts with 100 health, so that the numbers in the
// tables below hold. The catalogue is hooked into the battle, so using a spell can reach both.
class Catalogue : public ::testing::Test {
 protected:
  Catalogue() {
    catalogue.pointBall1 = 80;
    catalogue.pointBall2 = 180;
    battle.spells = &catalogue;
    battle.SetStats({{CharacterStatType::Hp, 100}});
  }
  // Puts a spell into the catalogue and returns a raw pointer for the test to adjust. The shared
  // pointer kept in spells holds the object alive until the fixture is gone. T selects a derived
  // spell class where its own purchase rules matter.
  template <class T = SOBaseSpellItem>
  T* Add(SpellType type, RarityType rarity, int price, int maxLevel = 3) {
    auto spell = std::make_shared<T>();
    spell->spellType = type;
    spell->rarityType = rarity;
    spell->priceBall = price;
    spell->maxLevel = maxLevel;
    spells.push_back(spell);
    catalogue.spellItems.push_back(test::RefTo<SOBaseSpellItem>(spell));
    return spell.get();
  }
  std::vector<SpellType> Types(const std::vector<SOBaseSpellItem*>& list) {
    std::vector<SpellType> types;
    for (auto* s : list) types.push_back(s->spellType);
    return types;
  }

  test::Harness h;
  test::FakeBattle battle;
  SOSpells catalogue;
  std::vector<std::shared_ptr<SOBaseSpellItem>> spells;
};

struct BandCase {
  const char* name;
  int balls;
  RarityType rarity;
};
class DrawBands : public Catalogue, public ::testing::WithParamInterface<BandCase> {};

// With one spell per rarity, the single candidate tells which band was chosen. A limit belongs to
// the band below it: 80 balls still give UnCommon and 81 give Common, 180 give Common and 181 give
// Rare. The Epic spell must not turn up in any of these rows.
TEST_P(DrawBands, ChooseTheRarityByTheBallsAtHand) {
  Add(SpellType::Attack1, RarityType::UnCommon, 10);
  Add(SpellType::Attack2, RarityType::Common, 10);
  Add(SpellType::Attack3, RarityType::Rare, 10);
  Add(SpellType::DoubleDmgWhenHp50, RarityType::Epic, 10);
  battle.balls = GetParam().balls;
  const auto candidates = catalogue.GetLstCanRoll();
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0]->rarityType, GetParam().rarity);
}

INSTANTIATE_TEST_SUITE_P(Table, DrawBands,
                         ::testing::Values(BandCase{"None", 0, RarityType::UnCommon},
                                           BandCase{"AtPointBall1", 80, RarityType::UnCommon},
                                           BandCase{"AbovePointBall1", 81, RarityType::Common},
                                           BandCase{"AtPointBall2", 180, RarityType::Common},
                                           BandCase{"AbovePointBall2", 181, RarityType::Rare}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
  const char* name;
  int balls;
  bool open;
};
class PreferredWindow : public Catalogue, public ::testing::WithParamInterface<WindowCase> {};

// The window runs from 100 to 200 balls, both ends included, and lets a preferred Epic spell in
// although the bands would not. The one spell of lower rarity is there so the catalogue is not
// made of preferred spells alone.
TEST_P(PreferredWindow, AddsRarePreferredSpellsWithExtraWeightInsideItsBounds) {
  Add(SpellType::Attack1, RarityType::UnCommon, 10);
  SOBaseSpellItem* multishot = Add(SpellType::FireBonusProjectile, RarityType::Epic, 10);
  // The type is named twice on purpose: the list must hold the spell once, while its weight grows
  // by 2 for each mention, 4 in all.
  catalogue.preferredSpellTypes = {SpellType::FireBonusProjectile, SpellType::FireBonusProjectile};
  battle.balls = GetParam().balls;
  // Starting from 0 makes the weight checked below exactly what this one call added.
  multishot->weight = 0;
  const auto candidates = catalogue.GetLstCanRoll();
  const bool listed =
      std::find(candidates.begin(), candidates.end(), multishot) != candidates.end();
  EXPECT_EQ(listed, GetParam().open);
  // Listed once, weighted once per mention of its type.
  EXPECT_FLOAT_EQ(multishot->weight, GetParam().open ? 4.f : 0.f);
}

INSTANTIATE_TEST_SUITE_P(Table, PreferredWindow,
                         ::testing::Values(WindowCase{"Below", 99, false},
                                           WindowCase{"AtTheLowBound", 100, true},
                                           WindowCase{"AtTheHighBound", 200, true},
                                           WindowCase{"Above", 201, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three spells of the right rarity, each in a different state: one at its level cap of 1, one that
// heals a player who is already at full health, and one free to buy. Just the last may remain.
TEST_F(Catalogue, CandidatesAreBuyableAndNotMaxed) {
  Add(SpellType::Attack1, RarityType::UnCommon, 10, 1)->UseSpell();                  // maxed
  Add<ropefall::SOSpellItemHealth>(SpellType::HealthBy1, RarityType::UnCommon, 10);  // full health
  Add(SpellType::CritChance1, RarityType::UnCommon, 10);
  EXPECT_EQ(Types(catalogue.GetLstCanRoll()), std::vector<SpellType>{SpellType::CritChance1});
}

TEST_F(Catalogue, TheWeightedDrawTakesEachSpellOnceAndFavoursOwnedOnes) {
  SOBaseSpellItem* owned = Add(SpellType::Attack1, RarityType::UnCommon, 10);
  Add(SpellType::CritChance1, RarityType::UnCommon, 10);
  Add(SpellType::CritDmg1, RarityType::UnCommon, 10);
  owned->UseSpell();
  std::vector<SOBaseSpellItem*> all = catalogue.Items();
  int ownedFirst = 0;
  for (int i = 0; i < 600; ++i) {
    // The draw writes to the spells' own weight fields, so they are cleared before each round;
    // otherwise earlier rounds would shift the odds.
    for (auto* s : all) s->weight = 0;
    const auto drawn = catalogue.GetWeightedRandomItems(all, 3);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(std::set<SOBaseSpellItem*>(drawn.begin(), drawn.end()).size(), 3u);
    if (drawn[0] == owned) ++ownedFirst;
  }
  EXPECT_FLOAT_EQ(owned->weight, 1.5f);
  // 1.5 of 3.5: about 257 in 600.
  EXPECT_GT(ownedFirst, 200);
  // The count spreads by about 12 around 257, so both limits lie more than four such spreads away
  // and a chance failure is very unlikely.
  EXPECT_LT(ownedFirst, 320);
  // Asking for more than the list holds returns the whole list, not repeats.
  EXPECT_EQ(catalogue.GetWeightedRandomItems(all, 5).size(), 3u);
}

// 3e38 is close to the largest float, about 3.4e38, so adding up weights built on this rate can
// lose the small ones or overflow. The draw must still finish and deliver three cards.
TEST_F(Catalogue, TheDrawEndsWhateverTheWeights) {
  SOBaseSpellItem* huge = Add(SpellType::Attack1, RarityType::UnCommon, 10);
  Add(SpellType::CritChance1, RarityType::UnCommon, 10);
  Add(SpellType::CritDmg1, RarityType::UnCommon, 10);
  catalogue.starBonusRate = 3e38f;
  huge->UseSpell();
  for (int i = 0; i < 50; ++i) {
    for (auto* s : catalogue.Items()) s->weight = 0;
    EXPECT_EQ(catalogue.GetWeightedRandomItems(catalogue.Items(), 3).size(), 3u);
  }
}

// All four spells cost less than the 50 balls at hand and lie in the UnCommon band, so neither
// price nor rarity forces the choice. Which three are drawn varies, hence the twenty rounds; their
// order by price must not.
TEST_F(Catalogue, TheOfferIsThreeCardsCheapestFirst) {
  Add(SpellType::Attack1, RarityType::UnCommon, 30);
  Add(SpellType::CritChance1, RarityType::UnCommon, 10);
  Add(SpellType::CritDmg1, RarityType::UnCommon, 20);
  Add(SpellType::Amor2, RarityType::UnCommon, 5);
  battle.balls = 50;
  for (int i = 0; i < 20; ++i) {
    const auto offer = catalogue.ShowCollect();
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_TRUE(std::is_sorted(offer.begin(), offer.end(),
                               [](auto* a, auto* b) { return a->GetPrice() < b->GetPrice(); }));
    for (auto* s : offer) EXPECT_FALSE(s->onlyBuyAds);
  }
}

// At 40 balls the band holds three spells at 500 each, none within reach. The Rare one at 40 then
// joins the pool although its rarity is outside the band.
TEST_F(Catalogue, WhenNothingDrawnIsAffordableTheAffordableSpellsJoin) {
  Add(SpellType::Attack1, RarityType::UnCommon, 500);
  Add(SpellType::CritChance1, RarityType::UnCommon, 500);
  Add(SpellType::CritDmg1, RarityType::UnCommon, 500);
  SOBaseSpellItem* cheap = Add(SpellType::Attack3, RarityType::Rare, 40);  // outside the band
  battle.balls = 40;  // priced exactly at the balls: still counts as affordable
  int withCheap = 0;
  for (int i = 0; i < 40; ++i) {
    const auto offer = catalogue.ShowCollect();
    ASSERT_EQ(offer.size(), 3u);
    withCheap += std::count(offer.begin(), offer.end(), cheap) > 0;
  }
  // An even draw of three from four would include the cheap spell in about 30 of 40 offers, so
  // more than 10 leaves wide room for chance.
  EXPECT_GT(withCheap, 10);
}

// Both spells cost 100 against 10 balls, so being buyable here means passing the spell's own
// rules, not having the balls. The offer is shorter than three instead of repeating a card.
TEST_F(Catalogue, AnEmptyBandFallsBackToEverythingBuyable) {
  Add(SpellType::Attack3, RarityType::Rare, 100);
  Add(SpellType::CritDmg3, RarityType::Rare, 100);
  battle.balls = 10;  // the UnCommon band is empty
  const auto offer = catalogue.ShowCollect();
  EXPECT_EQ(offer.size(), 2u);  // only two spells can be offered at all
}

struct AdCardCase {
  const char* name;
  int balls;
  bool adOnly;
};
class AdOnlyCard : public Catalogue, public ::testing::WithParamInterface<AdCardCase> {};

// Below 100 balls the last card gives way to a preferred spell that can be had for an ad alone; at
// exactly 100 the offer keeps its own last card and the flag stays off.
TEST_P(AdOnlyCard, ReplacesTheLastCardBelowAHundredBalls) {
  for (SpellType t : {SpellType::Attack1, SpellType::CritChance1, SpellType::CritDmg1})
    Add(t, RarityType::UnCommon, 10);
  SOBaseSpellItem* special = Add(SpellType::SummonGhost, RarityType::Epic, 300);
  catalogue.preferredSpellTypes = {SpellType::SummonGhost};
  // Both bounds lie far above the 99 and 100 balls of the table, so the preferred window cannot
  // bring the spell in and blur the result.
  catalogue.preferredPointBall1 = 1000;  // keep the window shut
  catalogue.preferredPointBall2 = 1000;
  battle.balls = GetParam().balls;
  const auto offer = catalogue.ShowCollect();
  ASSERT_EQ(offer.size(), 3u);
  EXPECT_EQ(offer.back() == special, GetParam().adOnly);
  EXPECT_EQ(special->onlyBuyAds, GetParam().adOnly);
}

INSTANTIATE_TEST_SUITE_P(Table, AdOnlyCard,
                         ::testing::Values(AdCardCase{"NinetyNine", 99, true},
                                           AdCardCase{"AHundred", 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HpRuleCase {
  const char* name;
  int balls;
  float hpFraction;
  float progress;
  SpellType last;  // None: no replacement
  bool adOnly;
};
class HpRule : public Catalogue, public ::testing::WithParamInterface<HpRuleCase> {};

// Above 300 balls the last card depends on health: under a fifth it becomes a heal for an ad, at
// full health past half the chapter it becomes a maximum health spell at its normal price. The
// rows at 300 balls and at progress 0.5 show that both limits themselves are excluded.
TEST_P(HpRule, OffersHealingWhenLowAndHealthWhenFullLateInTheChapter) {
  const HpRuleCase& c = GetParam();
  for (SpellType t : {SpellType::Attack3, SpellType::CritChance3, SpellType::CritDmg3})
    Add(t, RarityType::Rare, 10);
  // The two health spells are UnCommon and cost 500, outside the Rare band at 300 balls and beyond
  // reach, while three cheap Rare spells fill the offer. If one shows up last, the health rule put
  // it there.
  auto* heal = Add<ropefall::SOSpellItemHealth>(SpellType::HealthBy1, RarityType::UnCommon, 500);
  auto* maxHealth =
      Add<ropefall::SOSpellItemHealth>(SpellType::MaxHealth1, RarityType::UnCommon, 500);
  battle.balls = c.balls;
  // Just the current value is lowered; the maximum of 100 stays, so the fraction is the one the
  // table gives.
  battle.stats[CharacterStatType::Hp].currentValue = 100 * c.hpFraction;
  battle.progress = c.progress;
  const auto offer = catalogue.ShowCollect();
  ASSERT_EQ(offer.size(), 3u);
  if (c.last == SpellType::None) {
    EXPECT_NE(offer.back(), heal);
    EXPECT_NE(offer.back(), maxHealth);
  } else {
    EXPECT_EQ(offer.back()->spellType, c.last);
    EXPECT_EQ(offer.back()->onlyBuyAds, c.adOnly);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HpRule,
    ::testing::Values(HpRuleCase{"LowHealth", 301, 0.1f, 0, SpellType::HealthBy1, true},
                      HpRuleCase{"LowHealthButOnly300Balls", 300, 0.1f, 0, SpellType::None, false},
                      // 0.2f widened to double is above 0.2.
                      HpRuleCase{"AFifthStoredInFloatIsAbove", 301, 0.2f, 0, SpellType::None,
                                 false},
                      HpRuleCase{"FullLate", 301, 1.f, 0.6f, SpellType::MaxHealth1, false},
                      HpRuleCase{"FullAtHalfway", 301, 1.f, 0.5f, SpellType::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A wave's end clears the one-wave spell and leaves the ordinary one at level 2. The end of the
// battle clears that one too.
TEST_F(Catalogue, EndsOfWavesAndBattlesResetTheAppliedSpells) {
  auto* cry =
      Add<ropefall::SOAttackNextWave>(SpellType::Get200AttackNextWave, RarityType::Rare, 10, 1);
  auto* sharpen = Add(SpellType::Attack1, RarityType::UnCommon, 10);
  cry->UseSpell();
  sharpen->UseSpell();
  sharpen->UseSpell();
  catalogue.ResetLevelByWave();
  EXPECT_EQ(cry->CurrentLevel(), 0);
  EXPECT_EQ(sharpen->CurrentLevel(), 2);
  catalogue.ResetLevel();
  EXPECT_EQ(sharpen->CurrentLevel(), 0);
}

// The flag follows the first spell of the type in catalogue order. Using the second leaves it off,
// and using the first, item 0, turns it on. A type with no spell in the catalogue reads as off.
TEST_F(Catalogue, TheDamageFlagsLookAtTheFirstSpellOfTheirType) {
  EXPECT_FALSE(catalogue.IsDoubleDmgWhenHp50());
  Add(SpellType::DoubleDmgWhenHp50, RarityType::Rare, 10);
  SOBaseSpellItem* second = Add(SpellType::DoubleDmgWhenHp50, RarityType::Epic, 10);
  second->UseSpell();
  EXPECT_FALSE(catalogue.IsDoubleDmgWhenHp50());
  catalogue.Items()[0]->UseSpell();
  EXPECT_TRUE(catalogue.IsDoubleDmgWhenHp50());
  EXPECT_FALSE(catalogue.IsAttackAfterKill());
}

// Type, rarity and value must all match, so the two Attack1 spells with the same value are told
// apart by rarity. The value is compared exactly, which works because both sides come from the
// same float; 0.2 finds nothing and gives null.
TEST_F(Catalogue, ARecordedSpellIsFoundByTypeRarityAndExactValue) {
  SOBaseSpellItem* a = Add(SpellType::Attack1, RarityType::UnCommon, 10);
  a->valueAdd = 0.1f;
  SOBaseSpellItem* b = Add(SpellType::Attack1, RarityType::Common, 10);
  b->valueAdd = 0.1f;
  EXPECT_EQ(catalogue.GetSpellByType(SpellType::Attack1, RarityType::Common, 0.1f), b);
  EXPECT_EQ(catalogue.GetSpellByType(SpellType::Attack1, RarityType::UnCommon, 0.2f), nullptr);
  catalogue.bgOnStatSpell = {"u", "c", "r"};
  // Three backgrounds are set and Legend gets the third. The separate list for owned spells was
  // not filled, so that lookup gives null.
  EXPECT_EQ(*catalogue.GetBgOnStatSpellPopup(RarityType::Legend), "r");
  EXPECT_EQ(catalogue.GetBgOwnOnStatSpellPopup(RarityType::UnCommon), nullptr);
}

}  // namespace
