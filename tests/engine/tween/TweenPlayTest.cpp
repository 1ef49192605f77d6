// Playing single tweens: durations, speeds, delays, loops, relative ends, clocks and targets.

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/RowNames.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tween;
using eng::Tweens;
using eng::Vec3;
using tweentest::CallLog;
using tweentest::TweenFixture;
using tweentest::Value;

// --- timelines: a 0 -> 10 linear tween of 1 s, sampled after every 0.25 s frame ---------------

struct TimelineCase {
  const char* name;
  // -1 loops forever, and 0 is played as a single cycle.
  int loops;
  LoopType type;
  float delay;
  // Its length also sets how many frames are played, so a row can go on past the end to show that
  // the value stays put.
  std::vector<float> expected;  // after each frame
  bool activeAfter;
};

// Each row gets its own engine from the fixture, so its clock and its tweens start fresh.
class TimelineTest : public TweenFixture, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(TimelineTest, ValuesAfterEachFrame) {
  const TimelineCase& c = GetParam();
  Value x;
  // Value::To sets a linear ease, so the expected numbers can be read straight off the time: 2.5
  // per frame.
  Tween t = x.To(10, 1).SetLoops(c.loops, c.type).SetDelay(c.delay);
  for (size_t i = 0; i < c.expected.size(); ++i) {
    Step();
    EXPECT_FLOAT_EQ(x.v, c.expected[i]) << c.name << " after frame " << i + 1;
  }
  EXPECT_EQ(t.IsActive(), c.activeAfter) << c.name;
}

// The end of a cycle that is not the last belongs to the next cycle, so Restart shows 0 after
// frame 4 and reaches 10 only at the very end. Incremental starts its second cycle from 10 and
// ends at 20. With a delay of 0.4 s, frame 2 stands at 0.5 s and the 0.1 s left over is played: 1,
// then 3.5, 6, 8.5, and 10 where the sixth frame overshoots.
INSTANTIATE_TEST_SUITE_P(
    Loops, TimelineTest,
    ::testing::Values(
        TimelineCase{"Once", 1, LoopType::Restart, 0, {2.5f, 5, 7.5f, 10, 10}, false},
        TimelineCase{
            "Restart2", 2, LoopType::Restart, 0, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}, false},
        TimelineCase{"Yoyo2", 2, LoopType::Yoyo, 0, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}, false},
        TimelineCase{"Yoyo3",
                     3,
                     LoopType::Yoyo,
                     0,
                     {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10},
                     false},
        TimelineCase{"Incremental2",
                     2,
                     LoopType::Incremental,
                     0,
                     {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20},
                     false},
        TimelineCase{"RestartForever",
                     -1,
                     LoopType::Restart,
                     0,
                     {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f},
                     true},
        TimelineCase{"YoyoForever",
                     -1,
                     LoopType::Yoyo,
                     0,
                     {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f},
                     true},
        TimelineCase{"Delay", 1, LoopType::Restart, 0.5f, {0, 0, 2.5f, 5, 7.5f, 10}, false},
        TimelineCase{"DelayNotAMultipleOfTheFrame",
                     1,
                     LoopType::Restart,
                     0.4f,
                     {0, 1, 3.5f, 6, 8.5f, 10},
                     false},
        TimelineCase{"ZeroLoopsPlaysOnce", 0, LoopType::Restart, 0, {2.5f, 5, 7.5f, 10}, false}),
    test::RowName());

TEST_F(TweenFixture, ALongFrameCrossesSeveralCyclesAndReportsEach) {
  Value x;
  CallLog log;
  x.To(10, 1).SetLoops(3).OnStepComplete(log.Note("step")).OnComplete(log.Note("complete"));
  // 2.5 s is two whole cycles and half of the third, so two step callbacks run in one frame and
  // the value is 5.
  Step(2.5f);
  EXPECT_FLOAT_EQ(x.v, 5);
  EXPECT_EQ(log.Joined(), "step step");
  // Passes the end at 3 s by half a second. The value stops at 10, and the last cycle reports its
  // step before the completion.
  Step(1);
  EXPECT_FLOAT_EQ(x.v, 10);
  EXPECT_EQ(log.Joined(), "step step step complete");
}

TEST_F(TweenFixture, HugeFrameOnATinyInfiniteLoopStaysBounded) {
  Value x;
  Tween t = x.To(10, 0.0001f).SetLoops(-1);
  Step(1000);  // ten million cycles: skipped, not walked
  EXPECT_TRUE(t.IsActive());
  // Where in the cycle such a frame lands depends on float rounding, so just the range is checked.
  EXPECT_GE(x.v, 0);
  EXPECT_LE(x.v, 10);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
  Value x;
  // Calls the library directly, since Value::To would set a linear ease. Half way, OutQuad gives 1
  // - 0.5 * 0.5 = 0.75, so 7.5.
  Tweens::To(x.Get(), x.Set(), 10.f, 1);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x.v, 7.5f);
}

TEST_F(TweenFixture, EaseAndCustomCurveShapeTheValue) {
  Value a, b;
  // A later SetEase replaces the linear one from Value::To. At half time InQuad gives 0.25 and the
  // cubic curve 0.125 of the way to 10.
  a.To(10, 1).SetEase(Ease::InQuad);
  b.To(10, 1).SetEase([](float t) { return t * t * t; });
  Step(0.5f);
  EXPECT_FLOAT_EQ(a.v, 2.5f);
  EXPECT_FLOAT_EQ(b.v, 1.25f);
}

// --- ending on the frame the steps add up to ------------------------------------------------

struct FrameRateCase {
  const char* name;
  int fps;
  float seconds;
};

// The pointer must stay valid until the wait is over; here it points to a local of the test that
// steps the engine.
eng::Routine MarkAfterSeconds(float seconds, int64_t* at) {
  co_await eng::WaitSeconds(seconds);
  *at = eng::Time::FrameCount();
}

class EndFrameTest : public TweenFixture, public ::testing::WithParamInterface<FrameRateCase> {};

// A wait of D seconds stepped at dt ends on frame D/dt, however the float steps round, and
// tweens, delayed calls and routines agree on it.
TEST_P(EndFrameTest, EndsOnTheFrameItsDurationMakes) {
  const FrameRateCase& c = GetParam();
  // Steps such as 1/60 are not exact in binary, so their sum may fall slightly short of the
  // duration or pass it. The test requires the end on the right frame all the same.
  const float dt = 1.0f / static_cast<float>(c.fps);
  // Rounded to the nearest whole frame, so a product slightly below the true count is not cut down
  // by one: 1.5 s at 60 fps is 90.
  const int64_t frames = std::lround(c.seconds * static_cast<float>(c.fps));
  // -1 stands for "has not ended", which no frame count equals, so a missing callback fails the
  // check.
  int64_t tweenAt = -1, callAt = -1, loopsAt = -1, delayedAt = -1, routineAt = -1;
  // Returns a callback that stores the frame number it runs in. The pointer is copied into it, so
  // it does not depend on the outer lambda's parameter.
  auto mark = [](int64_t* at) { return [at] { *at = eng::Time::FrameCount(); }; };
  Value a, b, d;
  a.To(1, c.seconds).OnComplete(mark(&tweenAt));
  Tweens::DelayedCall(c.seconds, mark(&callAt));
  b.To(1, c.seconds).SetLoops(2, LoopType::Yoyo).OnComplete(mark(&loopsAt));
  // The delay is as long as the tween, so rounding at the end of the delay must not cost a frame
  // in the part that follows.
  d.To(1, c.seconds).SetDelay(c.seconds).OnComplete(mark(&delayedAt));
  eng::Routines::StartDetached(MarkAfterSeconds(c.seconds, &routineAt));
  // Two frames more than the longest timeline, so an end that comes a little late is recorded and
  // shown as a wrong number instead of -1.
  for (int64_t i = 0; i < 2 * frames + 2; ++i) Step(dt);
  EXPECT_EQ(tweenAt, frames) << "tween";
  EXPECT_EQ(callAt, frames) << "delayed call";
  EXPECT_EQ(routineAt, frames) << "routine";
  EXPECT_EQ(loopsAt, 2 * frames) << "two loops";
  EXPECT_EQ(delayedAt, 2 * frames) << "after a delay as long";
}

std::vector<FrameRateCase> FrameRateCases() {
  std::vector<FrameRateCase> out;
  // Matched by index with the seconds below, so both lists must keep the same length and order.
  // The names are words because test names may not contain a decimal point.
  static const char* const names[] = {"Half", "One", "OneAndHalf", "Two", "Three", "Five", "Ten"};
  const float seconds[] = {0.5f, 1, 1.5f, 2, 3, 5, 10};
  // Four frame rates times seven durations make 28 cases.
  for (int fps : {30, 60, 120, 50})
    for (size_t i = 0; i < std::size(seconds); ++i) out.push_back({names[i], fps, seconds[i]});
  return out;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, EndFrameTest, ::testing::ValuesIn(FrameRateCases()),
                         [](const auto& info) {
                           // The frame rate is part of the name because the duration names repeat
                           // for every rate; the first case becomes HalfSecondsAt30.
                           return std::string(info.param.name) + "SecondsAt" +
                                  std::to_string(info.param.fps);
                         });

// --- durations, speeds, start values -------------------------------------------------------

TEST_F(TweenFixture, ZeroDurationCompletesAtTheFirstUpdate) {
  Value x;
  CallLog log;
  // Endless loops of no length would never get anywhere, so a zero duration ends at the first
  // update whatever the loop count, with one completion.
  Tween t = x.To(10, 0).SetLoops(-1).OnComplete(log.Note("complete"));
  EXPECT_EQ(x.writes, 0) << "nothing happens inside the creating call";
  Step();
  EXPECT_FLOAT_EQ(x.v, 10);
  EXPECT_EQ(log.Joined(), "complete");
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, SpeedBasedTurnsTheDistanceIntoADuration) {
  eng::GameObject* go = eng::GameObject::Create("mover");
  // With SetSpeedBased the last argument is a speed instead of a duration. The distance from the
  // origin to (6, 8) is 10, so at 5 per second it takes 2 s.
  Tween t =
      Tweens::LocalMove(go->GetTransform(), Vec3{6, 8, 0}, 5).SetSpeedBased().SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(t.Duration(), 0) << "unknown until it starts";
  // One of the two seconds puts it half way, at (3, 4).
  Step(1);
  EXPECT_FLOAT_EQ(t.Duration(), 2) << "10 units at 5 per second";
  EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 3);
  EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().y, 4);
  Step(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(go->GetTransform()->LocalPosition(), (Vec3{6, 8, 0}));
}

TEST_F(TweenFixture, StartValueIsReadWhenTheTweenStartsNotWhenCreated) {
  Value x;
  // The value is 0 here, 4 during the delay and 6 when the delay ends. Only the last of these is
  // used as the start.
  x.To(10, 1).SetDelay(0.5f);
  x.v = 4;  // changed during the delay
  Step();
  x.v = 6;  // the delay ends in the next frame, which reads the start value
  // The delay ends exactly with this frame, so no time is left over to play and the value is still
  // the start, 6.
  Step();
  EXPECT_FLOAT_EQ(x.v, 6);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x.v, 8) << "from 6 to 10, half way";
}

TEST_F(TweenFixture, RelativeEndIsAnOffsetFromTheStartValue) {
  Value x{3};
  // The offset is added to the value at the end of the delay: 5 + 4 = 9, not 3 + 4 = 7. Half way
  // is therefore 7.
  x.To(4, 1).SetRelative().SetDelay(0.25f);
  x.v = 5;
  // Uses up the delay exactly, so the next 0.5 s is played in full.
  Step(0.25f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x.v, 7);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x.v, 9);
}

TEST_F(TweenFixture, DurationQueries) {
  Value x;
  Tween t = x.To(1, 0.5f).SetLoops(3);
  EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
  // Passing true counts the loops: 3 * 0.5 = 1.5. An endless tween has no total and answers -1.
  EXPECT_FLOAT_EQ(t.Duration(true), 1.5f);
  EXPECT_FLOAT_EQ(x.To(1, 0.5f).SetLoops(-1).Duration(true), -1);
  Step(0.75f);
  // 0.75 s is one whole cycle of 0.5 s and half of the next, which is not counted yet.
  EXPECT_EQ(t.CompletedLoops(), 1);
}

// --- value types ----------------------------------------------------------------------------

TEST_F(TweenFixture, VectorColourAndIntValues) {
  eng::Vec2 v2{0, 0};
  eng::Color colour = eng::Color::Black();
  int n = 0;
  // The getter and setter refer to local variables, so these must outlive the frame stepped below.
  Tweens::To([&] { return v2; }, [&](eng::Vec2 v) { v2 = v; }, eng::Vec2{2, -4}, 1)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return colour; }, [&](eng::Color c) { colour = c; }, eng::Color::White(), 1)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return n; }, [&](int v) { n = v; }, 10, 1).SetEase(Ease::Linear);
  Step(0.25f);
  // A quarter of the way, each component on its own: 2 / 4 = 0.5 and -4 / 4 = -1.
  EXPECT_EQ(v2, (eng::Vec2{0.5f, -1}));
  EXPECT_EQ(colour, (eng::Color{0.25f, 0.25f, 0.25f, 1}));
  EXPECT_EQ(n, 3) << "2.5 rounds to the nearest";
}

TEST_F(TweenFixture, CounterAndFloatGoFromTheirOwnStart) {
  std::vector<int> counted;
  float f = -1;
  Tweens::Counter(0, 3, 1, [&](int v) { counted.push_back(v); }).SetEase(Ease::Linear);
  Tweens::Float(2, 4, 1, [&](float v) { f = v; }).SetEase(Ease::Linear);
  Step(0.25f, 4);
  // The exact values are 0.75, 1.5, 2.25 and 3, rounded to the nearest. The setter runs each frame
  // even when the integer has not changed, hence the second 2.
  EXPECT_EQ(counted, (std::vector<int>{1, 2, 2, 3}));
  EXPECT_FLOAT_EQ(f, 4);
}

// --- transform tweens -----------------------------------------------------------------------

struct TransformCase {
  const char* name;
  // Runs inside the test, after the child has been placed, so it can work out an end from the
  // current position.
  std::function<Tween(eng::Transform*)> make;
  // Picks the one number a row checks, which lets the same test cover moves, turns and scales.
  std::function<float(eng::Transform*)> read;
  float atHalf;
  float atEnd;
};

class TransformTweenTest : public TweenFixture,
                           public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTweenTest, MovesTheTransform) {
  const TransformCase& c = GetParam();
  // Under a moved, turned parent, so world and local differ.
  eng::GameObject* parent = eng::GameObject::Create("parent");
  // The parent stands at x = 10 and is turned by 30 degrees, so a creator that mixed up world and
  // local space would give different numbers.
  parent->GetTransform()->SetLocalPosition({10, 0, 0});
  parent->GetTransform()->SetLocalRotation(30);
  eng::GameObject* go = eng::GameObject::Create("child", parent->GetTransform());
  go->GetTransform()->SetLocalPosition({1, 5, 0});
  // Replaces the default ease, so that half the time is also half the way.
  Tween t = c.make(go->GetTransform()).SetEase(Ease::Linear);
  Step(0.5f);
  // Going between world and local space uses sines and cosines, so the result is compared with a
  // small tolerance.
  EXPECT_NEAR(c.read(go->GetTransform()), c.atHalf, 1e-4f) << c.name;
  Step(0.5f);
  EXPECT_NEAR(c.read(go->GetTransform()), c.atEnd, 1e-4f) << c.name;
  EXPECT_FALSE(t.IsActive());
}

// The child starts with world angle 30, taken from its parent, and local angle 0. Turning to world
// 90 passes 60 at half time, while the local angle goes to 30 and then 60. The LocalMoveXKeepsY
// row checks that moving one axis leaves the other at 5.
INSTANTIATE_TEST_SUITE_P(
    Creators, TransformTweenTest,
    ::testing::Values(
        TransformCase{"MoveWorldX",
                      [](eng::Transform* t) {
                        return Tweens::Move(t, t->Position() + Vec3{4, 0, 0}, 1);
                      },
                      [](eng::Transform* t) {
                        // Subtracts the child's world x at the start, 10 + cos 30 - 5 * sin 30,
                        // about 8.37. What is left is the distance moved: 2 at half time and 4 at
                        // the end.
                        return t->Position().x - (10 + 1 * std::cos(30 * eng::math::kDeg2Rad) -
                                                  5 * std::sin(30 * eng::math::kDeg2Rad));
                      },
                      2, 4},
        TransformCase{"LocalMove",
                      [](eng::Transform* t) {
                        return Tweens::LocalMove(t, {3, 9, 0}, 1);
                      },
                      [](eng::Transform* t) { return t->LocalPosition().y; }, 7, 9},
        TransformCase{"LocalMoveX", [](eng::Transform* t) { return Tweens::LocalMoveX(t, -3, 1); },
                      [](eng::Transform* t) { return t->LocalPosition().x; }, -1, -3},
        TransformCase{"LocalMoveXKeepsY",
                      [](eng::Transform* t) { return Tweens::LocalMoveX(t, -3, 1); },
                      [](eng::Transform* t) { return t->LocalPosition().y; }, 5, 5},
        TransformCase{"LocalMoveY", [](eng::Transform* t) { return Tweens::LocalMoveY(t, 1, 1); },
                      [](eng::Transform* t) { return t->LocalPosition().y; }, 3, 1},
        TransformCase{"RotateWorld", [](eng::Transform* t) { return Tweens::Rotate(t, 90, 1); },
                      [](eng::Transform* t) { return t->Rotation(); }, 60, 90},
        TransformCase{"RotateWorldSetsLocal",
                      [](eng::Transform* t) { return Tweens::Rotate(t, 90, 1); },
                      [](eng::Transform* t) { return t->LocalRotation(); }, 30, 60},
        TransformCase{"LocalRotate",
                      [](eng::Transform* t) { return Tweens::LocalRotate(t, -90, 1); },
                      [](eng::Transform* t) { return t->LocalRotation(); }, -45, -90},
        TransformCase{"ScaleUniform", [](eng::Transform* t) { return Tweens::Scale(t, 3.f, 1); },
                      [](eng::Transform* t) { return t->LocalScale().y; }, 2, 3},
        TransformCase{"ScaleVector",
                      [](eng::Transform* t) {
                        return Tweens::Scale(t, Vec3{1, 5, 1}, 1);
                      },
                      [](eng::Transform* t) { return t->LocalScale().y; }, 3, 5}),
    test::RowName());

struct RotationCase {
  const char* name;
  float from;
  // The angle to reach, or the amount to turn by when the row is relative.
  float to;
  eng::RotateMode mode;
  bool relative;
  float atHalf;
  float atEnd;
};

class RotationTest : public TweenFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, TurnsTheWayAsked) {
  const RotationCase& c = GetParam();
  eng::GameObject* go = eng::GameObject::Create("wheel");
  // Set before the first update, which is when the tween reads its start angle.
  go->GetTransform()->SetLocalRotation(c.from);
  Tweens::LocalRotate(go->GetTransform(), c.to, 1, c.mode)
      .SetRelative(c.relative)
      .SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(go->GetTransform()->LocalRotation(), c.atHalf, 1e-3f) << c.name;
  Step(0.5f);
  EXPECT_NEAR(go->GetTransform()->LocalRotation(), c.atEnd, 1e-3f) << c.name;
}

// From 350 to 10 the short way is +20, so half way reads 360 and the end is 10 instead of 370.
// From 10 to 300 it is -70: -25 half way, then 300. Beyond360 and relative turns keep their full
// turns, even when the mode is Shortest: 30 + 720 = 750, with 390 half way.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotationTest,
    ::testing::Values(
        RotationCase{"ShortestAcrossZero", 350, 10, eng::RotateMode::Shortest, false, 360, 10},
        RotationCase{"ShortestBackward", 10, 300, eng::RotateMode::Shortest, false, -25, 300},
        RotationCase{"Beyond360", 0, 450, eng::RotateMode::Beyond360, false, 225, 450},
        RotationCase{"RelativeTwoTurns", 30, 720, eng::RotateMode::Shortest, true, 390, 750},
        RotationCase{"RelativeBackward", 0, -540, eng::RotateMode::Shortest, true, -270, -540}),
    test::RowName());

TEST_F(TweenFixture, TransformCreatorsRefuseANullTransform) {
  // A null transform yields an inactive handle and registers nothing, as the count below confirms.
  EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 0}, 1).IsActive());
  EXPECT_FALSE(Tweens::Scale(nullptr, 2.f, 1).IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// --- clocks ---------------------------------------------------------------------------------

TEST_F(TweenFixture, ScaledStandsStillAtTimeScaleZeroUnscaledRuns) {
  Value scaled, unscaled;
  CallLog log;
  Tween s = scaled.To(10, 1).OnStart(log.Note("scaled start")).OnUpdate(log.Note("scaled update"));
  // Moves this tween to the unscaled clock, so the time scale has no effect on it.
  unscaled.To(10, 1).SetUpdate(true);
  eng::Time::SetTimeScale(0);
  Step(0.5f);
  EXPECT_EQ(scaled.writes, 0);
  EXPECT_FALSE(s.HasStarted()) << "a clock that did not move starts nothing";
  EXPECT_TRUE(log.calls.empty());
  EXPECT_FLOAT_EQ(unscaled.v, 5);
  // At half speed a 0.5 s frame is 0.25 s for the scaled tween, its first progress, so it reaches
  // 2.5. The unscaled one has had a full second.
  eng::Time::SetTimeScale(0.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(scaled.v, 2.5f);
  EXPECT_FLOAT_EQ(unscaled.v, 10);
}

TEST_F(TweenFixture, ZeroDurationWaitsForTheClockAtTimeScaleZero) {
  Value x;
  x.To(10, 0);
  eng::Time::SetTimeScale(0);
  // Even a tween without length needs its clock to move, so a frame at time scale 0 does not
  // complete it.
  Step();
  EXPECT_EQ(x.writes, 0);
  eng::Time::SetTimeScale(1);
  Step();
  EXPECT_FLOAT_EQ(x.v, 10);
}

TEST_F(TweenFixture, PauseHoldsItAndPlayResumes) {
  Value x;
  Tween t = x.To(10, 1);
  Step();
  // A paused tween is still active and keeps its place; it has merely stopped playing.
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Step(0.25f, 3);
  EXPECT_FLOAT_EQ(x.v, 2.5f);
  t.Play();
  // The 0.75 s spent paused is not caught up: the tween goes on from 2.5 to 5.
  Step();
  EXPECT_FLOAT_EQ(x.v, 5);
}

// --- when a new tween first advances --------------------------------------------------------

// Creates a tween from one of its frame callbacks, once.
struct Creator : eng::Behaviour {
  enum class From { Update, LateUpdate } from = From::Update;
  // Has to be set before the first frame, since Make uses it without a check.
  Value* value = nullptr;
  // Keeps the callback, which runs every frame, from adding another tween to the same value.
  bool created = false;
  void Make() {
    if (created) return;
    created = true;
    value->To(10, 1);
  }
  void Update() override {
    if (from == From::Update) Make();
  }
  void LateUpdate() override {
    if (from == From::LateUpdate) Make();
  }
};

TEST_F(TweenFixture, CreatedInUpdateAdvancesInThatFrame) {
  Value x;
  auto* creator = eng::GameObject::Create("creator")->AddComponent<Creator>();
  creator->value = &x;
  // Tweens are updated after the Update callbacks of a frame, so the new tween gets this frame's
  // 0.25 s.
  Step();
  EXPECT_FLOAT_EQ(x.v, 2.5f);
}

TEST_F(TweenFixture, CreatedInLateUpdateAdvancesInTheNextFrame) {
  Value x;
  auto* creator = eng::GameObject::Create("creator")->AddComponent<Creator>();
  creator->value = &x;
  creator->from = Creator::From::LateUpdate;
  // LateUpdate runs after the tweens of the frame were updated, so the new tween is too late for
  // this one.
  Step();
  EXPECT_EQ(x.writes, 0);
  Step();
  EXPECT_FLOAT_EQ(x.v, 2.5f);
}

TEST_F(TweenFixture, CreatedBetweenFramesAdvancesInTheNextOne) {
  Value x;
  x.To(10, 1);
  EXPECT_EQ(x.writes, 0);
  Step();
  EXPECT_FLOAT_EQ(x.v, 2.5f);
}

TEST_F(TweenFixture, CreatedInACallbackWaitsForTheNextUpdate) {
  Value x, y;
  // The second tween is created in the middle of the tween update. It is held back until the next
  // one, so it does not receive time that passed before it existed.
  x.To(10, 0.25f).OnComplete([&] { y.To(10, 1); });
  Step();
  EXPECT_FLOAT_EQ(x.v, 10);
  EXPECT_EQ(y.writes, 0);
  Step();
  EXPECT_FLOAT_EQ(y.v, 2.5f);
}

TEST_F(TweenFixture, CallbacksRunInOrder) {
  Value x;
  CallLog log;
  // The delay takes the first frame and the two cycles take two frames each, which makes five
  // frames in all.
  x.To(10, 0.5f)
      .SetDelay(0.25f)
      .SetLoops(2)
      .OnStart(log.Note("start"))
      .OnUpdate(log.Note("update"))
      .OnStepComplete(log.Note("step"))
      .OnComplete(log.Note("complete"))
      .OnKill(log.Note("kill"));
  Step();
  EXPECT_EQ(log.Joined(), "start update") << "the delay ends exactly at this frame";
  Step(0.25f, 4);
  // At the end of the first cycle "step" comes before that frame's "update", because the value
  // written there already belongs to the second cycle. At the final end the update comes first,
  // then step, complete and kill.
  EXPECT_EQ(log.Joined(), "start update update step update update update step complete kill");
}

}  // namespace
