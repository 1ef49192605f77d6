/*
 * Checks single shots from launch to their return to the pool: reach, speed, lifetime, damage and
 * whether the launch callback runs. Shots are cloned from an inactive template, tied to a shooter
 * that already has its target, placed and then launched. The launch itself performs a flight step
 * and can hit, so several tests read health without advancing a frame. An enemy shot that hits
 * runs no callback, while one that expires, loses its target or is deflected does, and a hero shot
 * runs it on a hit.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/TimeController.h"
#include "battle/projectiles/BaseBullet.h"
#include "battle/projectiles/BulletHero.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using Stat = ropefall::CharacterStatType;

class Bullets : public ::testing::Test {
 protected:
  // An enemy bolt template with its defaults, inactive.
  template <class T = ropefall::BulletEnemy>
  T* Template(float moveSpeed = 5) {
    // Kept inactive so the template itself does not fly; the pool's clones are what the tests
    // launch.
    eng::GameObject* go = eng::GameObject::Create("Bolt");
    go->SetActive(false);
    T* bullet = go->AddComponent<T>();
    bullet->data.moveSpeed = moveSpeed;
    return bullet;
  }
  // Fires `shot` from `shooter` at its target from `from`, counting its callbacks.
  template <class T>
  T* Fire(T* shot, ropefall::BaseCharacter* shooter, eng::Vec3 from) {
    T* clone = ropefall::QelPool::Spawn(shot, f.mode->BulletHolder());
    // The order matters: the shooter and the start position must be set before the launch, since
    // the launch already tests for a hit.
    clone->HideObj()->Init(shooter)->SetInitPosition(from)->ShowObj()->Launch(
        [this] { ++callbacks; });
    return clone;
  }
  test::BattleFixture f;
  int callbacks = 0;
};

struct RadiusCase {
  const char* name;
  float gameSpeed, distance;
  bool wantHit;
};

class HitRadius : public Bullets, public ::testing::WithParamInterface<RadiusCase> {};

// The squared planar distance is compared with radiusCollided x GameSpeed itself: the reach is
// its square root. That is how projectiles hit; keep it.
TEST_P(HitRadius, ReachesTheSquareRootOfTheRadiusTimesTheBattleSpeed) {
  // At speed 1.3 the reach is sqrt(0.1 x 1.3), about 0.361, so 0.35 hits and 0.37 misses. At speed
  // 2 it is about 0.447. In the last row 0.2 is twice the radius and still hits, being under
  // sqrt(0.1), about 0.316.
  const RadiusCase& c = GetParam();
  ropefall::TimeController::SetGameSpeed(c.gameSpeed);
  ropefall::BulletEnemy* bolt = Template(0);  // stands still: only the launch's test counts
  bolt->data.radiusCollided = 0.1f;
  auto* enemy = f.AddEnemy({{Stat::Atk, 10}, {Stat::Hp, 100}});
  auto* hero = f.AddHero({{Stat::Hp, 100}}, {0, 1, 0});
  enemy->_targetAble = hero;
  // Measured from the hero's hit point and not from its feet, so the distance in the row is
  // exactly the one compared.
  Fire(bolt, enemy, hero->PosByHits()->Position() + eng::Vec3{c.distance, 0, 0});
  EXPECT_EQ(hero->characterStats[Stat::Hp].currentValue < 100, c.wantHit);
}

INSTANTIATE_TEST_SUITE_P(Table, HitRadius,
                         ::testing::Values(RadiusCase{"Speed1p3Inside", 1.3f, 0.35f, true},
                                           RadiusCase{"Speed1p3Outside", 1.3f, 0.37f, false},
                                           RadiusCase{"Speed2Inside", 2, 0.44f, true},
                                           RadiusCase{"Speed2Outside", 2, 0.46f, false},
                                           RadiusCase{"NotTheRadiusItself", 1, 0.2f, true}),
                         test::RowName());

TEST_F(Bullets, AtBattleSpeedTwoAShotMovesTwiceAsFarAFrameButAgesByGameTime) {
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}}, {5, 0, 0});
  auto* hero = f.AddHero({{Stat::Hp, 100}}, {-5, 0, 0});
  enemy->_targetAble = hero;
  ropefall::BulletEnemy* bolt = Template(3);
  ropefall::TimeController::SetGameSpeed(1);
  auto* slow = Fire(bolt, enemy, {0, 0, 0});
  // Read after the launch, because the launch's own step would otherwise be counted in the
  // distance of one frame.
  const float afterLaunch = slow->GetTransform()->Position().x;
  f.h.Step();
  const float perFrameAt1 = afterLaunch - slow->GetTransform()->Position().x;
  slow->Die();
  ropefall::TimeController::SetGameSpeed(2);
  auto* fast = Fire(bolt, enemy, {0, 0, 0});
  const float start = fast->GetTransform()->Position().x;
  f.h.Step();
  EXPECT_NEAR(start - fast->GetTransform()->Position().x, 2 * perFrameAt1, 1e-4f);
  // One frame is taken from the 5 s, not two: battle speed lengthens the step but does not shorten
  // the life.
  EXPECT_NEAR(fast->LifeTimeLeft(), 5 - f.h.Dt(), 1e-4f);
}

TEST_F(Bullets, APausedGameHoldsAShotWhereItIsAndItDoesNotAge) {
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}}, {5, 0, 0});
  auto* hero = f.AddHero({{Stat::Hp, 100}}, {-5, 0, 0});
  enemy->_targetAble = hero;
  auto* bolt = Fire(Template(), enemy, {0, 0, 0});
  // One free frame first, so the shot is known to be in flight before time stops.
  f.h.Step();
  const eng::Vec3 at = bolt->GetTransform()->Position();
  const float life = bolt->LifeTimeLeft();
  eng::Time::SetTimeScale(0);
  f.h.StepSeconds(1);
  EXPECT_EQ(bolt->GetTransform()->Position(), at);
  EXPECT_FLOAT_EQ(bolt->LifeTimeLeft(), life);
  // The time scale is static state and would freeze later tests if it stayed at 0.
  eng::Time::SetTimeScale(1);
}

TEST_F(Bullets, AShotThatNeverArrivesEndsAfterItsLifetimeWithItsCallbackOnce) {
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}}, {5, 0, 0});
  // Far out of range: at 1 unit a second the shot covers about half a unit in its 0.5 s, so only
  // the lifetime can end it.
  auto* hero = f.AddHero({{Stat::Hp, 100}}, {-50, 0, 0});
  enemy->_targetAble = hero;
  ropefall::BulletEnemy* bolt = Template(1);
  bolt->data.lifeTime = 0.5f;
  auto* shot = Fire(bolt, enemy, {0, 0, 0});
  // The two waits, 0.45 s and then 0.55 s in total, close in on the 0.5 s lifetime from both
  // sides.
  f.h.StepSeconds(0.45);
  EXPECT_EQ(callbacks, 0);
  f.h.StepSeconds(0.1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(shot->GetGameObject()->ActiveSelf());
  shot->Die();
  EXPECT_EQ(callbacks, 1) << "at most once";
}

TEST_F(Bullets, AnEnemyShotWhoseTargetDiesInFlightEndsAtOnce) {
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}}, {5, 0, 0});
  auto* hero = f.AddHero({{Stat::Hp, 100}}, {-5, 0, 0});
  enemy->_targetAble = hero;
  auto* shot = Fire(Template(), enemy, {0, 0, 0});
  // The hero's health is untouched; the shot goes by the death signal and ends inside the
  // dispatch, before another frame.
  ropefall::GameSignal::Battle().OnCharacterAttackAfterKill.Dispatch(hero);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(shot->GetGameObject()->ActiveSelf());
}

TEST_F(Bullets, AHitRunsNoCallbackButADeflectionDoesAfterFlyingOff) {
  auto* enemy = f.AddEnemy({{Stat::Atk, 10}, {Stat::Hp, 100}}, {3, 0, 0});
  auto* hero = f.AddHero({{Stat::Hp, 100}}, {0, 0, 0});
  enemy->_targetAble = hero;
  f.Draws({0.5f, 0.5f});
  auto* hit = Fire(Template(), enemy, {0.05f, 0, 0});
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 90) << "hit during its launch";
  f.h.Step(2);
  EXPECT_FALSE(hit->GetGameObject()->ActiveSelf()) << "back in the pool a frame later";
  EXPECT_EQ(callbacks, 0);

  hero->isBlocking = true;
  auto* deflected = Fire(Template(), enemy, {0.05f, 0, 0});
  // The whole attack of 10 is stored by the block.
  EXPECT_FLOAT_EQ(hero->blockStored, 10);
  f.h.StepSeconds(0.15);
  // The deflected shot is still flying off here; its callback falls between 0.15 s and 0.25 s
  // after the launch.
  EXPECT_EQ(callbacks, 0);
  f.h.StepSeconds(0.1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(deflected->GetGameObject()->ActiveSelf());
}

TEST_F(Bullets, AnAreaHitWithNobodyElseInReachHitsTheTargetAlone) {
  auto* enemy = f.AddEnemy({{Stat::Atk, 100}, {Stat::Hp, 100}}, {3, 0, 0});
  auto* hero = f.AddHero({{Stat::Hp, 1000}}, {0, 0, 0});
  auto* ally = f.AddHero({{Stat::Hp, 1000}}, {-2, 0, 0});
  enemy->_targetAble = hero;
  ropefall::BulletEnemy* bolt = Template();
  bolt->data.aoe = true;
  // The ally stands 2 units from the hero, outside a limit of 1 but inside the 3 used below.
  bolt->aoeLimit = 1;
  bolt->percentAoeDame = 0.5f;
  f.Draws({0.5f, 0.5f});
  Fire(bolt, enemy, {0.05f, 0, 0});
  // With no one else in reach the target still takes the full 100, not the half share.
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 900);
  EXPECT_FLOAT_EQ(ally->characterStats[Stat::Hp].currentValue, 1000);
  // Changes the template, so the next clone has the wider area: the hero loses 100 again and the
  // ally half of it, 50.
  bolt->aoeLimit = 3;
  f.Draws({0.5f, 0.5f, 0.5f, 0.5f});
  Fire(bolt, enemy, {0.05f, 0, 0});
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 800);
  EXPECT_FLOAT_EQ(ally->characterStats[Stat::Hp].currentValue, 950);
}

TEST_F(Bullets, TheBattlesEndReturnsEveryShotWithoutItsCallback) {
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}}, {5, 0, 0});
  auto* hero = f.AddHero({{Stat::Hp, 100}}, {-5, 0, 0});
  enemy->_targetAble = hero;
  auto* shot = Fire(Template(), enemy, {0, 0, 0});
  ropefall::GameSignal::Battle().OnEndBattle.Dispatch();
  EXPECT_FALSE(shot->GetGameObject()->ActiveSelf());
  // Longer than the default lifetime of 5 s, so a callback that was merely delayed would show up.
  f.h.StepSeconds(6);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(Bullets, AHeroShotHitsItsTargetAndRunsItsCallbackOnce) {
  auto* hero = f.AddHero({{Stat::Atk, 40}, {Stat::Hp, 100}}, {0, 0, 0});
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}}, {2, 0, 0});
  hero->_targetAble = enemy;
  f.Draws({0.5f, 0.5f});
  auto* arrow = Fire(Template<ropefall::BulletHero>(8), hero, {0, 0, 0});
  // Unlike an enemy's shot, a hero's shot reports its hit through the callback; waiting on it is
  // waiting for the arrow to land.
  ASSERT_TRUE(f.h.StepUntil([&] { return callbacks > 0; }));
  EXPECT_FLOAT_EQ(enemy->characterStats[Stat::Hp].currentValue, 60);
  f.h.Step(2);
  EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf());
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
