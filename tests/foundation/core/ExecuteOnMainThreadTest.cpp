/*
 * Checks the main-thread callback queue. Callbacks enter it from a worker thread, from the test
 * body, from another callback or from a routine, and h.Step() plays the frames in which an active
 * component drains it. Callbacks that run write to a shared list, so its content and order show
 * what ran and when.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "foundation/core/ExecuteOnMainThread.h"
#include "tests/foundation/core/CoreTestTypes.h"
#include "tests/support/Harness.h"

namespace {

using eng::GameObject;
using ropefall::ExecuteOnMainThread;

ropefall::MainThreadQueue& Queue() { return ExecuteOnMainThread::RunOnMainThread(); }

class ExecuteOnMainThreadTest : public ftest::CoreTest {
 protected:
  GameObject* go = GameObject::Create("MainThread");
  ExecuteOnMainThread* drain = go->AddComponent<ExecuteOnMainThread>();
  std::vector<int> ran;
};

TEST_F(ExecuteOnMainThreadTest, CallbacksFromAWorkerRunInOrderOnTheMainThreadNextFrame) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> threads;
  std::thread worker([&] {
    for (int i = 0; i < 10; ++i)
      Queue().Enqueue([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  // Joining first means all ten callbacks are queued and the worker is done with shared data
  // before the checks read it.
  worker.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(Queue().Count(), 10u);

  h.Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (std::thread::id id : threads) EXPECT_EQ(id, mainThread);
  EXPECT_TRUE(Queue().IsEmpty());
}

TEST_F(ExecuteOnMainThreadTest, CallbacksQueuedDuringTheDrainRunInTheSameFrame) {
  Queue().Enqueue([&] {
    ran.push_back(1);
    // Queued while 1 runs, so it lands behind the null entry and 2, yet the same drain still
    // reaches it.
    Queue().Enqueue([&] { ran.push_back(3); });
  });
  Queue().Enqueue(nullptr);  // skipped
  Queue().Enqueue([&] { ran.push_back(2); });
  h.Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(ExecuteOnMainThreadTest, AThrowingCallbackEndsTheFramesDrainAndTheRestWait) {
  Queue().Enqueue([&] { ran.push_back(1); });
  Queue().Enqueue([] { throw std::runtime_error("bad callback"); });
  Queue().Enqueue([&] { ran.push_back(2); });
  Queue().Enqueue([&] { ran.push_back(3); });

  EXPECT_NO_THROW(h.Step());
  EXPECT_EQ(ran, (std::vector<int>{1}));
  // Of the four entries, 1 has run and the throwing one is already taken off, so two remain for
  // the next frame.
  EXPECT_EQ(Queue().Count(), 2u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "bad callback"), 1);

  h.Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(ExecuteOnMainThreadTest, DrainsOnlyWhileAComponentIsActive) {
  go->SetActive(false);
  Queue().Enqueue([&] { ran.push_back(1); });
  h.Step(3);
  EXPECT_TRUE(ran.empty());
  go->SetActive(true);
  h.Step();
  EXPECT_EQ(ran, (std::vector<int>{1}));

  eng::Destroy(go);
  h.Step();
  Queue().Enqueue([&] { ran.push_back(2); });
  h.Step(2);
  EXPECT_EQ(ran, (std::vector<int>{1}));
}

eng::Routine EnqueueNextFrame(std::vector<int>* ran) {
  co_await eng::NextFrame();
  ran->push_back(1);
  // A drain that came before the routines would leave 2 for the next frame and the list at {1}.
  Queue().Enqueue([ran] { ran->push_back(2); });
}

TEST_F(ExecuteOnMainThreadTest, TheDrainComesAfterTheRoutinesOfTheFrame) {
  drain->StartRoutine(EnqueueNextFrame(&ran));
  h.Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(ExecuteOnMainThreadTest, TheResetDropsWhatIsQueued) {
  Queue().Enqueue([&] { ran.push_back(1); });
  ropefall::StaticRegistry::ResetAll();
  h.Step();
  EXPECT_TRUE(ran.empty());
}

}  // namespace
