/*
 * Steps small scenes and checks that bodies, colliders and transforms stay in agreement when game
 * code moves, scales, reparents, disables or reactivates objects. A test builds its objects
 * through the fixture, changes them and lets harness.Step() carry the change into the physics
 * world before reading positions back. The expected numbers rest on a step of 0.02 s, boxes given
 * by their full size, and balls of radius 0.15 where no other is passed.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using eng::BodyType2D;
using eng::GameObject;
using eng::Rigidbody2D;
using eng::Vec2;

class BodySync : public test::PhysicsScene {};

TEST_F(BodySync, ADynamicBodyIgnoresItsParentMovingButFollowsATeleport) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* ball = Ball("Ball", {1, 1}, 0.15f, holder->GetTransform());
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // Without gravity the set velocity is the only thing that moves the ball, which keeps the
  // expected positions exact.
  rb->SetGravityScale(0);
  rb->SetVelocity({0.5f, 0});
  harness.Step();
  Vec2 before = ball->GetTransform()->Position().XY();

  // Through the hierarchy alone this would carry the ball along by {5, 5}. The body's own position
  // has to win, so the ball only drifts 0.5 * 0.02 = 0.01 to the right.
  holder->GetTransform()->SetPosition({5, 5});
  harness.Step();
  Vec2 after = ball->GetTransform()->Position().XY();
  EXPECT_NEAR(after.x, before.x + 0.5f * 0.02f, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);

  // Set by code (a teleport gate): the body goes there and keeps its velocity.
  ball->GetTransform()->SetLocalPosition({0, 0, 0});
  harness.Step();
  // Local zero under a holder at {5, 5} is world x 5, and one step at 0.5 m/s adds 0.01, giving
  // 5.01.
  EXPECT_NEAR(ball->GetTransform()->Position().x, 5 + 0.5f * 0.02f, 1e-3f);
  EXPECT_NEAR(rb->Velocity().x, 0.5f, 1e-4f);
}

struct CarryCase {
  const char* name;
  bool kinematicMap;
};

// PhysicsScene is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MovingMap : public test::PhysicsScene, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(MovingMap, ARisingMapCarriesItsFloorAndWhatRestsOnIt) {
  GameObject* map = GameObject::Create("Map");
  // Without a body the floor is a static collider moved by its transform alone; with one it
  // belongs to a kinematic body. The ball must be carried the same way in both.
  if (GetParam().kinematicMap) map->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
  Box("Floor", {0, 0}, {4, 0.5f}, false, map->GetTransform());
  GameObject* ball = Ball("Ball", {0, 0.5f});
  harness.Step(50);
  // The floor's top is at 0.25 and the ball's radius is 0.15, so it rests at 0.4. It has to be at
  // rest before the map starts to rise.
  ASSERT_NEAR(ball->GetTransform()->Position().y, 0.4f, 0.03f);

  for (int i = 0; i < 50; ++i) {
    // Rises 0.02 m a step, which is 1 m/s, and 1 m over the 50 steps, so the ball should end at
    // 0.4 + 1 = 1.4.
    map->GetTransform()->SetPosition({0, 0.02f * static_cast<float>(i + 1)});
    harness.Step();
  }
  harness.Step(5);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 1.4f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingMap,
                         ::testing::Values(CarryCase{"StaticColliders", false},
                                           CarryCase{"KinematicBody", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodySync, AColliderMovedUnderAnotherObjectBelongsToTheBodyAboveItThere) {
  GameObject* ball = Ball("Ball", {0, 0});
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  GameObject* tag = Box("Tag", {3, 0}, {0.2f, 0.2f}, true);
  auto* collider = tag->GetComponent<eng::Collider2D>();
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);

  tag->GetTransform()->SetParent(ball->GetTransform(), false);
  harness.Step();
  EXPECT_EQ(collider->AttachedRigidbody(), ball->GetComponent<Rigidbody2D>());
  ball->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  // Ten steps at 1 m/s move the ball 0.2 m, so the tag should be around x 3.2. A tag left behind
  // would reach only to 3.1, and the query below would miss it.
  harness.Step(10);
  // Kept its local place, 3 m to the ball's right, and moves with it.
  auto here = eng::Physics2D::OverlapPointAll(ball->GetTransform()->Position().XY() + Vec2{3, 0});
  EXPECT_NE(std::find(here.begin(), here.end(), collider), here.end());  // it rides with the ball

  tag->GetTransform()->SetParent(nullptr);
  harness.Step();
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
}

TEST_F(BodySync, ABodyAddedAfterItsColliderTakesItAndADisabledOneLetsItGo) {
  GameObject* go = GameObject::Create("Late");
  go->GetTransform()->SetPosition({0, 0});
  auto* collider = go->AddComponent<eng::CircleCollider2D>(0.2f);
  auto* rb = go->AddComponent<Rigidbody2D>();
  // Read without a step in between: adding the body takes over the collider at once, and disabling
  // it below lets go just as soon.
  EXPECT_EQ(collider->AttachedRigidbody(), rb);
  harness.Step(10);
  EXPECT_LT(go->GetTransform()->Position().y, -0.01f);  // falls: the collider is its shape

  rb->SetEnabled(false);
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
  EXPECT_TRUE(collider->InWorld());  // still there, standing where it was
  const float y = go->GetTransform()->Position().y;
  harness.Step(10);
  EXPECT_FLOAT_EQ(go->GetTransform()->Position().y, y);
}

// spoil is a plain function pointer, so the lambdas in the table can't capture anything; kInf and
// kNaN are constants and need no capture.
struct OutOfRangeCase {
  const char* name;
  void (*spoil)(GameObject* ball, GameObject* wall);
};

class OutOfRange : public test::PhysicsScene,
                   public ::testing::WithParamInterface<OutOfRangeCase> {};

// Box2D asserts on what is not a number: such values put things at the edge of the world.
TEST_P(OutOfRange, NumbersBeyondTheWorldNeitherCrashNorSpreadToOthers) {
  test::LogCapture quiet;  // a shape beyond the world is left out with a warning
  GameObject* wall = Box("Wall", {0, -1}, {4, 0.5f});
  GameObject* ball = Ball("Ball", {0, 0});
  // The witness: it touches neither the ball nor the wall, so a bad position here could only have
  // spread through the world they share.
  GameObject* other = Ball("Other", {1, 0});
  GetParam().spoil(ball, wall);
  // Five steps are 0.1 s, in which Other falls about 6 cm. The wall's top is down at -0.75, so the
  // check holds whether or not the wall is still there.
  harness.Step(5);
  Vec2 p = other->GetTransform()->Position().XY();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_LT(p.y, 0.f);  // still falling as ever
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfRange,
    ::testing::Values(OutOfRangeCase{"InfinitePosition",
                                     [](GameObject* b, GameObject*) {
                                       b->GetTransform()->SetPosition({kInf, 0});
                                     }},
                      OutOfRangeCase{"PositionNotANumber",
                                     [](GameObject* b, GameObject*) {
                                       b->GetTransform()->SetPosition({kNaN, kNaN});
                                     }},
                      OutOfRangeCase{"HugePosition",
                                     [](GameObject* b, GameObject*) {
                                       // These are finite numbers, so a test for infinity or NaN
                                       // alone would let them through.
                                       b->GetTransform()->SetPosition({1e30f, -1e30f});
                                     }},
                      OutOfRangeCase{"RotationNotANumber",
                                     [](GameObject* b, GameObject*) {
                                       b->GetTransform()->SetLocalRotation(kNaN);
                                     }},
                      OutOfRangeCase{"StaticWallFlungAway",
                                     [](GameObject*, GameObject* w) {
                                       // The wall has no body, so this takes the path of a static
                                       // collider rather than that of a moving body.
                                       w->GetTransform()->SetPosition({kInf, kInf});
                                     }},
                      OutOfRangeCase{"WallScaledBeyondFloats",
                                     [](GameObject*, GameObject* w) {
                                       // The scale itself fits a float, but the width becomes 4 *
                                       // 1e38, past the largest float of about 3.4e38, and
                                       // overflows to infinity.
                                       w->GetTransform()->SetLocalScale({1e38f, 1e38f, 1});
                                     }},
                      OutOfRangeCase{"DampingNotANumber",
                                     [](GameObject* b, GameObject*) {
                                       // Here the position is fine, and the bad numbers would
                                       // reach it through the velocity during the step.
                                       b->GetComponent<Rigidbody2D>()->SetLinearDamping(kNaN);
                                       b->GetComponent<Rigidbody2D>()->SetGravityScale(kNaN);
                                     }},
                      OutOfRangeCase{"KinematicSentToInfinity",
                                     [](GameObject* b, GameObject*) {
                                       auto* rb = b->GetComponent<Rigidbody2D>();
                                       rb->SetBodyType(BodyType2D::Kinematic);
                                       // Goes through the body's own move request instead of its
                                       // transform, with one infinite coordinate and one that is
                                       // merely huge.
                                       rb->MovePosition({kInf, 1e38f});
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodySync, ScalingABallScalesItsCollider) {
  GameObject* ball = Ball("Ball", {0, 0}, 0.5f);
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  harness.Step();
  EXPECT_FALSE(eng::Physics2D::OverlapPoint({0.8f, 0}));
  // The point at 0.8 lies outside the radius of 0.5 but inside the doubled one of 1.0. The step
  // after this brings the new scale to the collider.
  ball->GetTransform()->SetLocalScale({2, 2, 1});
  harness.Step();
  EXPECT_EQ(eng::Physics2D::OverlapPoint({0.8f, 0}), ball->GetComponent<eng::Collider2D>());
}

TEST_F(BodySync, ABallGrownFromNothingStaysInTheWorldAndWarnsOfNothing) {
  test::LogCapture log;
  Box("Floor", {0, -1}, {4, 0.5f});
  GameObject* ball = Ball("Ball", {0, -0.5f});
  ball->GetTransform()->SetLocalScale({0, 0, 1});
  harness.Step();
  // Even at scale zero the collider keeps its one shape, so the ball doesn't drop out of the world
  // before it grows.
  EXPECT_EQ(ball->GetComponent<eng::Collider2D>()->ShapeCount(), 1);
  for (int i = 1; i <= 10; ++i) {
    // Grows by a tenth each step up to full size, remaking the collider's size while the ball is
    // falling.
    ball->GetTransform()->SetLocalScale(
        {0.1f * static_cast<float>(i), 0.1f * static_cast<float>(i), 1});
    harness.Step();
  }
  harness.Step(30);
  EXPECT_NEAR(ball->GetTransform()->Position().y, -0.6f, 0.03f);  // full size, resting on the floor
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, ""), 0);
}

TEST_F(BodySync, AReusedBallComesBackWhereItIsPlacedWithItsVelocity) {
  GameObject* ball = Ball("Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({2, 0});
  harness.Step();
  ball->SetActive(false);
  // Moved while out of the world, so the body has to pick up this place when it comes back, not
  // the one where it was switched off.
  ball->GetTransform()->SetPosition({-3, 1});
  harness.Step(5);
  EXPECT_NEAR(ball->GetTransform()->Position().x, -3, 1e-4f);  // out of the world: it stays put

  ball->SetActive(true);
  harness.Step();
  // One step at 2 m/s from -3 gives -2.96: the velocity was kept, and the five steps spent
  // inactive added no motion.
  EXPECT_NEAR(ball->GetTransform()->Position().x, -3 + 2 * 0.02f, 1e-3f);
  EXPECT_NEAR(rb->Velocity().x, 2, 1e-4f);
}

TEST_F(BodySync, SpeedIsCappedAtTheStartOfEachStep) {
  GameObject* ball = Ball("Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetMaxSpeed(5);
  rb->SetVelocity({0, -50});
  harness.Step(30);
  // Gravity acts after the cap within the same step, so the speed may end up to 9.81 * 0.02, about
  // 0.2, above the limit of 5.
  EXPECT_LE(rb->Velocity().Length(), 5 + 9.81f * 0.02f + 1e-3f);
}

TEST_F(BodySync, SettledBallsSleepAndWakeWhenTheirFloorGoes) {
  GameObject* floor = Box("Floor", {0, -1}, {4, 0.5f});
  GameObject* ball = Ball("Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // Three seconds leave time to fall, come to rest and then stay still long enough for Box2D to
  // put the body to sleep.
  harness.Step(150);
  EXPECT_TRUE(rb->IsSleeping());
  // A sleeping body isn't simulated, so unless losing the floor wakes it, the ball would hang at
  // -0.6. Awake, it falls about 0.8 m in 20 steps and passes -1.
  floor->SetActive(false);
  harness.Step(20);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(ball->GetTransform()->Position().y, -1.f);
}

}  // namespace
