// Hero 3 and his bears: one bear on its slot from the start, the extra-bear spell's limit and
// price, the axes per attack, the bear's swipe on every enemy with its bleed, its walk back,
// one attack a turn, and the mad bear.

#include <gtest/gtest.h>

#include "battle/heroes/BearHero03.h"
#include "battle/heroes/Hero03Range.h"
#include "battle/summons/SummonerManager.h"
#include "data/spells/SOBaseSpellItem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Transform.h"
#include "tests/battle/heroes/HeroFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BearHero03;
using ropefall::Hero03Range;
using ropefall::StateID;
using Stat = ropefall::CharacterStatType;

class AxeHero : public test::HeroFixture, public ::testing::Test {
 protected:
  Hero03Range* Hero(float fireBonus = 0) {
    return Spawn<Hero03Range>(
        "Hero03", {{Stat::Atk, 100}, {Stat::Hp, 400}, {Stat::FireBonusProjectile, fireBonus}});
  }
  // The lookup throws when there is no bear at that index, and the cast gives null when the ally
  // is not a bear.
  BearHero03* BearOf(Hero03Range* hero, size_t i = 0) {
    return dynamic_cast<BearHero03*>(hero->summoner->summonedAllies.at(i).second.Get());
  }
  // The pointer is borrowed from the asset database, so callers must not delete it.
  ropefall::SOBaseSpellItem* Spell(const char* id) {
    return eng::AssetDatabase::Get().Load<ropefall::SOBaseSpellItem>(id).get();
  }
};

TEST_F(AxeHero, EntersWithOneBearInTheHeroListOnItsSlot) {
  Hero03Range* hero = Hero();
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(f.mode->HeroCharacters().size(), 2u);
  BearHero03* bear = BearOf(hero);
  ASSERT_NE(bear, nullptr);
  EXPECT_EQ(f.mode->HeroCharacters()[1].Get(), bear);
  EXPECT_EQ(bear->GetTransform()->Position(), hero->summoner->summonPositions[0]->Position());
  // A bear gets half of the hero's attack: 100 / 2 = 50.
  EXPECT_FLOAT_EQ(bear->characterStats[Stat::Atk].currentValue, 50);
  EXPECT_FALSE(bear->CanMultiAttack());
}

TEST_F(AxeHero, TheExtraBearSpellBuysTwoMoreAt200BallsMoreABear) {
  Hero03Range* hero = Hero();
  ropefall::SOBaseSpellItem* extra = Spell("data/spells/hero3/ExtraBear");
  ASSERT_NE(extra, nullptr);
  // The base price is read from the asset, so the test holds whatever it is. Only the surcharge is
  // fixed: 200 for each bear already there, and the starting bear counts.
  const int base = extra->priceBall;
  EXPECT_EQ(extra->GetPrice(), base + 200);
  EXPECT_TRUE(extra->CanPurchaseSpell());
  // The spell is not handed a hero; it acts on the one in the field.
  extra->UseSpell();
  EXPECT_EQ(extra->GetPrice(), base + 400);
  extra->UseSpell();
  // The starting bear and two bought ones make 3, which is the limit, so the next purchase is
  // refused.
  EXPECT_EQ(hero->summoner->NumberSummonCurrent(), 3);
  EXPECT_FALSE(extra->CanPurchaseSpell());
  EXPECT_EQ(f.mode->HeroCharacters().size(), 4u) << "each bear joins at once";
}

struct AxeCase {
  const char* name;
  float fireBonus;
  int wantAxes;
};

class AxeVolley : public AxeHero, public ::testing::WithParamInterface<AxeCase> {};

TEST_P(AxeVolley, ThrowsFireBonusProjectilePlusOneAxes) {
  Hero03Range* hero = Hero(GetParam().fireBonus);
  auto* enemy = Enemy({1.2f, 1.4f, 0});
  ASSERT_TRUE(Act(hero));
  // Gives any surplus axe time to land before the loss is read.
  Wait(1);
  // Only the hero acts, so the loss is made of axes at 100 each, with no swipe of 50 from the bear
  // in it.
  EXPECT_FLOAT_EQ(Lost(enemy), 100.f * GetParam().wantAxes);
  EXPECT_EQ(hero->CurrentStateID(), StateID::Idle);
}

INSTANTIATE_TEST_SUITE_P(Table, AxeVolley,
                         ::testing::Values(AxeCase{"OneAxe", 0, 1}, AxeCase{"ThreeAxes", 2, 3}),
                         test::RowName());

TEST_F(AxeHero, TheBearSwipesEveryEnemyOnceAndEachBleedsOneStackMore) {
  Hero03Range* hero = Hero();
  BearHero03* bear = BearOf(hero);
  auto* a = Enemy({1.0f, 1.4f, 0});
  auto* b = Enemy({1.6f, 1.3f, 0});
  auto* c = Enemy({2.2f, 1.5f, 0});
  // Read before the action, as the bear has to come back to exactly this point.
  const eng::Vec3 slot = bear->GetTransform()->Position();
  ASSERT_TRUE(Act(bear));
  for (auto* enemy : {a, b, c}) {
    EXPECT_FLOAT_EQ(Lost(enemy), 50);
    // The lookup throws if the swipe left no bleed at all.
    EXPECT_EQ(enemy->sideEffects.at(ropefall::StatusEffectType::Bleed)->_Amount, 1);
  }
  EXPECT_EQ(bear->GetTransform()->Position(), slot) << "walked back";
  // The second swipe adds to the bleed already there, so the amount goes from 1 to 2.
  ASSERT_TRUE(Act(bear));
  for (auto* enemy : {a, b, c})
    EXPECT_EQ(enemy->sideEffects.at(ropefall::StatusEffectType::Bleed)->_Amount, 2);
}

TEST_F(AxeHero, TheBearWalksBackEvenWhenItsSwipeFindsNoOne) {
  Hero03Range* hero = Hero();
  BearHero03* bear = BearOf(hero);
  const eng::Vec3 slot = bear->GetTransform()->Position();
  // The field has no enemy, yet the action must still report its end, or the battle would wait for
  // the bear.
  ASSERT_TRUE(Act(bear));
  EXPECT_EQ(bear->GetTransform()->Position(), slot);
  EXPECT_EQ(bear->CurrentStateID(), StateID::Idle);
}

// A bear of 50 attack and 150 of 200 health with MadBear 1: 100 attack, 300 of 400, grown and
// in the mad skin, after its evolve animation; a bear made later starts mad without it.
TEST_F(AxeHero, MadBearsDoubleGrowAndTurnWithTheirEvolveAnimation) {
  Hero03Range* hero = Hero();
  BearHero03* bear = BearOf(hero);
  f.h.Step();  // its creation-time check has passed
  // Below its full 200, so the test can tell that current and initial health are each doubled: 150
  // to 300 and 200 to 400.
  bear->characterStats[Stat::Hp].currentValue = 150;
  // The factor is the stat plus one, here 1 + 1 = 2. Writing the stat changes no standing bear;
  // the call below does that.
  hero->characterStats[Stat::MadBear] = {Stat::MadBear, 1, 1};
  bear->MadBearStatus(false);
  EXPECT_FLOAT_EQ(bear->characterStats[Stat::Atk].currentValue, 100);
  EXPECT_FLOAT_EQ(bear->characterStats[Stat::Hp].currentValue, 300);
  EXPECT_FLOAT_EQ(bear->characterStats[Stat::Hp].initValue, 400);
  // Stats and skin change at once, while the full size is checked only after the wait.
  EXPECT_EQ(bear->skeletonAnimation->Skin(), bear->skinMadBear);
  EXPECT_EQ(bear->CurrentStateID(), StateID::Evolve);
  EXPECT_TRUE(bear->particleMadBear->ActiveSelf());
  Wait(1.2);
  EXPECT_FLOAT_EQ(bear->GetTransform()->LocalScale().x, bear->scaleSizeOfMad);
  EXPECT_EQ(bear->CurrentStateID(), StateID::Idle);

  hero->TrySummon();
  BearHero03* later = BearOf(hero, 1);
  // The new bear looks at the hero's MadBear stat in its first frame, so it needs one step before
  // its attack of 50 is doubled.
  f.h.Step();
  EXPECT_FLOAT_EQ(later->characterStats[Stat::Atk].currentValue, 100);
  EXPECT_EQ(later->skeletonAnimation->Skin(), later->skinMadBear);
  EXPECT_NE(later->CurrentStateID(), StateID::Evolve);
}

// The spell sets MadBear to its value rather than adding it, yet every use multiplies the
// standing bears again.
TEST_F(AxeHero, EveryUseOfTheMadBearSpellMultipliesTheBearsAgain) {
  Hero03Range* hero = Hero();
  BearHero03* bear = BearOf(hero);
  // Lets the bear's own first-frame check pass while MadBear is still unset, so only the two uses
  // below multiply it.
  f.h.Step();
  ropefall::SOBaseSpellItem* mad = Spell("data/spells/hero3/MadBear");
  ASSERT_NE(mad, nullptr);
  EXPECT_TRUE(mad->CanPurchaseSpell()) << "a bear is standing";
  // With a spell value of 1, for example, m is 2: two uses take the attack from 50 to 100 and then
  // 200, while the stat stays at 1.
  const float m = mad->valueAdd + 1;
  mad->UseSpell();
  mad->UseSpell();
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::MadBear].currentValue, mad->valueAdd);
  EXPECT_FLOAT_EQ(bear->characterStats[Stat::Atk].currentValue, 50 * m * m);
}

}  // namespace
