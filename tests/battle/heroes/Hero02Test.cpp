// Hero 2, the swordsman: AttackAmount + 2 dashes an action, alternating sides and targets, the
// rolled triple and double strikes at the first stop, the walk home; blocking an enemy turn's
// hits and countering them at the next own turn before the normal action.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/heroes/Hero02Melee.h"
#include "battle/modes/TurnLoop.h"
#include "battle/units/BattleUtils.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "tests/battle/heroes/HeroFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::GameSignal;
using ropefall::Hero02Melee;
using ropefall::StateID;
using Stat = ropefall::CharacterStatType;

class Swordsman : public test::HeroFixture, public ::testing::Test {
 protected:
  Hero02Melee* Hero(test::StatValues extra = {}) {
    auto* hero = Spawn<Hero02Melee>("Hero02", {{Stat::Atk, 100}, {Stat::Hp, 1000}});
    for (const auto& [type, value] : extra) hero->characterStats[type] = {type, value, value};
    return hero;
  }
  // Runs one action, noting where the hero stands at each stop and how much it struck.
  struct Stop {
    eng::Vec3 at;
    bool mirrored;
  };
  std::set<std::string> seen;  // every floating text shown meanwhile
  std::vector<Stop> ActAndWatch(Hero02Melee* hero) {
    std::vector<Stop> stops;
    const size_t before = attacked.Count();
    ropefall::TurnLoop::UpdateTargetHeroInBattle(*f.mode);
    hero->TurnAttack();
    StateID last = hero->CurrentStateID();
    for (int i = 0; i < 60 * 20 && attacked.Count() == before; ++i) {
      f.h.Step();
      const StateID now = hero->CurrentStateID();
      if (now == StateID::Attack && last != StateID::Attack)
        stops.push_back({hero->GetTransform()->Position(), hero->skeletonAnimation->FlipX()});
      last = now;
      for (const std::string& text : f.Texts()) seen.insert(text);
    }
    return stops;
  }
};

TEST_F(Swordsman, DashesTwiceToBothSidesOfOneEnemyStrikesAtEachStopAndWalksHome) {
  Hero02Melee* hero = Hero();
  const eng::Vec3 home = hero->GetTransform()->Position();
  auto* enemy = Enemy({1.2f, 1.4f, 0});
  const std::vector<Stop> stops = ActAndWatch(hero);
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_NEAR(stops[0].at.x, 1.2f + 1.2f, 1e-3f) << "the first dash ends beyond the target";
  EXPECT_TRUE(stops[0].mirrored);
  EXPECT_NEAR(stops[1].at.x, 1.2f - 1.2f, 1e-3f);
  EXPECT_FALSE(stops[1].mirrored);
  EXPECT_FLOAT_EQ(Lost(enemy), 2 * 60) << "0.6 of its attack a strike";
  EXPECT_EQ(hero->GetTransform()->Position(), home);
  EXPECT_FALSE(hero->skeletonAnimation->FlipX());
}

TEST_F(Swordsman, AlternatesBetweenTheFirstTwoLivingEnemiesForAttackAmountPlusTwoDashes) {
  Hero02Melee* hero = Hero({{Stat::AttackAmount, 1.5f}});
  auto* a = Enemy({0.8f, 1.4f, 0});
  auto* b = Enemy({1.8f, 1.4f, 0});
  auto* c = Enemy({2.4f, 1.4f, 0});
  const std::vector<Stop> stops = ActAndWatch(hero);
  EXPECT_EQ(stops.size(), 3u);
  EXPECT_FLOAT_EQ(Lost(a), 120);
  EXPECT_FLOAT_EQ(Lost(b), 60);
  EXPECT_FLOAT_EQ(Lost(c), 0);
}

TEST_F(Swordsman, ATripleAndADoubleRolledTogetherStrikeFiveTimesAtTheFirstStop) {
  Hero02Melee* hero = Hero({{Stat::ChanceTripleAttack, 0.5f}, {Stat::ChanceDoubleAttack, 0.5f}});
  auto* enemy = Enemy({1.2f, 1.4f, 0});
  f.Draws({0.1f, 0.1f});  // the triple roll, then the double one
  const std::vector<Stop> stops = ActAndWatch(hero);
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_FLOAT_EQ(Lost(enemy), 6 * 60) << "3 and 2 at the first stop, 1 at the second";
  EXPECT_EQ(seen.count("Triple Attack"), 1u);
  EXPECT_EQ(seen.count("Double Attack"), 1u);
}

TEST_F(Swordsman, WithNoLivingEnemyHeRunsThroughHisDashesWithoutMovingAndWalksHome) {
  Hero02Melee* hero = Hero();
  const eng::Vec3 home = hero->GetTransform()->Position();
  Enemy({1.2f, 1.4f, 0}, 0);
  ASSERT_TRUE(Act(hero));
  EXPECT_EQ(hero->GetTransform()->Position(), home);
  EXPECT_EQ(hero->_countAttack, 2);
}

// Two blocked hits of 100 and 80 deal nothing; at the hero's next turn the counter flies with
// 180 x (UpgradeCounterAttack + 2), and the normal action follows it.
TEST_F(Swordsman, BlocksAnEnemyTurnAndCountersAtHisOwnThenActs) {
  Hero02Melee* hero = Hero({{Stat::BlockAttack, 0.5f}, {Stat::UpgradeCounterAttack, 1}});
  auto* strong = f.AddEnemy({{Stat::Atk, 100}, {Stat::Hp, 10000}}, {1.2f, 1.4f, 0});
  auto* weak = f.AddEnemy({{Stat::Atk, 80}, {Stat::Hp, 10000}}, {1.8f, 1.4f, 0});
  hero->_targetAble = strong;  // as his last action left it: the counter flies at it
  f.Draws({0.1f});             // the block roll
  GameSignal::Battle().OnBeginTurnAttack.Dispatch(ropefall::BattleTurn::Enemy);
  ASSERT_TRUE(hero->isBlocking);
  ropefall::BattleUtils::MakeDamageWithPercent(strong, hero, 1);
  ropefall::BattleUtils::MakeDamageWithPercent(weak, hero, 1);
  EXPECT_FLOAT_EQ(Hp(hero), 1000);
  EXPECT_FLOAT_EQ(hero->damageBlock, 180);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Block Attack", "Block Attack"}));
  Wait(1);

  GameSignal::Battle().OnBeginTurnAttack.Dispatch(ropefall::BattleTurn::Hero);
  EXPECT_EQ(hero->CurrentStateID(), StateID::Counter);
  // The turn loop's own call while the counter runs does nothing.
  ropefall::TurnLoop::UpdateTargetHeroInBattle(*f.mode);
  hero->TurnAttack();
  EXPECT_EQ(hero->CurrentStateID(), StateID::Counter);
  ASSERT_TRUE(f.h.StepUntil([&] { return attacked.Count() > 0; }, 60 * 20));
  const float countered = 180 * 3;
  const float struck = 2 * 60;
  EXPECT_FLOAT_EQ(Lost(strong) + Lost(weak), countered + struck);
  EXPECT_FALSE(hero->_isCounterAttacked);
}

TEST_F(Swordsman, ANewBattleStartsWithNoBlockOrCounterLeftOver) {
  Hero02Melee* hero = Hero({{Stat::BlockAttack, 1}});
  f.Draws({0.1f});
  GameSignal::Battle().OnBeginTurnAttack.Dispatch(ropefall::BattleTurn::Enemy);
  hero->ApplyBlockDamage(50);
  hero->OnCreate(test::MakeStats({{Stat::Atk, 100}, {Stat::Hp, 1000}}), hero->PosBegin());
  EXPECT_FALSE(hero->isBlocking);
  EXPECT_FALSE(hero->_isCounterAttacked);
  EXPECT_FLOAT_EQ(hero->damageBlock, 0);
}

}  // namespace
