/*
 * Checks the shared host that runs routines for objects which may be disabled or go away. Routines
 * started through the host count frames into local integers, so after some h.Step() calls the
 * counts tell which routines still run and when the others stopped. The other half of the checks
 * looks at the host's list of saved handles, which is kept apart from the running state: an ended
 * routine can still be listed, and a detached one runs unlisted.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "foundation/core/Executors.h"
#include "tests/foundation/core/CoreTestTypes.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace ftest {

class Requester : public eng::Behaviour {};

}  // namespace ftest

namespace {

using eng::GameObject;
using eng::Routine;
using eng::RoutineHandle;
using ropefall::Executors;

// Counts frames until `frames` have passed, then marks itself done.
Routine CountFrames(int* ticks, int frames, bool* done) {
  for (int i = 0; i < frames; ++i) {
    co_await eng::NextFrame();
    ++*ticks;
  }
  *done = true;
}

// Has no end of its own, so its count freezes only when something outside stops it.
Routine Forever(int* ticks) {
  for (;;) {
    co_await eng::NextFrame();
    ++*ticks;
  }
}

// Waits for no frame, so hundreds can be started without an h.Step() in between.
Routine Instant() { co_return; }

class ExecutorsTest : public ftest::CoreTest {
 protected:
  ftest::Requester* requester = GameObject::Create("Requester")->AddComponent<ftest::Requester>();
};

struct HostCase {
  const char* name;
  bool onExecutors;
  bool finishes;
};

class ExecutorsHostTest : public ExecutorsTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(ExecutorsHostTest, ARoutineOnTheHostOutlivesItsRequestersDisable) {
  const HostCase& c = GetParam();
  int ticks = 0;
  bool done = false;
  if (c.onExecutors)
    Executors::StartRoutine(CountFrames(&ticks, 5, &done));
  else
    requester->StartRoutine(CountFrames(&ticks, 5, &done));
  h.Step(2);
  requester->GetGameObject()->SetActive(false);
  h.Step(10);
  EXPECT_EQ(done, c.finishes);
  // Both hosts give two ticks before the disable. Executors then runs the remaining three of the
  // five frames, while the requester's own routine stays at 2.
  EXPECT_EQ(ticks, c.finishes ? 5 : 2);
}

INSTANTIATE_TEST_SUITE_P(Hosts, ExecutorsHostTest,
                         ::testing::Values(HostCase{"Executors", true, true},
                                           HostCase{"OwnObject", false, false}),
                         test::RowName());

TEST_F(ExecutorsTest, StoppingTwiceStopsOnceAndLeavesTheOthers) {
  int stopped = 0, other = 0;
  RoutineHandle h1 = Executors::StartRoutine(Forever(&stopped));
  RoutineHandle h2 = Executors::StartRoutine(Forever(&other));
  h.Step(2);
  Executors::StopRoutine(h1);
  EXPECT_EQ(Executors::Instance()->SavedRoutines(), (std::vector<RoutineHandle>{h2}));
  // The handle is no longer listed, so this second stop must leave h2 untouched.
  Executors::StopRoutine(h1);
  EXPECT_EQ(Executors::Instance()->SavedRoutines(), (std::vector<RoutineHandle>{h2}));
  h.Step(3);
  EXPECT_EQ(stopped, 2);
  // Two frames before the stop plus three after it, while the stopped routine keeps its first 2.
  EXPECT_EQ(other, 5);
}

TEST_F(ExecutorsTest, StoppingAFinishedRoutineOnlyDropsItsHandle) {
  int ticks = 0, other = 0;
  bool done = false;
  RoutineHandle finished = Executors::StartRoutine(CountFrames(&ticks, 1, &done));
  RoutineHandle running = Executors::StartRoutine(Forever(&other));
  h.Step(2);
  ASSERT_TRUE(done);
  EXPECT_EQ(Executors::Instance()->SavedRoutines().size(), 2u)
      << "an ended routine keeps its handle listed";
  Executors::StopRoutine(finished);
  EXPECT_EQ(Executors::Instance()->SavedRoutines(), (std::vector<RoutineHandle>{running}));
  h.Step();
  EXPECT_EQ(other, 3);
}

TEST_F(ExecutorsTest, HandlesThatWereNotKeptAreIgnored) {
  int direct = 0, detached = 0;
  Executors::StartRoutineDetached(Forever(&detached));
  // Started on the host, but not through StartRoutine: StopRoutine does not know it.
  RoutineHandle unkept = Executors::Instance()->eng::Behaviour::StartRoutine(Forever(&direct));
  // Neither this handle nor the empty one is in the saved list, so both stops do nothing and the
  // direct routine still reaches 2.
  Executors::StopRoutine(unkept);
  Executors::StopRoutine(RoutineHandle{});
  h.Step(2);
  EXPECT_EQ(direct, 2);
  EXPECT_EQ(detached, 2);
  EXPECT_TRUE(Executors::Instance()->SavedRoutines().empty());
}

TEST_F(ExecutorsTest, StopAllStopsEveryRoutineAndKeepsTheList) {
  int kept = 0, detached = 0;
  RoutineHandle handle = Executors::StartRoutine(Forever(&kept));
  Executors::StartRoutineDetached(Forever(&detached));
  h.Step();
  Executors::Instance()->_StopAll();
  h.Step(3);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(detached, 1);
  // Stopping everything ends the detached routine too, but the saved handle stays listed although
  // its routine no longer runs.
  EXPECT_EQ(Executors::Instance()->SavedRoutines(), (std::vector<RoutineHandle>{handle}));
}

TEST_F(ExecutorsTest, HandlesOfEndedRoutinesDoNotPileUp) {
  int ticks = 0;
  RoutineHandle running = Executors::StartRoutine(Forever(&ticks));
  for (int i = 0; i < 500; ++i) Executors::StartRoutine(Instant());
  // 501 routines were started and none was stopped by hand, so handles of ended ones must have
  // been dropped along the way.
  EXPECT_LE(Executors::Instance()->SavedRoutines().size(), 64u);
  // StopRoutine ignores handles it does not list. Had the live handle been dropped with the ended
  // ones, this stop would do nothing and ticks would reach 2.
  Executors::StopRoutine(running);
  h.Step(2);
  EXPECT_EQ(ticks, 0) << "the running one was kept and stopped";
}

TEST_F(ExecutorsTest, AnInactiveHostStartsNothing) {
  GameObject* go = GameObject::Create("Host");
  auto* host = go->AddComponent<Executors>();
  go->SetActive(false);
  int ticks = 0;
  // The returned handle tests false when the host refuses to start the routine, and nothing is
  // added to the list.
  EXPECT_FALSE(Executors::StartRoutine(Forever(&ticks)));
  EXPECT_EQ(Executors::Instance(), host) << "found by the search although inactive";
  EXPECT_TRUE(host->SavedRoutines().empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "inactive"), 1);
}

}  // namespace
