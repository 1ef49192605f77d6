/*
 * Checks the helpers that call back later: after a frame or two, at the end of a frame, after a
 * scaled delay, or once a condition holds. Each test hands a helper the fixture's counting
 * callback or a lambda of its own, steps the harness, and checks how often and in which frame it
 * ran. Parameter tables cover the frame waits and the states an owner can be in. The remaining
 * tests cover pausing, cancelling, polling and null arguments.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineHandle.h"
#include "foundation/core/Executors.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

namespace GE = ropefall::GameExtension;
using eng::GameObject;

class Owner : public eng::Behaviour {};

class DelayedCallTest : public ::testing::Test {
 protected:
  DelayedCallTest() {
    ropefall::StaticRegistry::ResetAll();
    owner = GameObject::Create("Owner")->AddComponent<Owner>();
  }
  // The time scale is global to the engine, so a test that paused it has to put it back or later
  // tests would start paused.
  ~DelayedCallTest() override { eng::Time::SetTimeScale(1); }

  // Steps frames until `calls` is non-zero; the number of frames that took (-1: never).
  int FramesUntilCalled(int maxFrames) {
    // The count is read after each step, so a callback that had already run before the loop would
    // be reported as frame 1. Callers therefore check that calls is still 0 first.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      h.Step();
      if (calls > 0) return frame;
    }
    return -1;
  }

  test::Harness h;
  test::LogCapture log;
  Owner* owner = nullptr;
  int calls = 0;
  // Captures the fixture itself, so copies handed to the helpers all raise the same counter.
  std::function<void()> count = [this] { ++calls; };
};

// The frame waits and WaitUntil run on frames, not on scaled time: they fire while paused.
struct FrameWaitCase {
  const char* name;
  std::function<void(Owner*, std::function<void()>)> start;
  // Steps needed until the callback has run, counting the first step after the start as 1.
  int frames;
};

class FrameWaits : public DelayedCallTest, public ::testing::WithParamInterface<FrameWaitCase> {};

TEST_P(FrameWaits, FireAfterTheirFramesEvenAtTimeScaleZero) {
  eng::Time::SetTimeScale(0);
  GetParam().start(owner, count);
  EXPECT_EQ(calls, 0);  // never inside the call
  EXPECT_EQ(FramesUntilCalled(5), GetParam().frames);
  h.Step(3);
  EXPECT_EQ(calls, 1);  // once
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FrameWaits,
    ::testing::Values(
        FrameWaitCase{"WaitNewFrame", [](Owner* o, auto cb) { GE::WaitNewFrame(o, cb); }, 1},
        FrameWaitCase{"WaitNewFrameWithHandle",
                      [](Owner* o, auto cb) {
                        // The handle goes out of scope as soon as the wait has been started, and
                        // the row still expects a call: dropping a handle does not cancel its
                        // routine.
                        eng::RoutineHandle handle;
                        GE::WaitNewFrame(o, cb, handle);
                      },
                      1},
        FrameWaitCase{"Wait2NewFrame", [](Owner* o, auto cb) { GE::Wait2NewFrame(o, cb); }, 2},
        FrameWaitCase{"WaitEndOfFrame", [](Owner* o, auto cb) { GE::WaitEndOfFrame(o, cb); }, 1},
        FrameWaitCase{"WaitUntil", [](Owner*, auto cb) { GE::WaitUntil([] { return true; }, cb); },
                      1},
        FrameWaitCase{"WaitUntilWithOwner",
                      [](Owner* o, auto cb) {
                        GE::WaitUntil(
                            o, [] { return true; }, cb);
                      },
                      1},
        FrameWaitCase{"WaitUntilNullPredicate", [](Owner*, auto cb) { GE::WaitUntil(nullptr, cb); },
                      1}),
    test::RowName());

TEST_F(DelayedCallTest, TimeOutStandsStillAtTimeScaleZero) {
  eng::Time::SetTimeScale(0);
  GE::TimeOut(owner, count, 0.5f);
  h.StepSeconds(5);
  EXPECT_EQ(calls, 0);
  eng::Time::SetTimeScale(1);
  h.StepSeconds(0.4);
  EXPECT_EQ(calls, 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, TimeOutOfZeroFiresOneFrameLater) {
  GE::TimeOut(owner, count, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(FramesUntilCalled(3), 1);
}

TEST_F(DelayedCallTest, WaitNewFrameCancelledByItsHandleNeverCallsBack) {
  eng::RoutineHandle handle;
  GE::WaitNewFrame(owner, count, handle);
  // The handle is filled in before the call returns, so a caller can cancel in the same frame.
  ASSERT_TRUE(handle);
  ropefall::Executors::StopRoutine(handle);
  h.Step(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, WaitUntilAsksOncePerFrameFromTheNextFrame) {
  int asked = 0;
  bool ready = false;
  GE::WaitUntil(
      [&] {
        ++asked;
        return ready;
      },
      count);
  EXPECT_EQ(asked, 0);
  h.Step(3);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(calls, 0);
  // The fourth question gets a yes and the callback runs in that same frame. The count then stays
  // at 4, because polling ends with the first yes.
  ready = true;
  h.Step();
  EXPECT_EQ(calls, 1);
  h.Step(2);
  EXPECT_EQ(asked, 4);
}

TEST_F(DelayedCallTest, StartedInTheSameFrameWaitEndOfFrameAndWaitNewFrameFireTogether) {
  int newFrame = 0, endOfFrame = 0;
  GE::WaitNewFrame(owner, [&] { newFrame = static_cast<int>(eng::Time::FrameCount()); });
  GE::WaitEndOfFrame(owner, [&] { endOfFrame = static_cast<int>(eng::Time::FrameCount()); });
  h.Step(2);
  // Both variables start at 0, so without this check two callbacks that never ran would compare as
  // equal.
  EXPECT_NE(newFrame, 0);
  EXPECT_EQ(newFrame, endOfFrame);
}

// The owner is not consulted while it lives (disabled or inactive still fires); once it is
// destroyed its callback is skipped instead of running on a dead object.
struct OwnerCase {
  const char* name;
  std::function<void(Owner*)> change;
  int expectedCalls;
};

class OwnerState : public DelayedCallTest, public ::testing::WithParamInterface<OwnerCase> {};

// All five kinds of wait share one counter, so a living owner gives 5 and a destroyed one 0. The
// owner is changed after the waits have started, and 0.5 seconds is long enough for the 0.1 second
// delay as well as the frame waits.
TEST_P(OwnerState, DecidesWhetherTheCallbackRuns) {
  GE::TimeOut(owner, count, 0.1f);
  GE::WaitNewFrame(owner, count);
  GE::Wait2NewFrame(owner, count);
  GE::WaitEndOfFrame(owner, count);
  GE::WaitUntil(
      owner, [] { return true; }, count);
  GetParam().change(owner);
  h.StepSeconds(0.5);
  EXPECT_EQ(calls, GetParam().expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    States, OwnerState,
    ::testing::Values(
        OwnerCase{"Alive", [](Owner*) {}, 5},
        OwnerCase{"Disabled", [](Owner* o) { o->SetEnabled(false); }, 5},
        OwnerCase{"Inactive", [](Owner* o) { o->GetGameObject()->SetActive(false); }, 5},
        OwnerCase{"Destroyed", [](Owner* o) { eng::Destroy(o->GetGameObject()); }, 0}),
    test::RowName());

// Destroying the owner ends the polling itself, not just the final callback: the predicate is not
// asked again in the three frames that follow. This matters when a predicate reads data that goes
// away with its owner.
TEST_F(DelayedCallTest, WaitUntilStopsAskingOnceItsOwnerIsDestroyed) {
  int asked = 0;
  GE::WaitUntil(
      owner,
      [&] {
        ++asked;
        return false;
      },
      count);
  h.Step(2);
  EXPECT_EQ(asked, 2);
  eng::Destroy(owner->GetGameObject());
  h.Step(3);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(calls, 0);
}

// A null owner means there is no owner to watch, which differs from a destroyed one: the first
// call still fires. The others have no callback and must pass quietly, so the total is 1.
TEST_F(DelayedCallTest, NullOwnerAndNullCallbackAreAllowed) {
  GE::TimeOut(nullptr, count, 0);
  GE::WaitNewFrame(nullptr, nullptr);
  GE::Wait2NewFrame(owner, nullptr);
  GE::TimeOut(owner, nullptr, 0);
  GE::WaitUntil([] { return true; }, nullptr);
  h.Step(3);
  EXPECT_EQ(calls, 1);
}

}  // namespace
