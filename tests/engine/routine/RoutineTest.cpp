#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using eng::Routine;
using eng::RoutineHandle;
using eng::Routines;

// Records the frame in which it got past the wait.
Routine AwaitThenMark(std::function<eng::detail::WaitAwaitable()> make, bool* started,
                      int64_t* resumedAt) {
  *started = true;
  co_await make();
  *resumedAt = eng::Time::FrameCount();
}

struct WaitCase {
  const char* name;
  std::function<eng::detail::WaitAwaitable()> make;
  int64_t frameAtScale1;  // -1: not within the frames stepped
  int64_t frameAtScale0;
};

class AwaitableTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(AwaitableTest, ResumesInTheExpectedFrame) {
  const auto& c = GetParam();
  for (float scale : {1.0f, 0.0f}) {
    test::Harness h;
    h.SetDt(0.1f);
    eng::Time::SetTimeScale(scale);
    bool started = false;
    int64_t resumedAt = -1;
    Routines::StartDetached(AwaitThenMark(c.make, &started, &resumedAt));
    EXPECT_TRUE(started) << "the first step runs inside the start call";
    EXPECT_EQ(resumedAt, -1) << "never inside the start call";
    h.Step(10);
    EXPECT_EQ(resumedAt, scale == 1.0f ? c.frameAtScale1 : c.frameAtScale0)
        << c.name << " at time scale " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, AwaitableTest,
    ::testing::Values(
        WaitCase{"NextFrame", [] { return eng::NextFrame(); }, 1, 1},
        WaitCase{"ThreeFrames", [] { return eng::WaitFrames(3); }, 3, 3},
        WaitCase{"ScaledSeconds", [] { return eng::WaitSeconds(0.25f); }, 3, -1},
        WaitCase{"ScaledSecondsExact", [] { return eng::WaitSeconds(0.3f); }, 3, -1},
        WaitCase{"ZeroSeconds", [] { return eng::WaitSeconds(0); }, 1, 1},
        WaitCase{"UnscaledSeconds", [] { return eng::WaitUnscaledSeconds(0.25f); }, 3, 3},
        WaitCase{"EndOfFrame", [] { return eng::EndOfFrame(); }, 1, 1},
        WaitCase{"FixedStep", [] { return eng::NextFixedStep(); }, 1, -1},
        WaitCase{"UntilTrue", [] { return eng::WaitUntil([] { return true; }); }, 1, 1},
        WaitCase{"UntilFrame4",
                 [] { return eng::WaitUntil([] { return eng::Time::FrameCount() >= 4; }); }, 4, 4},
        WaitCase{"WhileFalse", [] { return eng::WaitWhile([] { return false; }); }, 1, 1}),
    test::RowName());

// Starts a routine from Update, so the wait begins in the middle of a frame.
struct Starter : eng::Behaviour {
  std::function<Routine()> make;
  bool done = false;
  void Update() override {
    if (!done) {
      done = true;
      StartRoutine(make());
    }
  }
};

Routine Mark(eng::detail::WaitAwaitable wait, int64_t* at) {
  co_await wait;
  *at = eng::Time::FrameCount();
}

TEST(RoutineFrameTest, WaitsBegunInUpdateNeverCompleteInTheSameFrame) {
  struct Case {
    const char* name;
    std::function<eng::detail::WaitAwaitable()> make;
    int64_t expected;
  };
  const std::vector<Case> cases = {
      {"NextFrame", [] { return eng::NextFrame(); }, 2},
      {"ZeroSeconds", [] { return eng::WaitSeconds(0); }, 2},
      {"Until", [] { return eng::WaitUntil([] { return true; }); }, 2},
      {"EndOfFrame", [] { return eng::EndOfFrame(); }, 1},
  };
  for (const auto& c : cases) {
    test::Harness h;
    int64_t at = -1;
    auto* s = eng::GameObject::Create("S")->AddComponent<Starter>();
    s->make = [&] { return Mark(c.make(), &at); };
    h.Step(3);
    EXPECT_EQ(at, c.expected) << c.name;
  }
}

Routine EndOfFrameTwice(std::vector<int64_t>* frames) {
  co_await eng::EndOfFrame();
  frames->push_back(eng::Time::FrameCount());
  co_await eng::EndOfFrame();  // asked at the end of a frame: the next frame's end
  frames->push_back(eng::Time::FrameCount());
}

TEST(RoutineFrameTest, EndOfFrameAskedAtTheEndOfAFrameWaitsForTheNext) {
  test::Harness h;
  std::vector<int64_t> frames;
  Routines::StartDetached(EndOfFrameTwice(&frames));
  h.Step(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

// --- stopping --------------------------------------------------------------------------------

Routine StopsItself(RoutineHandle* self, std::vector<std::string>* trace) {
  trace->push_back("first");
  co_await eng::NextFrame();
  trace->push_back("second");
  Routines::Stop(*self);
  trace->push_back("after stop, same step");
  co_await eng::NextFrame();
  trace->push_back("never");
}

TEST(RoutineStopTest, StoppingFromInsideItsOwnStepEndsItAtTheNextSuspension) {
  test::Harness h;
  std::vector<std::string> trace;
  RoutineHandle self;
  self = Routines::StartDetached(StopsItself(&self, &trace));
  EXPECT_TRUE(Routines::IsRunning(self));
  h.Step(5);
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "after stop, same step"}));
  EXPECT_FALSE(Routines::IsRunning(self));
}

Routine CallsBack(std::function<void()> callback, int* after) {
  co_await eng::NextFrame();
  callback();
  ++*after;
  co_await eng::NextFrame();
  ++*after;
}

TEST(RoutineStopTest, StoppingFromACallbackItTriggeredIsSafe) {
  test::Harness h;
  int after = 0;
  RoutineHandle handle;
  handle = Routines::StartDetached(CallsBack(
      [&] {
        Routines::Stop(handle);
        Routines::Stop(handle);
      },
      &after));
  h.Step(4);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(Routines::IsRunning(handle));
  Routines::Stop(handle);  // stopping a finished routine does nothing
}

Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await eng::NextFrame();
  }
}

struct Host : eng::Behaviour {};

TEST(RoutineOwnerTest, OwnerDeactivationOrDestructionStopsItsRoutines) {
  enum class Ending { Deactivate, DestroyObject, DestroyComponent, DisableComponent };
  struct Case {
    const char* name;
    Ending ending;
    bool keepsRunning;
  };
  const Case cases[] = {{"deactivate", Ending::Deactivate, false},
                        {"destroy object", Ending::DestroyObject, false},
                        {"destroy component", Ending::DestroyComponent, false},
                        {"disable component", Ending::DisableComponent, true}};
  for (const auto& c : cases) {
    test::Harness h;
    auto* go = eng::GameObject::Create("Owner");
    auto* host = go->AddComponent<Host>();
    int owned = 0, detached = 0;
    RoutineHandle handle = host->StartRoutine(Forever(&owned));
    RoutineHandle free = Routines::StartDetached(Forever(&detached));
    h.Step(2);
    switch (c.ending) {
      case Ending::Deactivate:
        go->SetActive(false);
        break;
      case Ending::DestroyObject:
        eng::Destroy(go);
        break;
      case Ending::DestroyComponent:
        eng::Destroy(host);
        break;
      case Ending::DisableComponent:
        host->SetEnabled(false);
        break;
    }
    const int before = owned;
    h.Step(3);
    EXPECT_EQ(Routines::IsRunning(handle), c.keepsRunning) << c.name;
    EXPECT_EQ(owned > before, c.keepsRunning) << c.name;
    EXPECT_EQ(detached, 6) << "an owner-free routine is untouched: " << c.name;
    EXPECT_TRUE(Routines::IsRunning(free));
  }
}

TEST(RoutineOwnerTest, StartingOnAnInactiveObjectStartsNothing) {
  test::Harness h;
  test::LogCapture log;
  auto* go = eng::GameObject::Create("Sleeper");
  auto* host = go->AddComponent<Host>();
  go->SetActive(false);
  int ticks = 0;
  RoutineHandle handle = host->StartRoutine(Forever(&ticks));
  EXPECT_FALSE(handle);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Sleeper"), 1);
}

TEST(RoutineHandleTest, HandlesAreUniqueAndNeverReused) {
  std::unordered_set<uint64_t> seen;
  for (int round = 0; round < 2; ++round) {
    test::Harness h;  // a new engine does not start counting again
    int64_t sink = 0;
    for (int i = 0; i < 50; ++i) {
      RoutineHandle handle = Routines::StartDetached(Mark(eng::NextFrame(), &sink));
      EXPECT_TRUE(seen.insert(handle.id).second);
      h.Step();
    }
  }
}

// --- composition -----------------------------------------------------------------------------

Routine Child(std::vector<std::string>* trace, int frames) {
  trace->push_back("child start");
  for (int i = 0; i < frames; ++i) co_await eng::NextFrame();
  trace->push_back("child end");
}

Routine Parent(std::vector<std::string>* trace, int childFrames) {
  trace->push_back("parent start");
  co_await Child(trace, childFrames);
  trace->push_back("parent after child @" + std::to_string(eng::Time::FrameCount()));
}

TEST(RoutineCompositionTest, AwaitingARoutineWaitsForItsEnd) {
  test::Harness h;
  std::vector<std::string> trace;
  Routines::StartDetached(Parent(&trace, 2));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
  h.Step(4);
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace[2], "child end");
  EXPECT_EQ(trace[3].rfind("parent after child", 0), 0u);

  std::vector<std::string> quick;
  Routines::StartDetached(Parent(&quick, 0));
  EXPECT_EQ(quick.back(), "parent after child @4")
      << "a child that ends in its first step does not suspend the parent";
}

Routine WaitsFor(RoutineHandle other, int64_t* at) {
  co_await eng::WaitFor(other);
  *at = eng::Time::FrameCount();
}

TEST(RoutineCompositionTest, WaitForAHandle) {
  test::Harness h;
  int64_t at = -1;
  std::vector<std::string> trace;
  RoutineHandle child = Routines::StartDetached(Child(&trace, 3));
  Routines::StartDetached(WaitsFor(child, &at));
  h.Step(6);
  EXPECT_GE(at, 3);
  EXPECT_LE(at, 4);

  int64_t immediate = -1;
  Routines::StartDetached(WaitsFor(RoutineHandle{}, &immediate));
  EXPECT_EQ(immediate, 6) << "waiting for a routine that is not running does not suspend";
}

Routine Throws(int* reached) {
  co_await eng::NextFrame();
  ++*reached;
  throw std::runtime_error("boom");
}

TEST(RoutineErrorTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  test::Harness h;
  test::LogCapture log;
  int reached = 0, ticks = 0;
  RoutineHandle bad = Routines::StartDetached(Throws(&reached));
  RoutineHandle good = Routines::StartDetached(Forever(&ticks));
  h.Step(3);
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(Routines::IsRunning(bad));
  EXPECT_TRUE(Routines::IsRunning(good));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "boom"), 1);
}

}  // namespace

namespace {

// --- stopping everything ---------------------------------------------------------------------

struct Tally {
  int started = 0;
  int ended = 0;
};

Routine Relay(Tally* tally, int hops);

// A local whose destructor starts the next hop, so stopping one routine starts another.
struct Baton {
  Tally* tally;
  int hops;
  ~Baton() {
    ++tally->ended;
    if (hops > 0) Routines::StartDetached(Relay(tally, hops - 1));
  }
};

Routine Relay(Tally* tally, int hops) {
  ++tally->started;
  Baton baton{tally, hops};
  co_await eng::WaitSeconds(1000);
}

TEST(RoutineStopAllTest, RoutinesStartedByDestructorsWhileStoppingAreStoppedToo) {
  constexpr int kRelays = 64, kHops = 3;
  for (bool byShutdown : {false, true}) {
    Tally tally;
    {
      test::Harness h;
      for (int i = 0; i < kRelays; ++i) Routines::StartDetached(Relay(&tally, kHops));
      h.Step();
      if (!byShutdown) {
        h.GetEngine().GetRoutines().StopAll();
        EXPECT_EQ(h.GetEngine().GetRoutines().RunningCount(), 0u);
      }
    }
    EXPECT_EQ(tally.started, kRelays * (kHops + 1)) << (byShutdown ? "shutdown" : "StopAll");
    EXPECT_EQ(tally.ended, tally.started)
        << "every frame destroyed: " << (byShutdown ? "shutdown" : "StopAll");
  }
}

}  // namespace
