// Hero 5, the rocketeer: the charge each landed rocket adds, the attack at which the volley
// comes and its size, the bar after it, and the extra revive that brings the hero back instead
// of ending the fight, once per point.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "battle/heroes/DotBarHolder.h"
#include "battle/heroes/Hero05AttackState.h"
#include "battle/heroes/Hero05Range.h"
#include "engine/core/GameObject.h"
#include "tests/battle/heroes/HeroFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::GameSignal;
using ropefall::Hero05AttackState;
using ropefall::Hero05Range;
using Stat = ropefall::CharacterStatType;

// Each landed normal rocket adds Accumulate + 1 to the charge, and the attack that finds at least
// 5 there is the volley. With Accumulate 0 five rockets give 5, so the sixth attack is it; with 1
// three rockets give 2, 4, 6, so the fourth is.
struct VolleyCase {
  const char* name;
  float accumulate, hellFire;
  int wantVolleyAt;  // the attack, from 1, that is the first volley
};

class RocketVolley : public test::HeroFixture, public ::testing::TestWithParam<VolleyCase> {};

TEST_P(RocketVolley, ComesOnceTheChargeIsFullWithHellFireRocketPlusOneRockets) {
  const VolleyCase& c = GetParam();
  auto* hero = Spawn<Hero05Range>("Hero05", {{Stat::Atk, 100},
                                             {Stat::Hp, 100},
                                             {Stat::Accumulate, c.accumulate},
                                             {Stat::HellFireRocket, c.hellFire}});
  ASSERT_NE(hero, nullptr);
  auto* attack = hero->GetGameObject()->GetComponent<Hero05AttackState>();
  auto* enemy = Enemy({1.2f, 1.4f, 0});
  int volleyAt = 0;
  // The limit of 8 lies above the latest volley in the table, 6, so a charge that does not fill
  // ends the loop with volleyAt still 0 and fails the comparison below.
  for (int n = 1; n <= 8 && volleyAt == 0; ++n) {
    const float before = Hp(enemy);
    ASSERT_TRUE(Act(hero)) << "attack " << n;
    // Act returns at the first report, so this second lets the other rockets of a volley land
    // before the health is compared.
    Wait(1);
    if (!attack->isAttackingSpecial) {
      EXPECT_FLOAT_EQ(before - Hp(enemy), 100) << "one normal rocket";
      continue;
    }
    // The expected loss is 80 a rocket at Atk 100: 80 for a single one, 240 for the three that
    // HellFireRocket 2 gives.
    volleyAt = n;
    // Each special rocket deals its area share to the main victim too.
    EXPECT_FLOAT_EQ(before - Hp(enemy), 80 * (c.hellFire + 1));
  }
  EXPECT_EQ(volleyAt, c.wantVolleyAt);
  EXPECT_EQ(attack->_countAttackNormal, 0) << "the volley emptied the charge";
  EXPECT_TRUE(hero->dotBarHolder->parentDotNormals->ActiveSelf());
  ASSERT_TRUE(Act(hero));
  EXPECT_FALSE(attack->isAttackingSpecial) << "the attack after a volley is normal";
}

INSTANTIATE_TEST_SUITE_P(Table, RocketVolley,
                         ::testing::Values(VolleyCase{"SixthWithoutAccumulate", 0, 0, 6},
                                           VolleyCase{"FourthWithAccumulateOne", 1, 0, 4},
                                           VolleyCase{"ThreeRocketsWithHellFireTwo", 0, 2, 6}),
                         test::RowName());

TEST(RocketCharge, ShowsOnTheBarThenSwitchesToTheRocketsLeft) {
  test::HeroFixture t;
  auto* hero =
      t.Spawn<Hero05Range>("Hero05", {{Stat::Atk, 100}, {Stat::Hp, 100}, {Stat::Accumulate, 1}});
  t.Enemy({1.2f, 1.4f, 0});
  ropefall::Hero05::DotBarHolder* bar = hero->dotBarHolder.Get();
  ASSERT_TRUE(t.Act(hero));
  EXPECT_EQ(bar->currentNormal, 2);
  ASSERT_TRUE(t.Act(hero));
  t.Wait(1);
  ASSERT_TRUE(t.Act(hero));
  EXPECT_EQ(bar->currentNormal, 5) << "6 clamped to the bar";
  // The third attack only fills the charge, yet the two rows of dots are already swapped by its
  // end; the volley itself would be the fourth attack.
  EXPECT_FALSE(bar->parentDotNormals->ActiveSelf());
  EXPECT_TRUE(bar->parentDotSpecial->ActiveSelf());
  // HellFireRocket is not set on this hero, so the volley is a single rocket.
  EXPECT_EQ(bar->maxSpecial, 1);
}

TEST(ExtraRevive, BringsTheHeroBackOncePerPointThenItsDeathIsHeard) {
  test::HeroFixture t;
  auto* hero =
      t.Spawn<Hero05Range>("Hero05", {{Stat::Atk, 100}, {Stat::Hp, 100}, {Stat::ExtraRevive, 1}});
  // Both listeners stand before the blow and their counts run on through the whole test, so the 1
  // checked after the second death means that no further revive was announced.
  test::Heard<bool, int> revives(GameSignal::Battle().OnReviveHero);
  test::Heard<> canAddTurn(GameSignal::Battle().OnCharacterCanAddTurn);
  hero->TakenDamage(1000);
  t.Wait(1.5);
  ASSERT_EQ(revives.Count(), 1u);
  EXPECT_EQ(revives.calls[0], (std::tuple<bool, int>{false, 1}));
  EXPECT_EQ(canAddTurn.Count(), 1u) << "the killer's action still completes";
  EXPECT_TRUE(t.f.mode->deaths.empty());
  // With the point spent, the second blow takes the ordinary path and reaches the mode's list of
  // deaths.
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::ExtraRevive].currentValue, 0);
  // The fight revives it as a campaign does; the next death is heard.
  hero->GetGameObject()->SetActive(true);
  hero->OnReviveHero(1);
  EXPECT_FLOAT_EQ(t.Hp(hero), 100) << "full health";
  hero->TakenDamage(1000);
  t.Wait(1.5);
  EXPECT_EQ(revives.Count(), 1u);
  ASSERT_EQ(t.f.mode->deaths.size(), 1u);
  EXPECT_EQ(t.f.mode->deaths[0], hero);
}

}  // namespace
