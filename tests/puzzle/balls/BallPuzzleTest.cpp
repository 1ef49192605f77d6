// What a ball does when its own collider touches a gate, a wall, another ball or the receiver.
// The contacts are handed to the ball directly, so each case shows exactly one touch.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/ClipAnimation.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextRenderer.h"
#include "foundation/pool/QelPool.h"
#include "puzzle/balls/BallPuzzle.h"
#include "puzzle/balls/ConstantValue.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/gates/GateBounce.h"
#include "puzzle/gates/GateCanMove.h"
#include "puzzle/gates/GateScale.h"
#include "puzzle/gates/GateSubtraction.h"
#include "puzzle/gates/GateTele.h"
#include "tests/support/Harness.h"
#include "tests/support/PuzzleRig.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BallPuzzle;
using ropefall::ConstantValue;

class BallTouch : public ::testing::Test {
 protected:
  // The rig keeps to the order of the members below, where the harness it is built from comes
  // first.
  BallTouch() : rig(harness) { puzzle = rig.Puzzle(); }

  // A ball of the pool far from everything, registered with the controller, falling.
  BallPuzzle* Ball(eng::Vec3 at = {0, 20, 0}) {
    BallPuzzle* ball =
        ropefall::QelPool::Spawn(puzzle->ballPuzzle.Get(), at, 0, puzzle->ballPuzzleHolder.Get());
    // Init sets the velocity to zero, so the speed is given after it. Gravity is off so that tests
    // can compare velocities exactly.
    ball->Init();
    ball->rb2D->SetGravityScale(0);
    ball->rb2D->SetVelocity({0, -1});
    return ball;
  }

  // A gate of the given prefab far away, started as a map start would.
  template <class Gate>
  Gate* MakeGate(const std::string& prefab, int value, eng::Vec3 at = {50, 50, 0}) {
    auto asset = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/puzzle/" + prefab);
    eng::GameObject* go = asset->Instantiate(at, 0);
    Gate* gate = go->GetComponent<Gate>();
    // Set before Init, which takes the gate's starting value from it: a subtraction gate made with
    // 2 begins with a CurrentValue of 2.
    gate->valueInit = value;
    gate->Init();
    return gate;
  }

  // Sends a trigger contact as the physics would, with the gate's object and its own tag. The
  // collider must be the ball's own, since the ball ignores contacts of its other colliders.
  static void Touch(BallPuzzle* ball, eng::Component* other) {
    eng::Contact2D contact;
    contact.collider = ball->myCollider2D.Get();
    contact.otherObject = other->GetGameObject();
    contact.otherTag = other->GetGameObject()->Tag();
    contact.isTrigger = true;
    ball->OnTriggerEnter2D(contact);
  }

  // For touches where the tag alone decides; otherObject stays unset. The flag picks the trigger
  // or the collision handler.
  static void TouchTag(BallPuzzle* ball, const std::string& tag, bool trigger = true) {
    eng::Contact2D contact;
    contact.collider = ball->myCollider2D.Get();
    contact.otherTag = tag;
    contact.isTrigger = trigger;
    if (trigger)
      ball->OnTriggerEnter2D(contact);
    else
      ball->OnCollisionEnter2D(contact);
  }

  // Counts only balls active in the hierarchy and skips empty entries in the controller's list.
  size_t LiveBalls() const {
    size_t n = 0;
    for (const auto& b : puzzle->Balls())
      if (b && b->GetGameObject()->ActiveInHierarchy()) ++n;
    return n;
  }

  test::Harness harness;
  test::PuzzleRig rig;
  // Belongs to the rig; the fixture only borrows it.
  ropefall::GamePuzzleController* puzzle = nullptr;
};

TEST_F(BallTouch, AMultiplicationGateCountsOnceForABall) {
  BallPuzzle* ball = Ball();
  auto* gate = MakeGate<ropefall::GateScale>("GateScale", 3);
  const eng::Vec3 at = ball->GetTransform()->Position();
  // A value of 3 means three balls in all: the original and two clones.
  Touch(ball, gate);
  ASSERT_EQ(LiveBalls(), 3u);
  // The original is checked along with its clones. Clones must carry the passed mark too, or each
  // would multiply again at the gate it came from. The fall of -1 has become a rise of 1 for each
  // ball.
  for (const auto& b : puzzle->Balls()) {
    EXPECT_TRUE(b->HasPassed(gate));
    EXPECT_TRUE(b->IsSolid());
    EXPECT_FLOAT_EQ(b->rb2D->Velocity().y, 1);
    EXPECT_FLOAT_EQ(b->rb2D->Velocity().x, 0);
    if (b.Get() != ball) {
      // A clone appears one ball radius away from the place of the touch.
      EXPECT_NEAR(eng::Vec3::Distance(b->GetTransform()->Position(), at), ball->radiusBall, 1e-4f);
    }
  }
  Touch(ball, gate);
  // Clones may arrive over several steps, so a wrong second multiplication gets time to show.
  harness.Step(3);
  EXPECT_EQ(LiveBalls(), 3u);
}

TEST_F(BallTouch, AfterABounceTheSameGateMultipliesAgainButTheBounceGateNever) {
  BallPuzzle* ball = Ball();
  auto* gate = MakeGate<ropefall::GateScale>("GateScale", 2);
  auto* spring = MakeGate<ropefall::GateBounce>("GateBounce", 0, {60, 50, 0});
  Touch(ball, gate);
  EXPECT_EQ(LiveBalls(), 2u);
  ball->rb2D->SetVelocity({0, -1});  // falling again after the clone's nudge
  // The bounce clears the ball's passed gates but marks the bounce gate itself, so other gates
  // work again while this one cannot throw the ball twice.
  Touch(ball, spring);
  EXPECT_FALSE(ball->HasPassed(gate));
  EXPECT_TRUE(ball->HasPassed(spring));
  ball->rb2D->SetVelocity({0, -1});
  Touch(ball, gate);
  // The multiplied ball adds one clone to the two balls already there. It was set falling first,
  // because gates ignore a rising ball.
  EXPECT_EQ(LiveBalls(), 3u);
  ball->rb2D->SetVelocity({0, -1});
  const eng::Vec2 before = ball->rb2D->Velocity();
  Touch(ball, spring);
  EXPECT_EQ(ball->rb2D->Velocity(), before) << "thrown twice by one bounce gate";
}

TEST_F(BallTouch, ARisingBallPassesEveryGate) {
  BallPuzzle* ball = Ball();
  ball->rb2D->SetVelocity({0, 2});
  auto* scale = MakeGate<ropefall::GateScale>("GateScale", 3);
  auto* minus = MakeGate<ropefall::GateSubtraction>("GateSubtraction", 2, {60, 50, 0});
  auto* spring = MakeGate<ropefall::GateBounce>("GateBounce", 0, {70, 50, 0});
  // The three gates have different types, so the list names their common base to allow one loop.
  for (eng::Component* gate : std::initializer_list<eng::Component*>{scale, minus, spring})
    Touch(ball, gate);
  EXPECT_EQ(LiveBalls(), 1u);
  // An ignored gate is not marked as passed, so it can still act when the ball comes down.
  EXPECT_TRUE(ball->PassedGates().empty());
  EXPECT_EQ(minus->CurrentValue, 2);
}

TEST_F(BallTouch, AByOneGateMakesNoCloneYetUncoversPopsAndStops) {
  BallPuzzle* ball = Ball();
  // Built by hand and not with MakeGate, because the mover and the secret flag have to be in place
  // before Init.
  auto asset = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/puzzle/GateScale");
  eng::GameObject* go = asset->Instantiate(eng::Vec3{50, 50, 0}, 0);
  auto* gate = go->GetComponent<ropefall::GateScale>();
  auto* mover = go->AddComponent<ropefall::GateCanMove>();
  mover->from = {49, 50, 0};
  mover->to = {51, 50, 0};
  gate->isCanMove = true;
  gate->gateCanMove = mover;
  gate->isGateSecret = true;
  gate->valueInit = 1;
  gate->Init();
  mover->StartMove();
  // Both states are confirmed first, so the checks after the touch prove a change.
  ASSERT_TRUE(mover->IsMoving());
  ASSERT_TRUE(gate->IsInGateSecret);
  Touch(ball, gate);
  // A value of 1 leaves 1 - 1 = 0 clones, yet the gate must still show its value, play its
  // animation and stop moving.
  EXPECT_EQ(LiveBalls(), 1u);
  EXPECT_FALSE(gate->IsInGateSecret);
  EXPECT_TRUE(gate->animationTrigger->IsPlaying("ScaleEffectGate"));
  EXPECT_TRUE(mover->IsStop());
  EXPECT_FALSE(mover->IsMoving());
}

TEST_F(BallTouch, ASubtractionGateAbsorbsWithoutCountingAndChecksTheEnd) {
  // No balls left to shoot and no map, so the ball made below is the only one in play.
  puzzle->amountBallPuzzle = 0;
  puzzle->InitAmountBall();
  puzzle->InitPuzzle(nullptr);
  BallPuzzle* ball = Ball();
  auto* minus = MakeGate<ropefall::GateSubtraction>("GateSubtraction", 2);
  // The gate goes from 2 to 1 and its text shows the remainder as "-1". The ball leaves the list
  // without adding to the collected count.
  Touch(ball, minus);
  EXPECT_FALSE(ball->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(puzzle->Balls().empty());
  EXPECT_EQ(puzzle->CountBallCollected(), 0);
  EXPECT_EQ(minus->CurrentValue, 1);
  EXPECT_EQ(minus->currentValueTxt->Text(), "-1");
  EXPECT_TRUE(puzzle->IsEndPending()) << "nothing left moving, yet no end";
}

TEST_F(BallTouch, ABounceThrowsTheBallUpTowardTheMiddleAsATrigger) {
  // One ball on each side of the middle, with a new gate for each, so both directions of the throw
  // are covered.
  for (float x : {1.5f, -1.5f}) {
    BallPuzzle* ball = Ball({x, 20, 0});
    auto* spring = MakeGate<ropefall::GateBounce>("GateBounce", 0);
    Touch(ball, spring);
    const eng::Vec2 v = ball->rb2D->Velocity();
    EXPECT_FALSE(ball->IsSolid());
    EXPECT_EQ(ball->GetGameObject()->Layer(), eng::Physics2D::NameToLayer("BallThrown"));
    // A throw straight up is allowed; only a sideways speed away from the middle is wrong.
    EXPECT_TRUE(x > 0 ? v.x <= 0 : v.x >= 0) << "thrown away from the middle from x " << x;
    // The throw is checked against ranges and not one fixed value: sideways up to 1.5 times the
    // right bound, upward from 0.5 to 2 above the gate's bounceValue.
    EXPECT_LE(std::abs(v.x), 1.5f * puzzle->rightBound + 1e-4f);
    EXPECT_GE(v.y, spring->bounceValue + 0.5f);
    EXPECT_LE(v.y, spring->bounceValue + 2);
  }
}

struct ThrownRow {
  const char* name;
  const char* tag;
  float vy;
  bool solidAfter;
};

// A wall makes a thrown ball solid whichever way it moves. Another ball or the receiver does so
// only while it falls, and an untagged object never does.
const ThrownRow kThrown[] = {
    {"WallWhileRising", ConstantValue::TAG_WALL, 2, true},
    {"WallWhileFalling", ConstantValue::TAG_WALL, -2, true},
    {"BallWhileFalling", ConstantValue::TAG_BALL, -2, true},
    {"BallWhileRising", ConstantValue::TAG_BALL, 2, false},
    {"ReceiverWhileFalling", ConstantValue::TAG_BALLS_RECEIVER, -2, true},
    {"ReceiverWhileRising", ConstantValue::TAG_BALLS_RECEIVER, 2, false},
    {"AnUntaggedBar", "Untagged", -2, false},
};

// The fixture is already a googletest Test, so the parameter comes in through WithParamInterface
// and not through TestWithParam, which would add a second Test base.
class ThrownBall : public BallTouch, public ::testing::WithParamInterface<ThrownRow> {};

TEST_P(ThrownBall, LandsOnlyOnAWallABallOrTheReceiver) {
  BallPuzzle* ball = Ball();
  // Puts the ball in the thrown state first; the layer has to follow the solid flag, back to
  // "Ball" or still "BallThrown".
  ball->SetSolid(false);
  ball->rb2D->SetVelocity({0, GetParam().vy});
  TouchTag(ball, GetParam().tag);
  EXPECT_EQ(ball->IsSolid(), GetParam().solidAfter);
  EXPECT_EQ(ball->GetGameObject()->Layer(),
            eng::Physics2D::NameToLayer(GetParam().solidAfter ? "Ball" : "BallThrown"));
}

INSTANTIATE_TEST_SUITE_P(Touches, ThrownBall, ::testing::ValuesIn(kThrown), test::RowName());

TEST_F(BallTouch, ATeleportPutsTheBallAlongItsExitAtRest) {
  BallPuzzle* ball = Ball();
  auto* entry = MakeGate<ropefall::GateTele>("GateTele", 0);
  auto* exit = MakeGate<ropefall::GateTele>("GateTeleExit", 0, {-50, -50, 0});
  // The two gates point at each other, so only the passed marks keep the ball from being sent back
  // and forth.
  entry->gateOut = exit;
  exit->gateOut = entry;
  Touch(ball, entry);
  eng::Transform* t = ball->GetTransform();
  EXPECT_EQ(t->Parent(), exit->GetTransform());
  // The ball lands anywhere within 1 to either side of the exit's centre, level with it.
  EXPECT_LE(std::abs(t->LocalPosition().x), 1);
  EXPECT_FLOAT_EQ(t->LocalPosition().y, 0);
  EXPECT_EQ(ball->rb2D->Velocity(), (eng::Vec2{0, 0}));
  // It arrives at scale 0 and is back to full size within 0.3 s.
  EXPECT_FLOAT_EQ(t->LocalScale().x, 0);
  EXPECT_TRUE(ball->HasPassed(entry) && ball->HasPassed(exit));
  harness.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(t->LocalScale().x, 1);
  // The exit does not send it back.
  Touch(ball, exit);
  // A trip back would have made the entry the ball's parent.
  EXPECT_EQ(t->Parent(), exit->GetTransform());
}

TEST_F(BallTouch, ATeleportWithoutAnExitLetsTheBallPass) {
  BallPuzzle* ball = Ball();
  auto* entry = MakeGate<ropefall::GateTele>("GateTele", 0);
  eng::Transform* parent = ball->GetTransform()->Parent();
  Touch(ball, entry);
  EXPECT_EQ(ball->GetTransform()->Parent(), parent);
  // Without a gateOut nothing happens at all, not even a passed mark.
  EXPECT_FALSE(ball->HasPassed(entry));
}

TEST_F(BallTouch, TheReceiverCollectsAndCounts) {
  BallPuzzle* ball = Ball();
  // The receiver is met here as a solid collision, so this goes through OnCollisionEnter2D.
  TouchTag(ball, ConstantValue::TAG_BALLS_RECEIVER, false);
  EXPECT_FALSE(ball->GetGameObject()->ActiveSelf());
  // One ball raises both the controller's own count and the static total.
  EXPECT_EQ(puzzle->CountBallCollected(), 1);
  EXPECT_EQ(ropefall::GamePuzzleController::TotalBallPuzzle(), 1);
  EXPECT_TRUE(puzzle->Balls().empty());
}

TEST_F(BallTouch, TheSensorsContactsAreNotTheBalls) {
  BallPuzzle* ball = Ball();
  auto* gate = MakeGate<ropefall::GateScale>("GateScale", 3);
  eng::Contact2D contact;
  // The collider of the ball's first child. Gate and tag are the right ones for a multiplication,
  // so the collider is the only reason left to ignore the contact.
  contact.collider = ball->GetGameObject()->ChildAt(0)->GetComponent<eng::Collider2D>();
  contact.otherObject = gate->GetGameObject();
  contact.otherTag = ConstantValue::TAG_MULTIPLICATION_BALL;
  contact.isTrigger = true;
  ball->OnTriggerEnter2D(contact);
  EXPECT_EQ(LiveBalls(), 1u);
}

TEST_F(BallTouch, ClonesAreSpreadOverStepsAtMostFiveAtATime) {
  BallPuzzle* ball = Ball();
  auto* gate = MakeGate<ropefall::GateScale>("GateScale", 10);
  Touch(ball, gate);
  // A value of 10 needs nine clones: five come at once, which makes 6 balls, and the other four
  // follow in later steps to reach 10.
  EXPECT_EQ(LiveBalls(), 6u);  // the ball and the first five clones
  EXPECT_EQ(puzzle->CurrentBallsInFrame(), 5);
  harness.StepUntil([this] { return LiveBalls() == 10; }, 30);
  EXPECT_EQ(LiveBalls(), 10u);
  // Two more steps show that the spreading stops at ten.
  harness.Step(2);
  EXPECT_EQ(LiveBalls(), 10u);
}

TEST_F(BallTouch, AReusedBallComesBackSolidAndAtRest) {
  BallPuzzle* ball = Ball();
  ball->SetSolid(false);
  ball->rb2D->SetVelocity({3, -4});
  ropefall::QelPool::DeSpawn(ball->GetGameObject());
  BallPuzzle* again = Ball();
  // The pool must hand back the same object, or the test would say nothing about reuse.
  ASSERT_EQ(again, ball);
  EXPECT_TRUE(again->IsSolid());
  EXPECT_EQ(again->rb2D->Velocity(), (eng::Vec2{0, -1}));  // as this test set it after Init
  // Called once more without setting a speed after it, to show that Init alone brings the ball to
  // rest.
  again->Init();
  EXPECT_EQ(again->rb2D->Velocity(), (eng::Vec2{0, 0}));
}

}  // namespace
