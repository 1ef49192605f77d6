/*
 * Runs timers at a fixed 0.2 s per frame and checks what they report back. A test chains Create,
 * the callback setters and StartTimer, moves time on with h.Step, then reads the recorded
 * callbacks, the timer's own fields and the controller's list. Timer ids and that list are static
 * state, so the fixture resets the registry before and after a test. Durations are counted in
 * whole frames, and float rounding decides how many frames a duration takes.
 */
#include "foundation/time/QelTimer.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/FakeClock.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/time/QelTimerController.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::QelTimer;
using ropefall::QelTimerController;

// One frame is one 0.2 s step of every timer.
class QelTimerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs and destroyed after the destructor's body, so both
  // resets happen while the harness is alive.
  QelTimerTest() { ropefall::StaticRegistry::ResetAll(); }
  ~QelTimerTest() override { ropefall::StaticRegistry::ResetAll(); }

  // The callbacks hold a reference to it, so it must outlive the last step of its timer.
  struct Record {
    std::vector<float> steps;
    int completed = 0;
  };
  // Returns the timer not yet started. The step callback receives the time left after the step's
  // subtraction, so a 1 s timer first reports 0.8.
  std::shared_ptr<QelTimer> Watched(float seconds, Record& r, bool ignorePause = false) {
    return QelTimer::Create(seconds, ignorePause)
        ->AddCompleteEvent([&r] { ++r.completed; })
        ->AddCallbackForEveryStep([&r](float left) { r.steps.push_back(left); });
  }
  size_t Kept() { return QelTimerController::Instance()->Timers().size(); }

  test::Harness h{{.dt = 0.2f}};
};

TEST_F(QelTimerTest, OneSecondTakesSixFloatSteps) {
  Record r;
  auto timer = Watched(1.0f, r)->StartTimer();
  EXPECT_TRUE(timer->running);
  h.Step(5);
  ASSERT_EQ(r.steps.size(), 5u);
  EXPECT_FLOAT_EQ(r.steps[0], 0.8f);
  EXPECT_FLOAT_EQ(r.steps[1], 0.6f);
  EXPECT_FLOAT_EQ(r.steps[2], 0.4f);
  EXPECT_FLOAT_EQ(r.steps[3], 0.2f);
  // 32-bit steps leave a sliver after the fifth: the timer needs a sixth.
  EXPECT_GT(r.steps[4], 0.0f);
  EXPECT_NEAR(r.steps[4], 2.98e-8f, 1e-9f);
  EXPECT_EQ(r.completed, 0);
  h.Step();
  ASSERT_EQ(r.steps.size(), 6u);
  // The time left is passed on unclamped: the sliver minus 0.2 arrives as about -0.2.
  EXPECT_NEAR(r.steps[5], -0.2f, 1e-6f);
  EXPECT_EQ(r.completed, 1);
  EXPECT_FALSE(timer->running);
  EXPECT_EQ(Kept(), 0u);
  h.Step(5);
  EXPECT_EQ(r.completed, 1);
}

TEST_F(QelTimerTest, StepCountsByDuration) {
  struct Case {
    float seconds;
    int steps;
  };
  // A timer ends once the time left is zero or below. 0.4 reaches exactly 0 on the second step,
  // while 0.5 goes 0.3, 0.1, -0.1 and needs three. Rounding leaves a sliver for 1.0 but not for
  // 2.0, hence 6 steps but 10.
  const Case cases[] = {{0.2f, 1}, {0.4f, 2}, {0.5f, 3}, {1.0f, 6}, {2.0f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Record r;
    Watched(c.seconds, r)->StartTimer();
    // Stopping one frame short shows that the timer does not complete early.
    h.Step(c.steps - 1);
    EXPECT_EQ(r.completed, 0);
    h.Step();
    EXPECT_EQ(r.completed, 1);
    EXPECT_EQ(static_cast<int>(r.steps.size()), c.steps);
  }
}

// With zero or negative time StartTimer completes before it returns: no frame passes, no step is
// reported and nothing stays listed.
TEST_F(QelTimerTest, NoDurationCompletesInsideStart) {
  for (float seconds : {0.0f, -1.0f}) {
    Record r;
    Watched(seconds, r)->StartTimer();
    EXPECT_EQ(r.completed, 1);
    EXPECT_TRUE(r.steps.empty());
    EXPECT_EQ(Kept(), 0u);
  }
}

TEST_F(QelTimerTest, StoppedTimerNeverCompletes) {
  Record r;
  auto timer = Watched(1.0f, r)->StartTimer();
  h.Step(2);
  timer->StopTimer();
  EXPECT_FALSE(timer->running);
  EXPECT_EQ(Kept(), 0u);
  h.Step(10);
  EXPECT_EQ(r.completed, 0);
  EXPECT_EQ(r.steps.size(), 2u);
  timer->StopTimer();  // twice is harmless
}

// The single step brings the time to exactly 0, so stop and completion meet in one frame. The step
// callback runs first, and its stop must cancel the completion.
TEST_F(QelTimerTest, StopFromItsOwnStepCallback) {
  int completed = 0;
  std::shared_ptr<QelTimer> timer = QelTimer::Create(0.2f)->AddCompleteEvent([&] { ++completed; });
  timer->AddCallbackForEveryStep([&timer](float) { timer->StopTimer(); });
  timer->StartTimer();
  h.Step(3);
  EXPECT_EQ(completed, 0);
  timer->AddCallbackForEveryStep(nullptr);  // break the cycle through the capture
}

// The restart comes with 0.2 s left. If the old routine kept running beside the new one, two steps
// a frame would finish the timer one frame too soon.
TEST_F(QelTimerTest, StartingARunningTimerRestartsItFromTheFullDuration) {
  Record r;
  auto timer = Watched(0.4f, r)->StartTimer();
  h.Step();
  const int64_t id = timer->id;
  timer->StartTimer();
  EXPECT_EQ(timer->timeLeft, 0.4f);
  EXPECT_EQ(timer->id, id);
  EXPECT_EQ(Kept(), 1u);
  h.Step();
  EXPECT_EQ(r.completed, 0);
  h.Step();
  EXPECT_EQ(r.completed, 1);
  // One step before the restart and two after it.
  EXPECT_EQ(r.steps.size(), 3u);  // one routine at a time
}

// Without the reset the second frame would use up the 0.4 s and complete.
TEST_F(QelTimerTest, ResetTimerGoesOnFromTheFullDuration) {
  Record r;
  auto timer = Watched(0.4f, r)->StartTimer();
  h.Step();
  timer->ResetTimer();
  h.Step();
  EXPECT_EQ(r.completed, 0);
  h.Step();
  EXPECT_EQ(r.completed, 1);
}

// The timer is started again while its own completion is still being handled, so the clean-up of
// the finished run must not take the new run off the list.
TEST_F(QelTimerTest, RestartFromTheCompleteCallbackKeepsItListed) {
  int completed = 0;
  std::shared_ptr<QelTimer> timer = QelTimer::Create(0.2f);
  timer->AddCompleteEvent([&] {
    // Restarting on the first completion alone lets the second run end for good.
    if (++completed == 1) timer->StartTimer();
  });
  timer->StartTimer();
  h.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Kept(), 1u);
  EXPECT_TRUE(timer->running);
  h.Step();
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(Kept(), 0u);
  timer->AddCompleteEvent(nullptr);
}

class Starter : public eng::Behaviour {
 public:
  std::shared_ptr<QelTimer> Begin(int* completed) {
    return QelTimer::Create(0.4f)->AddCompleteEvent([completed] { ++*completed; })->StartTimer();
  }
};

TEST_F(QelTimerTest, RunsOnWhenTheStarterIsDisabled) {
  eng::GameObject* go = eng::GameObject::Create("Starter");
  int completed = 0;
  // The returned pointer is dropped here, so the running timer must be kept alive by something
  // other than its starter.
  go->AddComponent<Starter>()->Begin(&completed);
  go->SetActive(false);
  h.Step(2);
  EXPECT_EQ(completed, 1);
}

// Two frames take 0.4 s and the pause lasts 10 s. The 3 s timer is used up, the 20 s one has 9.6 s
// left, and the ignoring one loses just its frames: 3 - 0.4 = 2.6.
TEST_F(QelTimerTest, BackgroundTimeIsTakenOffUnlessIgnored) {
  Record shortTimer, longTimer, ignoring;
  Watched(3.0f, shortTimer)->StartTimer();
  auto longOne = Watched(20.0f, longTimer)->StartTimer();
  Watched(3.0f, ignoring, true)->StartTimer();
  h.Step();
  h.GetEngine().SetPaused(true);
  h.Clock().Advance(10.0);
  h.GetEngine().SetPaused(false);
  h.Step();
  EXPECT_EQ(shortTimer.completed, 1);
  EXPECT_NEAR(longOne->timeLeft, 20.0f - 0.4f - 10.0f, 1e-4f);
  EXPECT_EQ(ignoring.completed, 0);
  EXPECT_NEAR(ignoring.steps.back(), 2.6f, 1e-5f);
}

TEST_F(QelTimerTest, StandsStillWhileTheGameIsPaused) {
  Record r;
  Watched(0.2f, r)->StartTimer();
  // Frames still run at scale 0, but they take no time off the timer.
  eng::Time::SetTimeScale(0);
  h.Step(10);
  EXPECT_EQ(r.completed, 0);
  eng::Time::SetTimeScale(1);
  h.Step();
  EXPECT_EQ(r.completed, 1);
}

TEST_F(QelTimerTest, ThrowingCallbackIsLoggedAndTheTimerGoesOn) {
  test::LogCapture log;
  int completed = 0;
  QelTimer::Create(0.4f)
      ->AddCallbackForEveryStep([](float) { throw std::runtime_error("boom"); })
      ->AddCompleteEvent([&] { ++completed; })
      ->StartTimer();
  h.Step(2);
  EXPECT_EQ(completed, 1);
  // Both steps of the 0.4 s timer throw, so the error is logged twice, and the second throw does
  // not block completion.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "boom"), 2);
}

TEST_F(QelTimerTest, IdsCountUpAndResetWithTheStatics) {
  // This call uses up no number: it returns 0, and the first timer still gets id 0. After two
  // timers it returns 2.
  EXPECT_EQ(QelTimerController::IncrementId(), 0);
  EXPECT_EQ(QelTimer::Create(1)->id, 0);
  EXPECT_EQ(QelTimer::Create(1)->id, 1);
  EXPECT_EQ(QelTimerController::IncrementId(), 2);
  ropefall::StaticRegistry::ResetAll();
  EXPECT_EQ(QelTimer::Create(1)->id, 0);
}

}  // namespace
