#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using Strings = std::vector<std::string>;

class ContactEvents : public test::PhysicsScene {};

TEST_F(ContactEvents, BallFallingThroughAGateEntersThenExitsAfterTheStep) {
  GameObject* gate = Box("Gate", {0, 0}, {2, 0.5f}, true);
  auto* gateLog = Log(gate);
  GameObject* ball = Ball("Ball", {0, 1});
  auto* ballLog = Log(ball);

  // Each event is told after the step that found it, never before.
  bool enteredBeforeOverlap = false;
  gateLog->onEvent = [&](const std::string& line, const eng::Contact2D&) {
    if (line == "TriggerEnter:Ball" && ball->GetTransform()->Position().y - 0.15f > 0.25f)
      enteredBeforeOverlap = true;
  };
  harness.StepUntil([&] { return gateLog->lines.size() >= 2; }, 200);

  EXPECT_EQ(gateLog->lines, (Strings{"TriggerEnter:Ball", "TriggerExit:Ball"}));
  EXPECT_EQ(ballLog->lines, (Strings{"TriggerEnter:Gate", "TriggerExit:Gate"}));
  EXPECT_FALSE(enteredBeforeOverlap);
  EXPECT_EQ(gateLog->contacts[0].otherTag, "Untagged");
  EXPECT_TRUE(gateLog->contacts[0].isTrigger);
}

TEST_F(ContactEvents, SolidEnterTellsWhereAndHowHardTheyMet) {
  Box("Floor", {0, -1}, {4, 0.5f});
  GameObject* ball = Ball("Ball", {0, 0});
  auto* log = Log(ball);
  harness.StepUntil([&] { return !log->lines.empty(); }, 200);

  ASSERT_EQ(log->lines, (Strings{"CollisionEnter:Floor"}));
  const eng::Contact2D& c = log->contacts[0];
  EXPECT_FALSE(c.isTrigger);
  EXPECT_GE(c.pointCount, 1);
  EXPECT_NEAR(c.point.y, -0.75f, 0.05f);
  EXPECT_LT(c.normal.y, -0.9f);           // from the ball towards the floor
  EXPECT_GT(c.relativeVelocity.y, 1.0f);  // the floor comes up at the falling ball
}

TEST_F(ContactEvents, SeveralShapesOfOneColliderMakeOneEnterAndOneExit) {
  // A U outline is split into convex pieces; the ball passes through more than one of them.
  GameObject* cup = GameObject::Create("Cup");
  auto* poly = cup->AddComponent<eng::PolygonCollider2D>(std::vector<Vec2>{
      {-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}});
  poly->SetIsTrigger(true);
  ASSERT_GE(poly->ShapeCount(), 2);
  auto* cupLog = Log(cup);
  // Along the bottom of the U, through every piece it was split into there.
  GameObject* ball = Ball("Ball", {-2, -0.75f}, 0.2f);
  auto* rb = ball->GetComponent<eng::Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({2, 0});
  harness.Step(120);

  EXPECT_EQ(cupLog->lines, (Strings{"TriggerEnter:Ball", "TriggerExit:Ball"}));
}

struct ToggleCase {
  const char* name;
  bool toggleFloor;  // else the ball
  Strings expected;  // what the ball hears, in order
};

class TriggerToggle : public test::PhysicsScene,
                      public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(TriggerToggle, MakesTheColliderAnewSoTheNextStepEntersAgain) {
  const ToggleCase& c = GetParam();
  GameObject* floor = Box("Floor", {0, 0}, {4, 0.5f}, !c.toggleFloor);
  GameObject* ball = Ball("Ball", {0, 0.35f});
  if (!c.toggleFloor) ball->GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
  auto* log = Log(ball);
  harness.Step(10);
  ASSERT_EQ(log->lines.size(), 1u);

  auto* toggled = (c.toggleFloor ? floor : ball)->GetComponent<eng::Collider2D>();
  toggled->SetIsTrigger(!toggled->IsTrigger());
  harness.Step(2);

  Strings first(log->lines.begin(), log->lines.begin() + std::min<size_t>(3, log->lines.size()));
  EXPECT_EQ(first, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerToggle,
    ::testing::Values(
        // Still a trigger pair, yet a fresh enter: nothing carries the old contact over.
        ToggleCase{"BallInsideAGateBecomesATrigger",
                   false,
                   {"TriggerEnter:Floor", "TriggerExit:Floor", "TriggerEnter:Floor"}},
        ToggleCase{"FloorUnderARestingBallBecomesATrigger",
                   true,
                   {"CollisionEnter:Floor", "CollisionExit:Floor", "TriggerEnter:Floor"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DespawnCase {
  const char* name;
  bool gateSide;  // the gate goes, else the ball
  void (*despawn)(GameObject*);
};

class ExitOnDespawn : public test::PhysicsScene,
                      public ::testing::WithParamInterface<DespawnCase> {};

TEST_P(ExitOnDespawn, TellsBothSidesThatHeardTheEnter) {
  const DespawnCase& c = GetParam();
  GameObject* gate = Box("Gate", {0, 0}, {2, 2}, true);
  GameObject* ball = Ball("Ball", {0, 0});
  ball->GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
  auto* gateLog = Log(gate);
  auto* ballLog = Log(ball);
  harness.Step(3);
  ASSERT_EQ(gateLog->lines, (Strings{"TriggerEnter:Ball"}));

  c.despawn(c.gateSide ? gate : ball);
  harness.Step(3);

  const bool destroyed = std::string(c.name).find("Destroy") != std::string::npos;
  // The despawned side hears its exit too (a gate hidden in its own callback must), unless it
  // is destroyed; the other side is told the collider is gone by a null pointer.
  Strings gateExpect{"TriggerEnter:Ball"}, ballExpect{"TriggerEnter:Gate"};
  if (!(destroyed && c.gateSide))
    gateExpect.push_back(destroyed ? "TriggerExit:(gone:Untagged)" : "TriggerExit:Ball");
  if (!(destroyed && !c.gateSide))
    ballExpect.push_back(destroyed ? "TriggerExit:(gone:Untagged)" : "TriggerExit:Gate");
  if (!(destroyed && c.gateSide)) {
    EXPECT_EQ(gateLog->lines, gateExpect);
  }
  if (!(destroyed && !c.gateSide)) {
    EXPECT_EQ(ballLog->lines, ballExpect);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitOnDespawn,
    ::testing::Values(
        DespawnCase{"BallDeactivated", false, [](GameObject* g) { g->SetActive(false); }},
        DespawnCase{"GateDeactivated", true, [](GameObject* g) { g->SetActive(false); }},
        DespawnCase{"BallColliderDisabled", false,
                    [](GameObject* g) { g->GetComponent<eng::Collider2D>()->SetEnabled(false); }},
        DespawnCase{"BallBodyDisabled", false,
                    [](GameObject* g) { g->GetComponent<eng::Rigidbody2D>()->SetEnabled(false); }},
        DespawnCase{"BallDestroyed", false, [](GameObject* g) { eng::Destroy(g); }},
        DespawnCase{"GateDestroyed", true, [](GameObject* g) { eng::Destroy(g); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEvents, EventsOfABallDespawnedEarlierInTheSameDispatchAreDropped) {
  GameObject* gate = Box("Gate", {0, 0}, {3, 3}, true);
  auto* gateLog = Log(gate);
  std::vector<GameObject*> balls = {Ball("A", {-0.5f, 0}), Ball("B", {0.5f, 0}),
                                    Ball("C", {0, 0.5f})};
  std::vector<test::ContactLog*> ballLogs;
  for (GameObject* b : balls) {
    b->GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
    ballLogs.push_back(Log(b));
  }
  // The first ball the gate hears about returns the others to the pool.
  gateLog->onEvent = [&](const std::string&, const eng::Contact2D& c) {
    for (GameObject* b : balls)
      if (b != c.otherObject) b->SetActive(false);
  };
  harness.Step(3);

  ASSERT_EQ(gateLog->lines.size(), 1u);
  int told = 0;
  for (auto* l : ballLogs) told += static_cast<int>(l->lines.size());
  EXPECT_EQ(told, 1);  // only the first ball hears its enter; the others neither enter nor exit
}

TEST_F(ContactEvents, AThrowingCallbackIsLoggedAndTheOthersAreStillTold) {
  test::LogCapture log;
  GameObject* gate = Box("Gate", {0, 0}, {3, 3}, true);
  auto* gateLog = Log(gate);
  gateLog->onEvent = [](const std::string&, const eng::Contact2D&) {
    throw std::runtime_error("boom");
  };
  GameObject* a = Ball("A", {-0.5f, 0});
  GameObject* b = Ball("B", {0.5f, 0});
  for (GameObject* ball : {a, b}) ball->GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
  auto* aLog = Log(a);
  auto* bLog = Log(b);
  harness.Step(2);
  EXPECT_EQ(gateLog->lines.size(), 2u);
  EXPECT_EQ(aLog->lines, (Strings{"TriggerEnter:Gate"}));
  EXPECT_EQ(bLog->lines, (Strings{"TriggerEnter:Gate"}));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "boom"), 2);
  // Later steps are dispatched as ever.
  a->SetActive(false);
  harness.Step();
  EXPECT_EQ(gateLog->lines.size(), 3u);
}

TEST_F(ContactEvents, ChildSensorsBelongToTheBodyAboveAndTellBothObjects) {
  GameObject* gate = Box("Gate", {0, 0}, {2, 2}, true);
  auto* gateLog = Log(gate);
  GameObject* ball = Ball("Ball", {0, 3});
  auto* ballLog = Log(ball);
  GameObject* sensor = GameObject::Create("Sensor", ball->GetTransform());
  sensor->SetTag("Ball");
  auto* sensorCollider = sensor->AddComponent<eng::CircleCollider2D>(0.2f);
  sensorCollider->SetIsTrigger(true);
  auto* sensorLog = Log(sensor);
  EXPECT_EQ(sensorCollider->AttachedRigidbody(), ball->GetComponent<eng::Rigidbody2D>());

  harness.StepUntil([&] { return !sensorLog->lines.empty(); }, 200);
  harness.Step(5);
  EXPECT_EQ(sensorLog->lines, (Strings{"TriggerEnter:Gate"}));
  // The ball's object hears its own collider's contact and its sensor's.
  EXPECT_EQ(ballLog->lines, (Strings{"TriggerEnter:Gate", "TriggerEnter:Gate"}));
  EXPECT_EQ(gateLog->contacts.size(), 2u);
  bool sawSensorTag = false;
  for (auto& c : gateLog->contacts) sawSensorTag = sawSensorTag || c.otherTag == "Ball";
  EXPECT_TRUE(sawSensorTag);
}

TEST_F(ContactEvents, IgnoredLayersPassThroughEachOther) {
  GameObject* floor = Box("Floor", {0, -1}, {4, 0.5f});
  floor->SetLayer(3);
  GameObject* ball = Ball("Ball", {0, 0});
  ball->SetLayer(4);
  eng::Physics2D::IgnoreLayerCollision(3, 4);
  harness.Step(60);
  EXPECT_LT(ball->GetTransform()->Position().y, -2.f);

  // Moving the ball to a layer that meets the floor catches it again.
  ball->GetTransform()->SetPosition({0, 0});
  ball->GetComponent<eng::Rigidbody2D>()->SetVelocity({0, 0});
  ball->SetLayer(0);
  harness.Step(60);
  EXPECT_NEAR(ball->GetTransform()->Position().y, -0.6f, 0.05f);
}

}  // namespace

namespace {

using eng::GameObject;
using eng::Vec2;
using Strings = std::vector<std::string>;

class ChangingShapes : public test::PhysicsScene {};

// A catch area over a sagging line: its outline is set anew every step.
std::vector<Vec2> CatchArea(float sag) {
  return {{-1, 0}, {-0.5f, -sag}, {0, -sag * 1.2f}, {0.5f, -sag},
          {1, 0},  {1, 1},        {0, 0.8f},        {-1, 1}};
}

TEST_F(ChangingShapes, AnOutlineSetEveryStepKeepsItsContacts) {
  GameObject* gate = GameObject::Create("Gate");
  auto* area = gate->AddComponent<eng::PolygonCollider2D>(CatchArea(0.1f));
  area->SetIsTrigger(true);
  auto* log = Log(gate);
  GameObject* ball = Ball("Ball", {0, 0.3f});
  ball->GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
  for (int i = 0; i < 40; ++i) {
    area->SetPoints(CatchArea(0.1f + 0.3f * static_cast<float>(i % 10) / 10));
    harness.Step();
  }
  EXPECT_EQ(log->lines, (Strings{"TriggerEnter:Ball"}));
}

TEST_F(ChangingShapes, ALineRebuiltEveryStepStillHoldsWhatRestsOnIt) {
  GameObject* line = GameObject::Create("Line");
  auto* edge = line->AddComponent<eng::EdgeCollider2D>(
      std::vector<Vec2>{{-1, -0.1f}, {0, -0.1f}, {1, -0.1f}});
  auto* log = Log(line);
  GameObject* ball = Ball("Ball", {0.1f, 0.3f});
  for (int i = 0; i < 100; ++i) {
    // Rising, as a line whose load is let go: Box2D sees a shape moved in place as standing
    // still, so one falling away would leave the ball hovering until it drops.
    float sag = 0.1f - 0.0005f * static_cast<float>(i);
    edge->SetPoints({{-1, -sag}, {0, -sag}, {1, -sag}});
    harness.Step();
  }
  EXPECT_EQ(log->lines, (Strings{"CollisionEnter:Ball"}));
  EXPECT_NEAR(ball->GetTransform()->Position().y, -0.05f + 0.16f, 0.01f);  // carried up on it
}

TEST_F(ContactEvents, ACallbackMayTurnItsBallIntoATriggerThatFallsThrough) {
  // A bounce: the ball becomes a trigger inside its own callback and passes the floor.
  Box("Floor", {0, -1}, {4, 0.5f});
  GameObject* ball = Ball("Ball", {0, 0});
  auto* log = Log(ball);
  log->onEvent = [&](const std::string& line, const eng::Contact2D&) {
    if (line == "CollisionEnter:Floor") ball->GetComponent<eng::Collider2D>()->SetIsTrigger(true);
  };
  harness.Step(80);
  EXPECT_EQ(log->lines, (Strings{"CollisionEnter:Floor", "CollisionExit:Floor",
                                 "TriggerEnter:Floor", "TriggerExit:Floor"}));
  EXPECT_LT(ball->GetTransform()->Position().y, -2.f);
}

}  // namespace
