/*
 * Checks how a unit's states start, end and report, mostly on units spawned from prefabs with a
 * real skeleton. A test forces a state or triggers it by a hit, block or death, steps the harness
 * clock by the animation's length, then counts the can-add-turn signal and reads the current
 * state. That signal must come exactly once for each action, so many tests leave a state early or
 * twice and count again. Waiting times depend on whether the state plays at battle speed or at
 * speed 1.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/TimeController.h"
#include "battle/units/BaseDieState.h"
#include "battle/units/BaseHitState.h"
#include "battle/units/BaseIdleState.h"
#include "battle/units/BaseState.h"
#include "battle/units/CharacterAnimController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::GameSignal;
using ropefall::StateID;
using Stat = ropefall::CharacterStatType;

class CharacterStates : public ::testing::Test {
 protected:
  ropefall::BaseCharacter* Enemy() {
    return f.SpawnUnit("prefabs/battle/units/EnemyMelee", {{Stat::Hp, 100}}, {1, 1, 0});
  }
  ropefall::BaseCharacter* Hero() {
    return f.SpawnUnit("prefabs/battle/units/HeroMelee", {{Stat::Hp, 100}}, {-1, 1, 0});
  }
  // Reads the entry playing on track 0, so the unit needs a skeleton with an animation running.
  static float TrackSpeed(ropefall::BaseCharacter* unit) {
    return unit->skeletonAnimation->GetState().Current(0)->TimeScale();
  }
  // Seconds of `animation` of the units' skeleton at speed 1.
  static float Length(ropefall::BaseCharacter* unit, const char* animation) {
    return unit->skeletonAnimation->AnimationDuration(animation);
  }

  test::BattleFixture f;
  // Declared after the fixture, so it is built once the fixture is up and destroyed before it.
  test::Heard<> canAdd{GameSignal::Battle().OnCharacterCanAddTurn};
};

TEST_F(CharacterStates, AHitReportsOnceAtItsEndAndReturnsToIdle) {
  ropefall::BaseCharacter* enemy = Enemy();
  enemy->TakenDamage(0);
  EXPECT_EQ(enemy->CurrentStateID(), StateID::Hit);
  // The hit plays at the scaled battle speed, so its real duration is the animation length divided
  // by that speed.
  const float length = Length(enemy, "hit") / ropefall::BaseState::ScaledSpeed();
  // Stops 0.05 seconds short of the end. The next step of 0.1 lands 0.05 past it, which pins the
  // report to the end of the animation.
  f.h.StepSeconds(length - 0.05);
  EXPECT_EQ(canAdd.Count(), 0u);
  f.h.StepSeconds(0.1);
  EXPECT_EQ(canAdd.Count(), 1u);
  EXPECT_EQ(enemy->CurrentStateID(), StateID::Idle);
}

TEST_F(CharacterStates, ABlockReportsOnceAFifthOfASecondAfterItsAnimationHoweverOftenItIsLeft) {
  ropefall::BaseCharacter* hero = Hero();
  hero->BlockDmg();
  ropefall::BaseState* block = hero->characterAnimController->FindState(StateID::Block);
  // Exits are called directly and twice, on top of the state's own ending. None of them may add a
  // second report.
  block->OnExitState();
  block->OnExitState();
  // Block plays at speed 1, so its length is not divided. The 0.3 covers the fifth of a second and
  // leaves 0.1 spare.
  f.h.StepSeconds(Length(hero, "block") + 0.3);
  EXPECT_EQ(canAdd.Count(), 1u);
  EXPECT_EQ(hero->CurrentStateID(), StateID::Idle);
}

struct SpeedCase {
  const char* name;
  StateID state;
  float want;  // at battle speed 2
};

// Takes the parameter through WithParamInterface because CharacterStates already derives from
// Test; TestWithParam would bring in a second Test base.
class AnimationSpeed : public CharacterStates, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimationSpeed, FollowsTheBattleSpeedExceptBlockAndDeath) {
  // Set before the unit is spawned and the state forced, so the state sees speed 2 when it starts
  // its animation.
  ropefall::TimeController::SetGameSpeed(2);
  ropefall::BaseCharacter* hero = Hero();
  hero->ForceSetState(GetParam().state, nullptr);
  EXPECT_FLOAT_EQ(TrackSpeed(hero), GetParam().want);
}

// 2.4 is the battle speed of 2 times 1.2. Block and Die stay at 1 whatever the battle speed.
INSTANTIATE_TEST_SUITE_P(Table, AnimationSpeed,
                         ::testing::Values(SpeedCase{"Idle", StateID::Idle, 2.4f},
                                           SpeedCase{"Move", StateID::Move, 2.4f},
                                           SpeedCase{"Hit", StateID::Hit, 2.4f},
                                           SpeedCase{"Attack", StateID::Attack, 2.4f},
                                           SpeedCase{"HitSide", StateID::HitSideVfx, 2.4f},
                                           SpeedCase{"Block", StateID::Block, 1},
                                           SpeedCase{"Die", StateID::Die, 1}),
                         test::RowName());

TEST_F(CharacterStates, AnEnemysDeathIsToldAtOnceAHerosAfterItsAnimation) {
  ropefall::BaseCharacter* enemy = Enemy();
  ropefall::BaseCharacter* hero = Hero();
  test::Heard<ropefall::BaseCharacter*> afterKill(GameSignal::Battle().OnCharacterAttackAfterKill);
  enemy->Die();
  hero->Die();
  // No time has passed yet, so only the enemy's death may have been told.
  EXPECT_EQ(f.mode->deaths, (std::vector<ropefall::BaseCharacter*>{enemy}));
  // The death animation runs at speed 1, so its plain length plus a small margin is enough.
  f.h.StepSeconds(Length(hero, "die") + 0.05);
  EXPECT_EQ(f.mode->deaths, (std::vector<ropefall::BaseCharacter*>{enemy, hero}));
  EXPECT_EQ(canAdd.Count(), 2u);
  EXPECT_EQ(afterKill.Count(), 2u);
  EXPECT_FALSE(enemy->GetGameObject()->ActiveSelf()) << "back in the pool";
  EXPECT_FALSE(hero->GetGameObject()->ActiveSelf());
}

TEST_F(CharacterStates, WithADeathEffectTheUnitVanishesAndReportsBeforeItsDeathIsTold) {
  ropefall::BaseCharacter* enemy = Enemy();
  auto* die =
      static_cast<ropefall::BaseDieState*>(enemy->characterAnimController->FindState(StateID::Die));
  die->vfxDie = eng::AssetRef<eng::Prefab>("prefabs/battle/BattleBall");
  // A start value no real count reaches here, so the test also fails if the probe is never called.
  size_t reportsWhenTold = 99;
  struct Probe {
    size_t* seen;
    test::Heard<>* canAdd;
    // Notes how many reports had been heard at the moment the death is told. A 1 proves that the
    // report came first.
    void On(ropefall::BaseCharacter*) { *seen = canAdd->Count(); }
  } probe{&reportsWhenTold, &canAdd};
  GameSignal::Battle().OnCharacterDie.AddListener(&probe, &Probe::On);
  enemy->Die();
  // The probe lives on this stack frame, so it must leave the signal before the test returns.
  GameSignal::Battle().OnCharacterDie.RemoveListener(&probe, &Probe::On);
  EXPECT_EQ(reportsWhenTold, 1u);
  EXPECT_FALSE(enemy->GetGameObject()->ActiveSelf());
  EXPECT_EQ(f.mode->VfxHolder()->ChildCount(), 1) << "the effect where it stood";
}

TEST_F(CharacterStates, AMissingStateIsNotEnteredAndItsExitCallsBackAtOnce) {
  auto* unit = f.AddEnemy({{Stat::Hp, 100}});  // no controller
  bool entered = false, exited = false;
  unit->ForceSetState(StateID::Evolve, [&] { entered = true; });
  // The exit callback runs although there was nothing to leave, so a caller waiting for it can go
  // on. The entry callback is dropped instead.
  unit->ForceExitState(StateID::Evolve, [&] { exited = true; });
  EXPECT_FALSE(entered);
  EXPECT_TRUE(exited);
  ropefall::BaseCharacter* enemy = Enemy();
  // The second half uses a unit that does have a controller, but no Summon state: it must stay in
  // Idle.
  enemy->ForceSetState(StateID::Summon, [&] { entered = true; });
  EXPECT_EQ(enemy->CurrentStateID(), StateID::Idle);
  // A few frames pass to show that the entry was refused, not merely put off.
  f.h.Step(3);
  EXPECT_FALSE(entered);
}

TEST_F(CharacterStates, AStateThatWasLeftNeverCompletesEvenWithoutASkeleton) {
  // A unit made in code, its states without a skeleton: each one-shot ends a frame later, but
  // only while the unit is still in it.
  auto* unit = f.AddEnemy({{Stat::Hp, 100}});
  eng::GameObject* go = unit->GetGameObject();
  auto* idle = go->AddComponent<ropefall::BaseIdleState>();
  auto* hit = go->AddComponent<ropefall::BaseHitState>();
  auto* controller = go->AddComponent<ropefall::CharacterAnimController>();
  controller->heroStates = {idle, hit};
  unit->characterAnimController = controller;
  // Sets the unit up again now that it has a controller and states; the first setup ran without
  // them.
  unit->OnCreate(test::MakeStats({{Stat::Hp, 100}}), unit->PosBegin());
  unit->TakenDamage(0);
  // Leaves the hit in the same frame, before its one-frame ending can arrive.
  unit->ForceSetState(StateID::Idle, nullptr);
  f.h.Step(3);
  EXPECT_EQ(canAdd.Count(), 0u) << "the hit was left before it ended";
  // This hit is left alone and does complete, so the single report is its own and nothing remains
  // from the abandoned one.
  unit->TakenDamage(0);
  f.h.Step(3);
  EXPECT_EQ(canAdd.Count(), 1u);
}

}  // namespace
