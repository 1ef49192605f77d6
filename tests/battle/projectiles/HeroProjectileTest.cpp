// The heroes' projectiles: when each kind hits and when it runs out at battle speeds 1, 1.3 and
// 2; the ricochet chain with its shared target list and single callback; the counter shot's
// fixed strength, and its area path that ignores it; the burn rocket; the flame's legs, its
// touches, its boomerang and its end.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/effects/BaseStatusEffect.h"
#include "battle/front/TimeController.h"
#include "battle/projectiles/BulletHeroChain.h"
#include "battle/projectiles/BulletHero_2.h"
#include "battle/projectiles/BulletHero_4.h"
#include "battle/projectiles/BulletHero_5.h"
#include "battle/projectiles/RaycastWallHit2D.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BaseCharacter;
using ropefall::TimeController;
using Stat = ropefall::CharacterStatType;

// Fires one clone at a time and records how often and in which frame its callback ran. Tests must
// advance time through this fixture's Step, because the frame numbers they compare are counted
// there.
class HeroShots : public ::testing::Test {
 protected:
  HeroShots() { f.h.Step(); }  // a frame has passed, so the launch step moves by a frame too

  // A template of T made in code, inactive, with these flight settings.
  template <class T>
  T* Template(float moveSpeed, float lifeTime = 5, float radius = 0.1f) {
    eng::GameObject* go = eng::GameObject::Create("Shot");
    go->SetActive(false);
    T* shot = go->AddComponent<T>();
    shot->data.moveSpeed = moveSpeed;
    shot->data.lifeTime = lifeTime;
    shot->data.radiusCollided = radius;
    return shot;
  }
  // A flame whose wall ray reaches `reach` from where it starts.
  ropefall::BulletHero_4* Flame(float moveSpeed, float reach, float lifeTime = 5) {
    auto* flame = Template<ropefall::BulletHero_4>(moveSpeed, lifeTime, 0.1f);
    eng::GameObject* ray = eng::GameObject::Create("Ray");
    // The ray is a child of the flame, so it travels with the flame to wherever the shot is
    // placed.
    ray->GetTransform()->SetParent(flame->GetTransform(), false);
    auto* wall = ray->AddComponent<ropefall::RaycastWallHit2D>();
    wall->maxDistance = reach;
    flame->RaycastWallHit = wall;
    // Supplies the effect that the flame leaves on what it touches; tests read its stacks from the
    // victim's side effects.
    flame->burnEffect = eng::AssetRef<eng::Prefab>("prefabs/battle/effects/Burn");
    return flame;
  }
  // `prepare` gets the clone before it is launched. Damage or direction set after Fire returns
  // would come too late, because the launch takes the first flight step and may already hit.
  template <class T>
  T* Fire(T* shot, BaseCharacter* shooter, eng::Vec3 from, std::function<void(T*)> prepare = {}) {
    T* clone = ropefall::QelPool::Spawn(shot, f.mode->BulletHolder());
    if (prepare) prepare(clone);
    clone->HideObj()->Init(shooter)->SetInitPosition(from)->ShowObj()->Launch([this] {
      ++callbacks;
      // A callback during the launch records the current frame, one during a step the number of
      // that step.
      callbackFrame = frame;
    });
    return clone;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Counted before the engine steps, so anything recorded during the step carries that step's
      // own number.
      ++frame;
      f.h.Step();
    }
  }
  // Steps until `done` or `frames` ran; the frame it became true (-1: never).
  int StepUntil(const std::function<bool()>& done, int frames = 600) {
    // The condition is tested before the first step, so something that happened during the launch
    // returns the present frame. The result is the fixture's running count, not the number of
    // steps taken by this call.
    for (int i = 0; i < frames; ++i) {
      if (done()) return frame;
      Step();
    }
    // The loop ends on a step, so the outcome of that last one still has to be looked at.
    return done() ? frame : -1;
  }
  static float Hp(BaseCharacter* unit) { return unit->characterStats[Stat::Hp].currentValue; }

  test::BattleFixture f;
  int callbacks = 0;
  int callbackFrame = -1;
  int frame = 0;
};

// --- hit and lifetime at the battle speeds --------------------------------------------------

enum class Kind { Arrow, Counter, Axe, Rocket, Seed, Flame };

struct SpeedCase {
  const char* name;
  Kind kind;
  float gameSpeed;
  int wantHitStep;  // flight steps to the hit, the launch's own step counted
};

// Makes each kind of shot with the same flight settings, so one table can hold them all to the
// same step counts.
class AtBattleSpeed : public HeroShots, public ::testing::WithParamInterface<SpeedCase> {
 protected:
  ropefall::BulletHero* Make(Kind kind, float moveSpeed, float lifeTime) {
    switch (kind) {
      case Kind::Arrow:
        return Template<ropefall::BulletHero_1>(moveSpeed, lifeTime);
      case Kind::Counter:
        return Template<ropefall::BulletHero_2>(moveSpeed, lifeTime);
      case Kind::Axe:
        return Template<ropefall::BulletHero_3>(moveSpeed, lifeTime);
      case Kind::Rocket:
        return Template<ropefall::BulletHero_5>(moveSpeed, lifeTime);
      case Kind::Seed:
        return Template<ropefall::BulletHero_6>(moveSpeed, lifeTime);
      case Kind::Flame:
        // The wall is set beyond anything the flame can cover: at battle speed 2 it flies 18 units
        // a second, 90 in its 5 s.
        return Flame(moveSpeed, 100, lifeTime);
    }
    return nullptr;
  }
  void Aim(ropefall::BulletHero* shot) {
    shot->SetDamage(10);  // the counter's strength; the others ignore it
    // The flame flies along a given direction, while the other kinds need none; the cast is null
    // for them.
    if (auto* flame = dynamic_cast<ropefall::BulletHero_4*>(shot)) flame->SetDirection({1, 0});
  }
};

// From 3 units at 9 units a second and 60 frames a second a step is 0.15 x speed, and the reach
// sqrt(0.1 x speed): 18 steps at speed 1, 14 at 1.3, 9 at 2. The flame measures from the
// enemy's own place rather than its hit point; the enemy's hit point is at its place here.
TEST_P(AtBattleSpeed, HitsSoonerButLivesTheSameGameSeconds) {
  const SpeedCase& c = GetParam();
  TimeController::SetGameSpeed(c.gameSpeed);
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}}, {0, 0, 0});
  auto* enemy = f.AddEnemy({{Stat::Hp, 1000}}, {3, 0, 0});
  // Puts the hit point at the enemy's own place, so the kinds that measure to either one have the
  // same 3 units to cover.
  enemy->posByHits = enemy->GetTransform();
  hero->_targetAble = enemy;
  ropefall::BulletHero* shot = Make(c.kind, 9, 5);
  Fire<ropefall::BulletHero>(shot, hero, {0, 0, 0}, [this](ropefall::BulletHero* s) { Aim(s); });
  const int hit = StepUntil([&] { return Hp(enemy) < 1000; });
  // The frame count starts at 0 and leaves out the launch's step, hence the one added. At speed 2
  // a step is 0.3: after 8 the gap is 0.6, after 9 it is 0.3, under the reach of 0.447. A shot
  // that never hits gives -1 + 1 = 0 and fails the row.
  EXPECT_EQ(hit + 1, c.wantHitStep);

  // A shot that cannot move ends after its lifetime of game time, at every speed alike.
  ropefall::BulletHero* still = Make(c.kind, 0, 0.5f);
  // The first shot may have run its callback already, and the wait below must see only the second
  // one's.
  callbacks = 0;
  const int launched = frame;
  // Starts 5 units from the enemy, so standing still it cannot hit and has to run out.
  Fire<ropefall::BulletHero>(still, hero, {-2, 0, 0}, [this](ropefall::BulletHero* s) { Aim(s); });
  ASSERT_NE(StepUntil([&] { return callbacks > 0; }), -1);
  EXPECT_NEAR(callbackFrame - launched, 30, 1) << "0.5 s at 60 frames a second";
}

INSTANTIATE_TEST_SUITE_P(Table, AtBattleSpeed,
                         ::testing::Values(SpeedCase{"ArrowAt1", Kind::Arrow, 1, 18},
                                           SpeedCase{"ArrowAt1p3", Kind::Arrow, 1.3f, 14},
                                           SpeedCase{"ArrowAt2", Kind::Arrow, 2, 9},
                                           SpeedCase{"CounterAt1", Kind::Counter, 1, 18},
                                           SpeedCase{"CounterAt2", Kind::Counter, 2, 9},
                                           SpeedCase{"AxeAt1p3", Kind::Axe, 1.3f, 14},
                                           SpeedCase{"RocketAt1p3", Kind::Rocket, 1.3f, 14},
                                           SpeedCase{"SeedAt2", Kind::Seed, 2, 9},
                                           SpeedCase{"FlameAt1", Kind::Flame, 1, 18},
                                           SpeedCase{"FlameAt1p3", Kind::Flame, 1.3f, 14},
                                           SpeedCase{"FlameAt2", Kind::Flame, 2, 9}),
                         test::RowName());

// --- the ricochet chain ---------------------------------------------------------------------

struct ChainCase {
  const char* name;
  // The hero's ricochet stat: the hops after the first hit. Any part of a hop counts as one, so
  // 0.5 gives two victims.
  float bounce;
  std::vector<float> enemiesAt;  // x of each enemy, in list order (the nearest is not first)
  std::vector<int> wantOrder;    // the enemies hit, by list index, in the order hit
};

class Ricochet : public HeroShots, public ::testing::WithParamInterface<ChainCase> {};

// With enemies at 3, 1 and 2 and two hops, the arrow strikes index 1, then 2, then 0: by distance,
// not by place in the list.
TEST_P(Ricochet, HitsTheNearestThenTheNextAndCallsBackOnceAfterTheLast) {
  const ChainCase& c = GetParam();
  auto* hero =
      f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}, {Stat::RicochetBounce, c.bounce}}, {0, 0, 0});
  std::vector<BaseCharacter*> enemies;
  for (float x : c.enemiesAt) enemies.push_back(f.AddEnemy({{Stat::Hp, 100}}, {x, 0, 0}));
  // Lets the hero pick its own target from the enemies in the field, instead of the test naming
  // the nearest.
  hero->UpdateTarget();
  Fire(Template<ropefall::BulletHero_1>(9), hero, {0, 0, 0});
  std::vector<int> order;
  int lastHitFrame = -1;
  // Looks at all enemies before each step and notes those whose health has dropped for the first
  // time. Ends at the callback or after 600 frames.
  for (int i = 0; i < 600 && callbacks == 0; ++i) {
    for (size_t e = 0; e < enemies.size(); ++e)
      if (Hp(enemies[e]) < 100 && std::find(order.begin(), order.end(), e) == order.end()) {
        order.push_back(static_cast<int>(e));
        lastHitFrame = frame;
      }
    if (callbacks) break;
    Step();
  }
  // The step that runs the callback also ends the loop, so the last victim is found here. No frame
  // has passed since, and `frame` is still the frame of that hit.
  for (size_t e = 0; e < enemies.size(); ++e)
    if (Hp(enemies[e]) < 100 && std::find(order.begin(), order.end(), e) == order.end()) {
      order.push_back(static_cast<int>(e));
      lastHitFrame = frame;
    }
  EXPECT_EQ(order, c.wantOrder);
  EXPECT_EQ(callbackFrame, lastHitFrame) << "the callback comes with the last hit";
  // Two more seconds give a stray shot time to hit someone again or to call back twice.
  Step(120);
  EXPECT_EQ(callbacks, 1);
  for (BaseCharacter* enemy : enemies) EXPECT_GE(Hp(enemy), 90) << "each hit once at most";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Ricochet,
    ::testing::Values(ChainCase{"TwoHopsThreeEnemies", 2, {3, 1, 2}, {1, 2, 0}},
                      ChainCase{"TwoHopsOneEnemy", 2, {2}, {0}},
                      ChainCase{"AFractionIsAWholeHop", 0.5f, {3, 1, 2}, {1, 2}},
                      ChainCase{"NoHop", 0, {3, 1, 2}, {1}}),
    test::RowName());

TEST_F(HeroShots, ChainShotsShareOneTargetListAndHandTheCallbackOn) {
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}, {Stat::RicochetBounce, 2}}, {0, 0, 0});
  auto* near = f.AddEnemy({{Stat::Hp, 100}}, {1, 0, 0});
  f.AddEnemy({{Stat::Hp, 100}}, {2, 0, 0});
  hero->UpdateTarget();
  auto* first = Fire(Template<ropefall::BulletHero_1>(9), hero, {0, 0, 0});
  // This is a handle to the list the shots share, not a copy of its contents, so removals made
  // later by the chain are visible through it.
  const ropefall::ChainTargets targets = first->Targets();
  ASSERT_EQ(targets->size(), 2u);
  EXPECT_EQ(targets->front().Get(), near);
  ASSERT_NE(StepUntil([&] { return Hp(near) < 100; }), -1);
  EXPECT_EQ(targets->size(), 1u) << "the struck unit left the shared list";
  // The hero's two bounces less the one just used.
  EXPECT_FLOAT_EQ(first->Bouncing(), 1);
  EXPECT_EQ(callbacks, 0) << "the successor carries the callback";
}

TEST_F(HeroShots, AChainShotFliesOnToWhereItsDeadTargetStoodButACounterShotEndsAtOnce) {
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}}, {0, 0, 0});
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}}, {3, 0, 0});
  hero->_targetAble = enemy;
  auto* arrow = Fire(Template<ropefall::BulletHero_1>(3), hero, {0, 0, 0});
  // The test plays the death by hand: zero health first, then the signal that shots in flight
  // listen for.
  enemy->characterStats[Stat::Hp].currentValue = 0;
  ropefall::GameSignal::Battle().OnCharacterAttackAfterKill.Dispatch(enemy);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(arrow->IsFlying());
  // Without a living target the arrow still runs its callback on arrival; otherwise the attack
  // that fired it would never report.
  ASSERT_NE(StepUntil([&] { return callbacks > 0; }), -1);
  EXPECT_NEAR(arrow->GetTransform()->Position().x, 3, 0.4f) << "it reached the spot";

  callbacks = 0;
  // Fired at the same dead enemy, so both kinds face the same signal. The counter shot has ended
  // and called back by the time the dispatch returns.
  auto* counter = Fire(Template<ropefall::BulletHero_2>(3), hero, {0, 0, 0});
  ropefall::GameSignal::Battle().OnCharacterAttackAfterKill.Dispatch(enemy);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(counter->GetGameObject()->ActiveSelf());
}

// --- the counter shot and the burn rocket ---------------------------------------------------

TEST_F(HeroShots, TheCounterShotHitsWithItsStoredStrengthNotTheShootersAttack) {
  auto* hero = f.AddHero({{Stat::Atk, 5}, {Stat::Hp, 100}}, {0, 0, 0});
  auto* enemy = f.AddEnemy({{Stat::Hp, 1000}}, {0.1f, 0, 0});
  hero->_targetAble = enemy;
  // The shot type is written out because it cannot be deduced through a lambda passed as
  // std::function; calls without `prepare` can leave it off.
  Fire<ropefall::BulletHero_2>(Template<ropefall::BulletHero_2>(1), hero, {0, 0, 0},
                               [](ropefall::BulletHero_2* s) { s->SetDamage(180); });
  // 1000 less the stored 180; the hero's attack of 5 plays no part. The enemy is near enough for
  // the launch's own step to hit.
  EXPECT_FLOAT_EQ(Hp(enemy), 820);
  EXPECT_EQ(callbacks, 1);
}

// Kept as it is: with area data the counter deals an ordinary area hit of the shooter's attack
// and its stored strength goes unused.
TEST_F(HeroShots, TheCounterShotsAreaHitIgnoresItsStoredStrength) {
  auto* hero = f.AddHero({{Stat::Atk, 5}, {Stat::Hp, 100}}, {0, 0, 0});
  auto* enemy = f.AddEnemy({{Stat::Hp, 1000}}, {0.1f, 0, 0});
  // Half a unit from the main victim, inside the area limit of 1.
  auto* beside = f.AddEnemy({{Stat::Hp, 1000}}, {0.6f, 0, 0});
  hero->_targetAble = enemy;
  auto* area = Template<ropefall::BulletHero_2>(1);
  area->data.aoe = true;
  area->aoeLimit = 1;
  area->percentAoeDame = 0.5f;
  Fire<ropefall::BulletHero_2>(area, hero, {0, 0, 0},
                               [](ropefall::BulletHero_2* s) { s->SetDamage(180); });
  // The main victim loses the full attack of 5 and its neighbour half of it, 2.5. Had the stored
  // 180 been used, they would have lost far more.
  EXPECT_FLOAT_EQ(Hp(enemy), 995);
  EXPECT_FLOAT_EQ(Hp(beside), 997.5f);
}

// One rocket against a main victim and a neighbour 0.7 away, with the area and the burn switched
// on separately.
struct RocketCase {
  const char* name;
  bool aoe;
  float burnMissile;
  float wantMain, wantBeside;            // health lost
  int wantMainStacks, wantBesideStacks;  // burn-missile stacks (0: none)
};

class BurnRocket : public HeroShots, public ::testing::WithParamInterface<RocketCase> {};

// An area rocket deals the share to its main victim too: 100 x 0.8 = 80 for both, where the
// counter shot's area hit leaves the main victim the full amount.
TEST_P(BurnRocket, HitsAndBurnsEveryUnitInReachOnce) {
  const RocketCase& c = GetParam();
  auto* hero =
      f.AddHero({{Stat::Atk, 100}, {Stat::Hp, 100}, {Stat::BurnMissile, c.burnMissile}}, {0, 0, 0});
  auto* enemy = f.AddEnemy({{Stat::Hp, 1000}}, {0.1f, 0, 0});
  auto* beside = f.AddEnemy({{Stat::Hp, 1000}}, {0.8f, 0, 0});
  f.AddEnemy({{Stat::Hp, 1000}}, {5, 0, 0});  // out of reach
  hero->_targetAble = enemy;
  auto* rocket = Template<ropefall::BulletHero_5>(1);
  // The effect is supplied in all rows; whether it is applied depends on the hero's burn stat.
  rocket->BurnMissileEffect = eng::AssetRef<eng::Prefab>("prefabs/battle/effects/BurnMissile");
  rocket->data.aoe = c.aoe;
  rocket->aoeLimit = 1.2f;
  rocket->percentAoeDame = 0.8f;
  Fire(rocket, hero, {0, 0, 0});
  EXPECT_FLOAT_EQ(1000 - Hp(enemy), c.wantMain);
  EXPECT_FLOAT_EQ(1000 - Hp(beside), c.wantBeside);
  auto stacks = [](BaseCharacter* unit) {
    // Looked up with find, so asking about a unit that does not burn adds no empty entry to its
    // effects.
    auto held = unit->sideEffects.find(ropefall::StatusEffectType::BurnMissile);
    return held == unit->sideEffects.end() ? 0 : held->second->_Amount;
  };
  // One burning rocket leaves two stacks on a victim. The area row wants the same two on both, so
  // the main victim is not burned a second time as part of the area.
  EXPECT_EQ(stacks(enemy), c.wantMainStacks);
  EXPECT_EQ(stacks(beside), c.wantBesideStacks);
  EXPECT_EQ(callbacks, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BurnRocket,
                         ::testing::Values(RocketCase{"PlainNoBurn", false, 0, 100, 0, 0, 0},
                                           RocketCase{"PlainBurns", false, 1, 100, 0, 2, 0},
                                           RocketCase{"AreaTheMainVictimTakesTheShareToo", true, 0,
                                                      80, 80, 0, 0},
                                           RocketCase{"AreaBurnsEachOnce", true, 1, 80, 80, 2, 2}),
                         test::RowName());

// --- the flame ------------------------------------------------------------------------------

TEST_F(HeroShots, AFlameWithoutBoomerangTouchesEachEnemyOnceAndEndsAtItsWall) {
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}}, {0, 0, 0});
  auto* first = f.AddEnemy({{Stat::Hp, 1000}}, {1, 0, 0});
  auto* second = f.AddEnemy({{Stat::Hp, 1000}}, {2, 0, 0});
  hero->_targetAble = first;
  auto* flame =
      Fire<ropefall::BulletHero_4>(Flame(2, 3), hero, {0, 0, 0}, [](ropefall::BulletHero_4* s) {
        s->SetDirection({1, 0});
      });
  // The enemy's death does not stop it.
  ropefall::GameSignal::Battle().OnCharacterAttackAfterKill.Dispatch(first);
  ASSERT_NE(StepUntil([&] { return callbacks > 0; }), -1);
  EXPECT_NEAR(flame->GetTransform()->Position().x, 3, 0.5f) << "ended at its wall point";
  // One touch of 10 for each of the two, although the flame stays within reach of them for several
  // frames.
  EXPECT_FLOAT_EQ(Hp(first), 990);
  EXPECT_FLOAT_EQ(Hp(second), 990);
  EXPECT_EQ(first->sideEffects.at(ropefall::StatusEffectType::Burn)->_Amount, 1);
  // It lingers 2 s of real time before it returns to the pool.
  Step(100);
  // 100 frames are about 1.7 s and 130 about 2.2 s, on either side of the 2 s. The callback came
  // when the flight ended, so the attack does not wait for the lingering flame.
  EXPECT_TRUE(flame->GetGameObject()->ActiveSelf());
  Step(30);
  EXPECT_FALSE(flame->GetGameObject()->ActiveSelf());
  EXPECT_EQ(callbacks, 1);
}

TEST_F(HeroShots, AFlameStopsAtTheWallItsRayFindsOnTheWallLayers) {
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}}, {0, 0, 0});
  hero->_targetAble = f.AddEnemy({{Stat::Hp, 1000}}, {3, 0, 0});
  eng::GameObject* wall = eng::GameObject::Create("Wall");
  wall->SetLayer(3);
  // Centred at 1.6 and 0.2 wide, so the face turned to the flame is at 1.5.
  wall->GetTransform()->SetPosition({1.6f, 0, 0});
  wall->AddComponent<eng::BoxCollider2D>()->SetSize({0.2f, 2});
  // Stands nearer than the wall, but not on layer 3. A ray that ignored the layer mask would stop
  // at its face at 0.7.
  eng::GameObject* other = eng::GameObject::Create("NotAWall");
  other->GetTransform()->SetPosition({0.8f, 0, 0});
  other->AddComponent<eng::BoxCollider2D>()->SetSize({0.2f, 2});
  auto* flame = Flame(2, 4);
  // A bit mask, not a layer number: bit 3 stands for the wall's layer 3.
  flame->RaycastWallHit->wallLayer = 1u << 3;
  auto* shot = Fire<ropefall::BulletHero_4>(flame, hero, {0, 0, 0}, [](ropefall::BulletHero_4* s) {
    s->SetDirection({1, 0});
  });
  // Already set when the launch returns, before any further frame.
  EXPECT_NEAR(shot->posLimit.x, 1.5f, 1e-3f) << "the wall's near face";
  EXPECT_NEAR(shot->posLimit.y, 0, 1e-3f);
  ASSERT_NE(StepUntil([&] { return callbacks > 0; }), -1);
  // The flame ends on coming within reach of the wall point, so it stops short of the face.
  EXPECT_LT(shot->GetTransform()->Position().x, 1.5f);
}

TEST_F(HeroShots, AFlameEndsWithItsLifetimeBeforeItsWall) {
  // The distance covered in a lifetime grows with the battle speed, so the expected 1 unit holds
  // for speed 1 alone.
  TimeController::SetGameSpeed(1);
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}}, {0, 0, 0});
  hero->_targetAble = f.AddEnemy({{Stat::Hp, 1000}}, {9, 0, 0});
  auto* flame = Fire<ropefall::BulletHero_4>(Flame(2, 10, 0.5f), hero, {0, 0, 0},
                                             [](ropefall::BulletHero_4* s) {
                                               s->SetDirection({1, 0});
                                             });
  ASSERT_NE(StepUntil([&] { return callbacks > 0; }), -1);
  EXPECT_NEAR(flame->GetTransform()->Position().x, 1, 0.1f) << "0.5 s at 2 units a second";
}

TEST_F(HeroShots, ABoomerangFlameWaitsFliesBackUnscaledAndTouchesEveryoneAgain) {
  // Speed 2 tells the legs apart: outbound is scaled by it, the way back is not.
  TimeController::SetGameSpeed(2);
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}, {Stat::FlameBoomerang, 1}}, {0, 0, 0});
  auto* enemy = f.AddEnemy({{Stat::Hp, 1000}}, {1, 0, 0});
  hero->_targetAble = enemy;
  auto* flame =
      Fire<ropefall::BulletHero_4>(Flame(3, 2), hero, {0, 0, 0}, [](ropefall::BulletHero_4* s) {
        s->SetDirection({1, 0});
      });
  // Taken after the launch's own step, so the difference below is one frame's flight: 3 x 2 / 60 =
  // 0.1.
  const float start = flame->GetTransform()->Position().x;
  Step();
  const float outbound = flame->GetTransform()->Position().x - start;
  EXPECT_NEAR(outbound, 3 * 2 / 60.f, 1e-4f) << "outbound at the battle speed";
  ASSERT_NE(StepUntil([&] { return flame->IsReturning(); }), -1);
  // Turning round is not the end of the attack; the callback is kept for the return to the hero.
  EXPECT_EQ(callbacks, 0);
  const float turnedAt = flame->GetTransform()->Position().x;
  // 11 frames are about 0.18 s, just inside the pause of 0.2 s.
  Step(11);
  EXPECT_FLOAT_EQ(flame->GetTransform()->Position().x, turnedAt) << "0.2 s pause";
  // Waits for the first backward movement, so the frame measured next is a full frame of flight: 3
  // / 60 = 0.05, half the outbound step.
  ASSERT_NE(StepUntil([&] { return flame->GetTransform()->Position().x < turnedAt; }), -1);
  const float a = flame->GetTransform()->Position().x;
  Step();
  EXPECT_NEAR(a - flame->GetTransform()->Position().x, 3 / 60.f, 1e-4f) << "back unscaled";
  ASSERT_NE(StepUntil([&] { return callbacks > 0; }), -1);
  EXPECT_NEAR(flame->GetTransform()->Position().x, 0, 0.5f) << "ended back at the hero";
  // A unit already touched on the way out can be touched again on the way back: 10 on each leg,
  // and a burn stack each time.
  EXPECT_FLOAT_EQ(Hp(enemy), 980) << "hit on both legs";
  EXPECT_EQ(enemy->sideEffects.at(ropefall::StatusEffectType::Burn)->_Amount, 2);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(HeroShots, AFlameTouchesOneEnemyAFrameTheFirstOfItsList) {
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}}, {0, 0, 0});
  // Both enemies are about 0.11 from the start, well inside the reach, so distance cannot decide
  // between them; the order in which they were added does.
  auto* a = f.AddEnemy({{Stat::Hp, 1000}}, {0.05f, 0.1f, 0});
  auto* b = f.AddEnemy({{Stat::Hp, 1000}}, {0.05f, -0.1f, 0});
  hero->_targetAble = a;
  // Launched between both: its first step reaches both, but touches only the first.
  Fire<ropefall::BulletHero_4>(Flame(0.5f, 3), hero, {0, 0, 0}, [](ropefall::BulletHero_4* s) {
    s->SetDirection({1, 0});
  });
  EXPECT_FLOAT_EQ(Hp(a), 990);
  EXPECT_FLOAT_EQ(Hp(b), 1000);
  // The first is already touched, so the next frame's touch goes to the second.
  Step();
  EXPECT_FLOAT_EQ(Hp(b), 990);
}

TEST_F(HeroShots, TheFlamesAreaHitIsCentredOnTheUnitItTouched) {
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}}, {0, 0, 0});
  auto* touched = f.AddEnemy({{Stat::Hp, 1000}}, {1, 0, 0});
  // Its place is 1.3 from the flame's path, too far for the flame itself to touch it; any damage
  // it takes comes from the area.
  auto* near = f.AddEnemy({{Stat::Hp, 1000}}, {1, 1.3f, 0});
  auto* target = f.AddEnemy({{Stat::Hp, 1000}}, {4, 2, 0});  // the hero's, far away
  hero->_targetAble = target;
  auto* flame = Flame(3, 1.2f);
  flame->data.aoe = true;
  flame->aoeLimit = 0.8f;
  flame->percentAoeDame = 0.5f;
  // Moves the area's centre up to the neighbour. Centred on the touched unit's own place, 1.3
  // away, a limit of 0.8 would miss it.
  touched->posByHits = near->GetTransform();  // its hit point stands by the other one
  Fire<ropefall::BulletHero_4>(flame, hero, {0, 0, 0}, [](ropefall::BulletHero_4* s) {
    s->SetDirection({1, 0});
  });
  ASSERT_NE(StepUntil([&] { return callbacks > 0; }), -1);
  // The touched unit takes the full 10 and the neighbour the half share of 5, while the hero's
  // target, about 3 units from the centre, takes nothing.
  EXPECT_FLOAT_EQ(Hp(touched), 990);
  EXPECT_FLOAT_EQ(Hp(near), 995);
  EXPECT_FLOAT_EQ(Hp(target), 1000);
}

// With no one in reach of its centre the touched unit is the area's only victim: the hero's own
// target, elsewhere on the field, takes no share.
TEST_F(HeroShots, AFlamesAreaHitWithNoOneInReachHitsOnlyTheUnitItTouched) {
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}}, {0, 0, 0});
  auto* touched = f.AddEnemy({{Stat::Hp, 1000}}, {1, 0, 0});
  auto* target = f.AddEnemy({{Stat::Hp, 1000}}, {4, 2, 0});
  hero->_targetAble = target;
  auto* flame = Flame(3, 1.2f);
  flame->data.aoe = true;
  flame->aoeLimit = 0.5f;
  flame->percentAoeDame = 0.5f;
  // Lifts the touched unit's hit point, and with it the area's centre, 3 units above the ground,
  // where no enemy is within the limit of 0.5.
  eng::GameObject* high = eng::GameObject::Create("HighHitPoint");
  high->GetTransform()->SetPosition({1, 3, 0});
  touched->posByHits = high->GetTransform();
  Fire<ropefall::BulletHero_4>(flame, hero, {0, 0, 0}, [](ropefall::BulletHero_4* s) {
    s->SetDirection({1, 0});
  });
  ASSERT_NE(StepUntil([&] { return callbacks > 0; }), -1);
  // The full attack of 10, not the half share: an area that finds no one falls back to a plain hit
  // on the touched unit.
  EXPECT_FLOAT_EQ(Hp(touched), 990);
  EXPECT_FLOAT_EQ(Hp(target), 1000);
}

}  // namespace
