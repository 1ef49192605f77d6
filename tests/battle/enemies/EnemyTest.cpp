/*
 * Plays enemy turns and the event boss on a stepped clock, and checks positions, health and the
 * battle signals they send. MeleeAt puts the hero at x 0 and an enemy at a chosen x; Turn picks
 * the target, starts the action and steps frames until one more attacked signal has been counted.
 * The boss tests reuse the same battle, but install the event info first and then build the boss
 * on an object of its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/enemies/BaseEnemyCharacter.h"
#include "battle/enemies/BossBattleCharacter.h"
#include "battle/front/BossBattleInfo.h"
#include "battle/front/TimeController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::GameSignal;
using Stat = ropefall::CharacterStatType;

class Enemies : public ::testing::Test {
 protected:
  // The hero's place at x 0; a melee enemy whose place is at `x`.
  ropefall::BaseEnemyCharacter* MeleeAt(float x) {
    // With 10000 health against an attack of 10 the hero outlives every strike here, so a hit
    // shows simply as health below 10000.
    hero = f.AddHero({{Stat::Hp, 10000}}, {0, 1, 0});
    // The cast is unchecked: the prefab must carry a BaseEnemyCharacter, or the returned pointer
    // is not usable.
    auto* enemy = static_cast<ropefall::BaseEnemyCharacter*>(f.SpawnUnit(
        "prefabs/battle/units/EnemyMelee", {{Stat::Atk, 10}, {Stat::Hp, 100}}, {x, 1, 0}));
    return enemy;
  }
  // One enemy turn: the target chosen, the action run until it reports its end.
  bool Turn(ropefall::BaseEnemyCharacter* enemy) {
    // Read before the action starts, so signals of earlier turns don't count and one sent from
    // within TurnAttack still does.
    const size_t before = attacked.Count();
    enemy->UpdateTarget();
    enemy->TurnAttack();
    return f.h.StepUntil([&] { return attacked.Count() > before; });
  }
  float X(ropefall::BaseCharacter* unit) { return unit->GetTransform()->Position().x; }

  test::BattleFixture f;
  test::TestHero* hero = nullptr;
  // Declared after f, so the listeners are made once the battle stands and are gone before it is
  // torn down.
  test::Heard<> attacked{GameSignal::Battle().OnCharacterAttacked};
  test::Heard<> canAdd{GameSignal::Battle().OnCharacterCanAddTurn};
};

TEST_F(Enemies, AFarMeleeEnemyWalksInHalfWayTwiceThenDashesAndStrikes) {
  ropefall::BaseEnemyCharacter* enemy = MeleeAt(4);
  // The range questions below are asked about a target, so one is chosen first.
  enemy->UpdateTarget();
  ASSERT_TRUE(enemy->NeedMoveToAttack());
  EXPECT_FALSE(enemy->CanMultiAttack());
  ASSERT_TRUE(Turn(enemy));
  EXPECT_NEAR(X(enemy), 3, 1e-4f) << "(4 - ATTACK_RANGE 2) / 2";
  EXPECT_EQ(canAdd.Count(), 1u) << "a walk-in reports both ends itself";
  ASSERT_TRUE(Turn(enemy));
  // Both walks are 1 long, 4 to 3 and 3 to 2. Halving the gap that was left after the first would
  // have stopped at 2.5.
  EXPECT_NEAR(X(enemy), 2, 1e-4f);
  EXPECT_FALSE(enemy->NeedMoveToAttack());
  EXPECT_TRUE(enemy->CanMultiAttack());
  ASSERT_TRUE(Turn(enemy));
  EXPECT_LT(hero->characterStats[Stat::Hp].currentValue, 10000) << "struck";
  EXPECT_NEAR(X(enemy), 2, 1e-4f) << "and walked back";
}

// At most one of the two flags is set in a row; with both false the enemy strikes from where it
// stands.
struct RangeCase {
  const char* name;
  float x;
  bool wantWalkIn, wantDash;
};

class MeleeReach : public Enemies, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MeleeReach, DecidesBetweenWalkingInDashingAndStriking) {
  ropefall::BaseEnemyCharacter* enemy = MeleeAt(GetParam().x);
  enemy->UpdateTarget();
  EXPECT_EQ(enemy->NeedMoveToAttack(), GetParam().wantWalkIn);
  // The dash has no question of its own: it is what remains when the enemy neither walks in nor
  // stands close enough.
  EXPECT_EQ(enemy->EnoughRangeToAttack(), !GetParam().wantWalkIn && !GetParam().wantDash);
}

// The hero stands at x 0 on the same height, so x is the distance. Exactly 2.05 no longer walks
// in, and 1.2 still strikes in place while 1.5 has to dash.
INSTANTIATE_TEST_SUITE_P(Table, MeleeReach,
                         ::testing::Values(RangeCase{"BeyondTheSlack", 2.06f, true, false},
                                           RangeCase{"AtAttackRangePlusTheSlack", 2.05f, false,
                                                     true},
                                           RangeCase{"BetweenTheRanges", 1.5f, false, true},
                                           RangeCase{"WithinStrikingRange", 1.2f, false, false}),
                         test::RowName());

TEST_F(Enemies, AnEnemyWithinStrikingRangeStrikesWithoutMoving) {
  ropefall::BaseEnemyCharacter* enemy = MeleeAt(1);
  ASSERT_TRUE(Turn(enemy));
  EXPECT_NEAR(X(enemy), 1, 1e-4f);
  EXPECT_LT(hero->characterStats[Stat::Hp].currentValue, 10000);
}

TEST_F(Enemies, AtBattleSpeedTwoTheDashTakesAFifthAndTheWayBackATenthOfASecond) {
  ropefall::TimeController::SetGameSpeed(2);
  // A distance of 2 lies between striking range and the walk-in limit of 2.05, so this action is a
  // dash.
  ropefall::BaseEnemyCharacter* enemy = MeleeAt(2);
  enemy->UpdateTarget();
  const double start = eng::Time::TimeSinceStart();
  // A value of -1 means not seen yet. The way back is looked for only after the Attack state was
  // seen, so a Move state on the way in can't be taken for it.
  double arrived = -1, back = -1;
  enemy->TurnAttack();
  ASSERT_TRUE(f.h.StepUntil([&] {
    if (arrived < 0 && enemy->CurrentStateID() == ropefall::StateID::Attack)
      arrived = eng::Time::TimeSinceStart() - start;
    if (arrived >= 0 && back < 0 && enemy->CurrentStateID() == ropefall::StateID::Move)
      back = eng::Time::TimeSinceStart();
    return attacked.Count() > 0;
  }));
  // The first value is a duration from the start, the second a point in time. States are sampled
  // once a step, hence the tolerance of one and a half steps.
  EXPECT_NEAR(arrived, 0.2, f.h.Dt() * 1.5);
  EXPECT_NEAR(eng::Time::TimeSinceStart() - back, 0.1, f.h.Dt() * 1.5);
}

TEST_F(Enemies, ARangedEnemyShootsFromItsPlaceAndItsBoltHits) {
  hero = f.AddHero({{Stat::Hp, 1000}}, {-1.5f, 1, 0});
  auto* enemy =
      f.SpawnUnit("prefabs/battle/units/EnemyRange", {{Stat::Atk, 30}, {Stat::Hp, 100}}, {2, 1, 0});
  // At a distance of 3.5 a melee enemy would still have to walk in, and could not do this.
  EXPECT_TRUE(enemy->CanMultiAttack());
  f.Draws({0.5f, 0.5f});
  ASSERT_TRUE(Turn(static_cast<ropefall::BaseEnemyCharacter*>(enemy)));
  EXPECT_NEAR(X(enemy), 2, 1e-4f);
  // The enemy's turn may end while the bolt is still flying, so the hit is awaited separately. It
  // takes the full attack: 1000 - 30 = 970.
  ASSERT_TRUE(f.h.StepUntil([&] { return hero->characterStats[Stat::Hp].currentValue < 1000; }));
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 970);
}

// --- the boss of the boss event
// -------------------------------------------------------------------

class Boss : public Enemies {
 protected:
  Boss() {
    info.interval = 2;
    info.increasePercent = 0.2f;
    ropefall::BossEvent::Install(&info);
    eng::GameObject* go = eng::GameObject::Create("Boss");
    boss = go->AddComponent<ropefall::BossBattleCharacter>();
    boss->OnCreate(test::MakeStats({{Stat::Atk, 100}, {Stat::Hp, 5000}}), go->GetTransform());
  }
  // The info is a member of this fixture, so it is uninstalled here, before the members are
  // destroyed and the installed pointer would dangle.
  ~Boss() override { ropefall::BossEvent::Install(nullptr); }
  ropefall::BossBattleInfo info;
  ropefall::BossBattleCharacter* boss = nullptr;
};

TEST_F(Boss, ItsAttackCompoundsOnGameTimeFromItsFirstTurn) {
  // Three seconds are longer than the interval of 2, so a timer running from creation would
  // already have raised the attack.
  f.h.StepSeconds(3);
  EXPECT_FLOAT_EQ(boss->characterStats[Stat::Atk].currentValue, 100) << "not before its turn";
  boss->StartIncreaseDmg();
  boss->StartIncreaseDmg();  // once in a life
  // The extra hundredth carries the clock past the 2 second mark. The gain compounds: 100 x 1.2 =
  // 120, then 120 x 1.2 = 144, where a fifth of the base each time would give 140.
  f.h.StepSeconds(2.01);
  EXPECT_NEAR(boss->characterStats[Stat::Atk].currentValue, 120, 1e-3f);
  f.h.StepSeconds(2);
  EXPECT_NEAR(boss->characterStats[Stat::Atk].currentValue, 144, 1e-3f);
}

TEST_F(Boss, NeverLosesHealthAndScoresEveryHitButAMiss) {
  test::Heard<float> score(GameSignal::Battle().OnAttackBossBattle);
  boss->TakenDamage(300);
  boss->TakenDamage(0);
  boss->TakenDamageSideVfx(40);
  EXPECT_FLOAT_EQ(boss->characterStats[Stat::Hp].currentValue, 5000);
  EXPECT_FALSE(boss->IsDie());
  EXPECT_EQ(score.calls, (std::vector<std::tuple<float>>{{300}, {40}}));
  // The plain hit of 300 scores without a text, the zero shows Miss without scoring, and the side
  // hit of 40 does both.
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Miss", "-40"}));
}

}  // namespace
