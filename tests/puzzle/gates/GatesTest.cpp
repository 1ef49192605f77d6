// The gates themselves: values, texts, colours and covers, the subtraction count, moving gates,
// and the lock gate catching, holding and letting go.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/anim/LineRenderer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "puzzle/balls/BallPuzzle.h"
#include "puzzle/balls/ConstantValue.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/gates/GateCanMove.h"
#include "puzzle/gates/GateLock.h"
#include "puzzle/gates/GateScale.h"
#include "puzzle/gates/GateSubtraction.h"
#include "puzzle/gates/LineCurveRenderer.h"
#include "tests/support/Harness.h"
#include "tests/support/PuzzleRig.h"
#include "tests/support/RowNames.h"

namespace {

// Places a gate from its prefab, by default far from the board so that nothing else touches it.
// The component is looked up on the prefab's top object. Callers set the gate's fields first and
// then call Init, which works out the value, text and look from them.
template <class Gate>
Gate* MakeGate(const std::string& prefab, eng::Vec3 at = {50, 50, 0}) {
  auto asset = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/puzzle/" + prefab);
  return asset->Instantiate(at, 0)->GetComponent<Gate>();
}

struct ColourRow {
  const char* name;
  int value;
  int colour;  // 0: two to four, 1: five and six, 2: seven and more
};

// The rows sit on both sides of each change of colour, 4 and 5, then 6 and 7. Zero and one lie
// below the first range and share its colour.
const ColourRow kColours[] = {
    {"Zero", 0, 0}, {"One", 1, 0}, {"Two", 2, 0},   {"Four", 4, 0},
    {"Five", 5, 1}, {"Six", 6, 1}, {"Seven", 7, 2}, {"Twelve", 12, 2},
};

class ScaleGateColour : public ::testing::TestWithParam<ColourRow> {};

TEST_P(ScaleGateColour, ByValueWithItsText) {
  test::Harness harness;
  auto* gate = MakeGate<ropefall::GateScale>("GateScale");
  gate->valueInit = GetParam().value;
  gate->Init();
  // In the order of the row's colour index, so 5 with index 1 is compared with color5To6.
  const eng::Color colours[] = {gate->color2To4, gate->color5To6, gate->colorBigger7};
  EXPECT_EQ(gate->model->GetColor(), colours[GetParam().colour]);
  EXPECT_EQ(gate->currentValueTxt->Text(), "x" + std::to_string(GetParam().value));
  EXPECT_EQ(gate->CurrentScale(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, ScaleGateColour, ::testing::ValuesIn(kColours), test::RowName());

struct SubtractionRow {
  const char* name;
  int start;
  int absorbs;  // balls taken before it hides
};

// A gate that starts at zero or below still takes one ball before it hides, because it is used up
// only when a ball triggers it, not when it is set up.
const SubtractionRow kSubtractions[] = {
    {"Three", 3, 3}, {"One", 1, 1}, {"Zero", 0, 1}, {"MinusTwo", -2, 1}};

class SubtractionGateCount : public ::testing::TestWithParam<SubtractionRow> {};

TEST_P(SubtractionGateCount, HidesWhenUsedUp) {
  test::Harness harness;
  auto* gate = MakeGate<ropefall::GateSubtraction>("GateSubtraction");
  gate->valueInit = GetParam().start;
  gate->Init();
  EXPECT_EQ(gate->currentValueTxt->Text(), "-" + std::to_string(GetParam().start));
  for (int i = 0; i < GetParam().absorbs; ++i) {
    // Checked before each ball, so a gate that hides one ball too early fails here with the number
    // it had taken.
    ASSERT_TRUE(gate->GetGameObject()->ActiveSelf()) << "hid after " << i;
    gate->TriggerBall();
  }
  EXPECT_FALSE(gate->GetGameObject()->ActiveSelf());
  // The next map start shows it again with its value.
  gate->Init();
  EXPECT_TRUE(gate->GetGameObject()->ActiveSelf());
  EXPECT_EQ(gate->CurrentValue, GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Starts, SubtractionGateCount, ::testing::ValuesIn(kSubtractions),
                         test::RowName());

// With 200 draws from three values, missing one of them is practically impossible. Comparing the
// whole set also catches a draw outside the range, and shows that the upper bound of 4 can be
// drawn.
TEST(GateValues, ADrawnValueCoversItsWholeRange) {
  test::Harness harness;
  auto* gate = MakeGate<ropefall::GateScale>("GateScale");
  gate->isRandomValue = true;
  gate->valueInitMin = 2;
  gate->valueInitMax = 4;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    gate->Init();
    seen.insert(gate->CurrentValue);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

// isGateSecret is the authored setting and stays true, while IsInGateSecret is the state during
// play. Uncovering changes only the state, which is why the next Init covers the gate again.
TEST(GateValues, ACoveredGateHidesItsTextUntilUncovered) {
  test::Harness harness;
  auto* gate = MakeGate<ropefall::GateScale>("GateScale");
  gate->isGateSecret = true;
  gate->Init();
  EXPECT_TRUE(gate->showIfGateSecret->ActiveSelf());
  EXPECT_FALSE(gate->currentValueTxt->GetGameObject()->ActiveSelf());
  gate->UnlockSecret();
  EXPECT_FALSE(gate->showIfGateSecret->ActiveSelf());
  EXPECT_TRUE(gate->currentValueTxt->GetGameObject()->ActiveSelf());
  gate->Init();  // covered again at the next map start
  EXPECT_TRUE(gate->IsInGateSecret);
}

TEST(MovingGate, SweepsFromThePourUntilTouchedAndStartsOverAtTheNextMapStart) {
  test::Harness harness;
  eng::GameObject* go = eng::GameObject::Create("Gate");
  auto* mover = go->AddComponent<ropefall::GateCanMove>();
  mover->from = {-1, 0.5f, 0};
  mover->to = {1, 0.5f, 0};
  mover->time = 1;
  // Off and on again stands for a map start: it puts the gate at `from`, now that the fields above
  // have their values. It then waits there until the signal of the pour.
  go->SetActive(false);
  go->SetActive(true);
  harness.Step();
  EXPECT_EQ(go->GetTransform()->LocalPosition(), (eng::Vec3{-1, 0.5f, 0}));
  ropefall::GameSignal::Puzzle().OnInitGateCanMove.Dispatch();
  harness.StepSeconds(0.5);
  // Remembered in the middle of the sweep, since the later checks need a place that is neither end
  // to tell a stopped gate from one that was sent back.
  const float x = go->GetTransform()->LocalPosition().x;
  EXPECT_GT(x, -1);
  EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().y, 0.5f);
  mover->Stop();
  harness.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, x) << "a stopped gate moved on";
  ropefall::GameSignal::Puzzle().OnInitGateCanMove.Dispatch();  // not in this puzzle
  harness.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, x);
  // Only a new map start clears the stop. No frame is stepped before the checks, so both the flag
  // and the place must be reset as the object comes on.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(mover->IsStop());
  EXPECT_EQ(go->GetTransform()->LocalPosition(), (eng::Vec3{-1, 0.5f, 0}));
}

TEST(MovingGate, TheEndOfThePuzzleStopsIt) {
  test::Harness harness;
  eng::GameObject* go = eng::GameObject::Create("Gate");
  auto* mover = go->AddComponent<ropefall::GateCanMove>();
  mover->from = {-1, 0, 0};
  mover->to = {1, 0, 0};
  mover->isInvert = true;
  harness.Step();
  // Started directly here, without the signal. One step later the gate must still be close to x =
  // 1, where an inverted sweep begins.
  mover->StartMove();
  harness.Step();
  EXPECT_GT(go->GetTransform()->LocalPosition().x, 0.5f) << "an inverted sweep starts from `to`";
  ropefall::GameSignal::Puzzle().OnEndGateCanMove.Dispatch();
  EXPECT_TRUE(mover->IsStop());
}

// A lock gate of 3 far from the board, and balls whose sensors it is told about.
class LockGate : public ::testing::Test {
 protected:
  // The lock is set up again with a count of 3 and hangs at a height of 30. The balls are spawned
  // around (40, 60), so physics brings about no contact between them.
  LockGate() : rig(harness) {
    lock = MakeGate<ropefall::GateLock>("GateLock", {0, 30, 0});
    lock->valueInit = 3;
    lock->Init();
    harness.Step();
  }
  ropefall::BallPuzzle* Ball(float x) {
    // Away from the lock: only the contacts the test hands over reach it.
    auto* ball = ropefall::QelPool::Spawn(rig.Puzzle()->ballPuzzle.Get(), eng::Vec3{40 + x, 60, 0},
                                          0, rig.Puzzle()->ballPuzzleHolder.Get());
    ball->Init();
    // Without gravity the balls stay where they were put, however many frames a test steps.
    ball->rb2D->SetGravityScale(0);
    return ball;
  }
  // Builds by hand the contact the physics would report: the ball's first child is its sensor, and
  // that child with the ball tag is what the lock answers to.
  eng::Contact2D SensorOf(ropefall::BallPuzzle* ball) {
    eng::Contact2D contact;
    contact.otherObject = ball->GetGameObject()->ChildAt(0);
    contact.otherTag = ropefall::ConstantValue::TAG_BALL;
    contact.isTrigger = true;
    return contact;
  }
  std::string Text() { return lock->currentValueTxt->Text(); }

  test::Harness harness;
  test::PuzzleRig rig;
  ropefall::GateLock* lock = nullptr;
};

// The text shows how many balls are still needed: 3 at first, then 3 - 2 = 1 with two held. The
// repeated contact must not count, or the lock would be full one ball too soon.
TEST_F(LockGate, HoldsUntilFullThenLetsGoAndHides) {
  EXPECT_EQ(Text(), "<sprite index=0>3");
  auto* a = Ball(-0.2f);
  auto* b = Ball(0.2f);
  auto* c = Ball(0);
  lock->OnTriggerEnter2D(SensorOf(a));
  lock->OnTriggerEnter2D(SensorOf(a));  // the same ball again: nothing
  lock->OnTriggerEnter2D(SensorOf(b));
  EXPECT_EQ(lock->HeldCount(), 2);
  EXPECT_EQ(Text(), "<sprite index=0>1");
  EXPECT_TRUE(a->IsLock() && b->IsLock());
  // A held ball hangs under the lock, and it has to be back under the ball holder once released,
  // or it would be hidden along with the lock.
  EXPECT_EQ(a->GetTransform()->Parent(), lock->GetTransform());
  // The third ball fills the lock, which hides and gives back all three within this one call.
  lock->OnTriggerEnter2D(SensorOf(c));
  EXPECT_FALSE(lock->GetGameObject()->ActiveSelf());
  for (auto* ball : {a, b, c}) {
    EXPECT_EQ(ball->GetTransform()->Parent(), rig.Puzzle()->ballPuzzleHolder.Get());
    lock->OnTriggerExit2D(SensorOf(ball));  // hiding ends the catch area's contacts
    EXPECT_FALSE(ball->IsLock());
  }
  EXPECT_EQ(lock->HeldCount(), 0);
}

TEST_F(LockGate, ABallKnockedOutIsLetGoOnItsOwn) {
  auto* a = Ball(-0.2f);
  auto* b = Ball(0.2f);
  lock->OnTriggerEnter2D(SensorOf(a));
  lock->OnTriggerEnter2D(SensorOf(b));
  // Only the ball that left is released. The count falls back to one, so the text goes up from 1
  // to 2 and the lock stays in place for more balls.
  lock->OnTriggerExit2D(SensorOf(a));
  EXPECT_EQ(lock->HeldCount(), 1);
  EXPECT_EQ(Text(), "<sprite index=0>2");
  EXPECT_FALSE(a->IsLock());
  EXPECT_TRUE(b->IsLock());
  EXPECT_EQ(a->GetTransform()->Parent(), rig.Puzzle()->ballPuzzleHolder.Get());
  EXPECT_TRUE(lock->GetGameObject()->ActiveSelf());
  harness.StepSeconds(1);
  EXPECT_LT(lock->lineCurveRenderer->SmoothValue(), 1.01f);
}

TEST_F(LockGate, ACoveredLockUsesItsCoverUntilItsFirstCatch) {
  lock->isGateSecret = true;
  lock->Init();
  eng::LineRenderer* drawn = lock->lineCurveRenderer->lineRenderer.Get();
  harness.Step();
  EXPECT_EQ(drawn->Material(), lock->gateSercet.Get());
  EXPECT_EQ(drawn->StartColor(), lock->lineCurveRenderer->secretColor);
  // One ball of three is enough to take the cover off, long before the lock is full, and the line
  // changes its material within the same call.
  lock->OnTriggerEnter2D(SensorOf(Ball(0)));
  EXPECT_FALSE(lock->IsInGateSecret);
  EXPECT_EQ(drawn->Material(), lock->defaultLine.Get());
}

// Init has to run again, because the fixture has already set the lock up with 3. Fullness is
// checked when a ball arrives, so a lock of zero is still there until its first one.
TEST_F(LockGate, ACountOfZeroLetsTheFirstBallGoAtOnce) {
  lock->valueInit = 0;
  lock->Init();
  lock->OnTriggerEnter2D(SensorOf(Ball(0)));
  EXPECT_FALSE(lock->GetGameObject()->ActiveSelf());
}

TEST_F(LockGate, OtherTagsAndBallsItNeverHeldAreIgnored) {
  auto* a = Ball(0);
  // The same ball seen by its body instead of its sensor: the other object and the other tag must
  // make the lock ignore it.
  eng::Contact2D body = SensorOf(a);
  body.otherObject = a->GetGameObject();
  body.otherTag = "Untagged";
  lock->OnTriggerEnter2D(body);
  EXPECT_EQ(lock->HeldCount(), 0);
  lock->OnTriggerEnter2D(SensorOf(a));
  // A ball the lock never held leaves the area. Neither the count nor the ball that is really held
  // may change.
  lock->OnTriggerExit2D(SensorOf(Ball(1)));
  EXPECT_EQ(lock->HeldCount(), 1);
  EXPECT_TRUE(a->IsLock());
}

}  // namespace
