// Hero 1, the archer: arrows per attack from FireBonusProjectile, the end of the action after
// the last arrow, and the ghosts: raised where enemies fall, at most the summoner's limit in a
// battle, joining at turn boundaries and walking to their slots when the road scrolls.

#include <gtest/gtest.h>

#include "battle/heroes/Hero01Range.h"
#include "battle/heroes/SummonGhostHero01.h"
#include "battle/modes/TurnLoop.h"
#include "battle/summons/SummonerManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "tests/battle/heroes/HeroFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::GameSignal;
using ropefall::Hero01Range;
using Stat = ropefall::CharacterStatType;

// The arrows wanted are the whole part of the bonus plus one.
struct VolleyCase {
  const char* name;
  float fireBonus;
  int wantArrows;
  const char* wantAnimation;  // what the attack plays while it shoots
};

// HeroFixture is not a gtest Test itself, so each class built on it adds that base, here through
// TestWithParam.
class ArcherVolley : public test::HeroFixture, public ::testing::TestWithParam<VolleyCase> {};

TEST_P(ArcherVolley, ShootsFireBonusProjectilePlusOneArrowsThenEnds) {
  const VolleyCase& c = GetParam();
  auto* hero = Spawn<Hero01Range>(
      "Hero01", {{Stat::Atk, 10}, {Stat::Hp, 100}, {Stat::FireBonusProjectile, c.fireBonus}});
  ASSERT_NE(hero, nullptr);
  auto* enemy = Enemy({1.2f, 1.4f, 0});
  // TurnAttack is called directly, so the targets that the turn loop would have set are chosen
  // here first.
  ropefall::TurnLoop::UpdateTargetHeroInBattle(*f.mode);
  hero->TurnAttack();
  // A few frames let the attack start its animation, but are too few for the volley to be over.
  f.h.Step(3);
  eng::AnimationState& body = hero->skeletonAnimation->GetState();
  ASSERT_NE(body.Current(0), nullptr);
  EXPECT_EQ(body.Current(0)->AnimationName(), c.wantAnimation);
  ASSERT_TRUE(f.h.StepUntil([&] { return attacked.Count() > 0; }, 600));
  // Each arrow deals the full attack of 10, and all of them have landed by the time the action
  // reports its end.
  EXPECT_FLOAT_EQ(Lost(enemy), 10.f * c.wantArrows);
  // The result is dropped on purpose: the next line checks the state and prints it when it is
  // wrong.
  f.h.StepUntil([&] { return hero->CurrentStateID() == ropefall::StateID::Idle; }, 120);
  EXPECT_EQ(hero->CurrentStateID(), ropefall::StateID::Idle);
  Wait(1);
  EXPECT_FLOAT_EQ(Lost(enemy), 10.f * c.wantArrows) << "no arrow more";
}

// A bonus of 1.9 gives 1 + 1 = 2 arrows; rounding it would give 3. Any volley above one arrow
// plays the multi animation.
INSTANTIATE_TEST_SUITE_P(Table, ArcherVolley,
                         ::testing::Values(VolleyCase{"OneArrow", 0, 1, "attack"},
                                           VolleyCase{"ThreeArrows", 2, 3, "attack_multi"},
                                           VolleyCase{"AFractionAddsNone", 1.9f, 2,
                                                      "attack_multi"}),
                         test::RowName());

class Ghosts : public test::HeroFixture, public ::testing::Test {
 protected:
  Hero01Range* Archer(float summonGhost = 1) {
    return Spawn<Hero01Range>("Hero01",
                              {{Stat::Atk, 40}, {Stat::Hp, 400}, {Stat::SummonGhost, summonGhost}});
  }
  // Kills without the damage path. Health goes to 0 before the signal, so its listeners already
  // see a dead unit.
  void Fall(ropefall::BaseCharacter* unit) {
    unit->characterStats[Stat::Hp].currentValue = 0;
    GameSignal::Battle().OnCharacterDie.Dispatch(unit);
  }
};

TEST_F(Ghosts, RiseWhereEnemiesFallUpToTheLimitInABattleEvenAfterTheyDied) {
  Hero01Range* hero = Archer();
  ropefall::SummonerManager* summoner = hero->summoner.Get();
  // The enemies fall at x 1, 2 and 3, so the second ghost must stand at 2.
  for (int i = 0; i < 3; ++i) Fall(Enemy({1.f + i, 1.3f, 0}));
  ASSERT_EQ(summoner->NumberSummonCurrent(), 3);
  EXPECT_EQ(summoner->summonedAllies[1].second->GetTransform()->Position(), (eng::Vec3{2, 1.3f, 0}))
      << "where its enemy fell";
  // With all three ghosts dead, a limit on living ghosts would allow another. The fourth kill
  // below shows that the limit counts ghosts raised.
  for (auto& [slot, ghost] : summoner->summonedAllies)
    ghost->characterStats[Stat::Hp].currentValue = 0;
  Fall(Enemy({1, 1, 0}));
  // This counts down what is left for the battle: from 3 to 0.
  EXPECT_EQ(hero->currentSummonCount, 0);
  // Drops the dead ghosts from the list. A fourth ghost would have been alive and left the count
  // at 1.
  summoner->CheckSummonedAllies();
  EXPECT_EQ(summoner->NumberSummonCurrent(), 0) << "the fourth kill raised none";
}

TEST_F(Ghosts, NoneRiseWithoutTheSpellOrFromABossOrAHero) {
  Hero01Range* without = Archer(0);
  Fall(Enemy({1, 1, 0}));
  EXPECT_EQ(without->summoner->NumberSummonCurrent(), 0);
  // Switches the spell on for the same archer, so the two deaths below are refused only for who
  // died.
  without->characterStats[Stat::SummonGhost].currentValue = 1;
  auto* boss = Enemy({1, 1, 0});
  boss->characterType = ropefall::CharacterType::EnemyBoss;
  Fall(boss);
  Fall(f.AddHero({{Stat::Hp, 10}}));
  EXPECT_EQ(without->summoner->NumberSummonCurrent(), 0);
  // Still the full 3: a refused death uses up nothing.
  EXPECT_EQ(without->currentSummonCount, 3);
}

TEST_F(Ghosts, JoinAtTheNextTurnStartAndWalkToTheirSlotsWithTheRoad) {
  Hero01Range* hero = Archer();
  Fall(Enemy({1.5f, 1.3f, 0}));
  ASSERT_EQ(f.mode->HeroCharacters().size(), 1u);
  // The start of the enemy's turn is enough for a ghost to join; until then it has risen but is
  // not in the hero list.
  GameSignal::Battle().OnBeginTurnAttack.Dispatch(ropefall::BattleTurn::Enemy);
  ASSERT_EQ(f.mode->HeroCharacters().size(), 2u);
  auto* ghost = dynamic_cast<ropefall::SummonGhostHero01*>(f.mode->HeroCharacters()[1].Get());
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->PosBegin(), hero->summoner->summonPositions[0].Get());
  GameSignal::Battle().OnMoveBgBattle.Dispatch(0.5f);
  // Waits a little longer than the 0.5 sent with the scroll, so the walk is over.
  Wait(0.6);
  EXPECT_EQ(ghost->GetTransform()->Position(), ghost->PosBegin()->Position());
}

TEST_F(Ghosts, AGhostDashesFromWhereItStandsStrikesAndComesBack) {
  Hero01Range* hero = Archer();
  Fall(Enemy({1.5f, 1.3f, 0}));
  // The end of a wave also lets a waiting ghost join, which puts it at index 1 behind the archer.
  hero->OnEndWaveBattle();
  auto* ghost = f.mode->HeroCharacters()[1].Get();
  auto* enemy = Enemy({2.5f, 1.3f, 0});
  // Taken after joining. No road has scrolled, so this is where the ghost rose and not its slot.
  const eng::Vec3 from = ghost->GetTransform()->Position();
  ASSERT_TRUE(Act(ghost));
  EXPECT_FLOAT_EQ(Lost(enemy), 20) << "its full hit: half the archer's attack";
  EXPECT_EQ(ghost->GetTransform()->Position(), from);
}

}  // namespace
