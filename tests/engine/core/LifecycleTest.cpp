/*
 * Checks the order and number of lifecycle callbacks, the frame's phases, fixed steps, deferred
 * destruction and time scaling. Recorder components append to one journal owned by the fixture,
 * and a test changes objects or steps the harness, then compares the drained journal with an exact
 * list. Draining also clears, so a comparison covers just what happened since the last one. Timing
 * tests set the frame length first and often run one frame before measuring, because Start falls
 * in a component's first frame.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using eng::GameObject;

// Writes "name:Event" into a shared journal for every lifecycle callback.
class Recorder : public eng::Behaviour {
 public:
  Recorder(std::vector<std::string>* journal_, std::string label_)
      : journal(journal_), label(std::move(label_)) {}
  std::vector<std::string>* journal = nullptr;
  std::string label;
  // Optional reactions, run after the event is logged, so whatever they trigger appears in the
  // journal behind the entry that caused it.
  std::function<void()> onEnable, onUpdate, onStart;

  void Awake() override { Log("Awake"); }
  void OnEnable() override {
    Log("OnEnable");
    if (onEnable) onEnable();
  }
  void Start() override {
    Log("Start");
    if (onStart) onStart();
  }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Log("Quit"); }

 private:
  void Log(const char* what) {
    if (journal) journal->push_back(label + ":" + what);
  }
};

// Holds the shared journal and the harness. Tests that need neither the journal nor its helpers
// build a Harness of their own.
class LifecycleTest : public ::testing::Test {
 protected:
  Recorder* Add(GameObject* go, const std::string& label) {
    return go->AddComponent<Recorder>(&journal, label);
  }
  // The journal without per-frame noise, then cleared.
  std::vector<std::string> Take(bool keepFrameCalls = false) {
    std::vector<std::string> out;
    for (auto& e : journal) {
      // Matches on the suffix because entries are label, colon, event. The colon keeps
      // "FixedUpdate" and "LateUpdate" from matching ":Update", so each needs its own test.
      bool frameCall =
          e.ends_with(":Update") || e.ends_with(":LateUpdate") || e.ends_with(":FixedUpdate");
      if (keepFrameCalls || !frameCall) out.push_back(e);
    }
    journal.clear();
    return out;
  }
  std::vector<std::string> journal;  // outlives the harness, whose shutdown still records
  test::Harness h;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentOnAnActiveObject) {
  auto* go = GameObject::Create("A");
  Add(go, "a");
  EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  Add(go, "a");
  EXPECT_TRUE(Take().empty());
  h.Step();
  // Take(true) keeps the frame calls, so an empty result also rules out updates on the inactive
  // object.
  EXPECT_TRUE(Take(true).empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
  go->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"a:OnDisable"}));
  go->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"a:OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, ChildUnderDisabledParentWakesWithTheParent) {
  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  auto* child = GameObject::Create("C", parent->GetTransform());
  Add(parent, "p");
  Add(child, "c");
  child->SetActive(true);
  EXPECT_TRUE(Take().empty()) << "a child of an inactive parent is not active in the hierarchy";
  parent->SetActive(true);
  // Activation goes parent first, and an object finishes both Awake and OnEnable before its child
  // begins.
  EXPECT_EQ(Take(), (Journal{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"p:OnDisable", "c:OnDisable"}));
}

TEST_F(LifecycleTest, ChildActivatedInsideAnotherOnEnableIsEnabledOnce) {
  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  auto* first = GameObject::Create("First", parent->GetTransform());
  auto* second = GameObject::Create("Second", parent->GetTransform());
  second->SetActive(false);
  // Second is switched on while the parent's activation is still working through its children.
  // When that walk gets to Second it must see it as already enabled, or its OnEnable would be
  // logged twice.
  Add(first, "first")->onEnable = [second] { second->SetActive(true); };
  Add(second, "second");
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabled) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  auto* r = Add(go, "a");
  // Awake follows the object's activity, while OnEnable, Start and Update also need the component
  // to be enabled.
  r->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"a:Awake"}));
  h.Step();
  EXPECT_TRUE(Take(true).empty()) << "no Start or Update while disabled";
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"a:OnEnable"}));
  h.Step();
  EXPECT_EQ(Take(true), (Journal{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
  auto* go = GameObject::Create("A");
  Add(go, "a");
  Take();
  h.Step();
  EXPECT_EQ(Take(), (Journal{"a:Start"}));
  h.Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  auto* go = GameObject::Create("A");
  Recorder* late = nullptr;
  Add(go, "a")->onUpdate = [&] {
    // The check on late limits this to one spawn, so the second frame shows B's first Start and
    // Update without another newcomer.
    if (!late) late = Add(GameObject::Create("B"), "b");
  };
  h.Step();
  auto first = Take(true);
  EXPECT_EQ(std::count(first.begin(), first.end(), "b:Update"), 0);
  EXPECT_EQ(std::count(first.begin(), first.end(), "b:Start"), 0);
  h.Step();
  auto second = Take(true);
  auto start = std::find(second.begin(), second.end(), "b:Start");
  auto update = std::find(second.begin(), second.end(), "b:Update");
  ASSERT_NE(start, second.end());
  EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, FrameOrderIsFixedThenUpdateThenLate) {
  // 0.02 seconds is exactly one fixed step, so FixedUpdate shows up once per frame. The first
  // frame is thrown away because it contains Start.
  h.SetDt(0.02f);
  auto* go = GameObject::Create("A");
  Add(go, "a");
  h.Step();
  Take(true);
  h.Step();
  EXPECT_EQ(Take(true), (Journal{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

// One frame length and frame count, with the number of fixed steps they must produce.
struct FixedCase {
  const char* name;
  float dt;
  int frames;
  int expectedFixedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, AccumulatorRunsWholeStepsOfScaledTime) {
  const auto& c = GetParam();
  test::Harness h;
  h.SetDt(c.dt);
  int steps = 0;
  struct Counter : eng::Behaviour {
    int* steps = nullptr;
    void FixedUpdate() override { ++*steps; }
  };
  auto* counter = GameObject::Create("F")->AddComponent<Counter>();
  // Must be set before the first Step, since FixedUpdate writes through the pointer without a null
  // check.
  counter->steps = &steps;
  h.Step();  // Start runs after this frame's fixed steps
  steps = 0;
  h.Step(c.frames);
  EXPECT_EQ(steps, c.expectedFixedSteps);
}

// The step is 0.02 s, and time left over carries into the next frame. Ten frames of 0.01 s make
// 0.1 s, or 5 steps; four of 0.05 s make 0.2 s, or 10 steps. A 0.5 s frame would need 25 steps but
// is cut to 8, which keeps one long frame from snowballing.
INSTANTIATE_TEST_SUITE_P(Steps, FixedStepTest,
                         ::testing::Values(FixedCase{"OneStepAFrame", 0.02f, 10, 10},
                                           FixedCase{"HalfAStepAFrame", 0.01f, 10, 5},
                                           FixedCase{"SixtyFramesASecond", 1.0f / 60.0f, 60, 50},
                                           FixedCase{"TwoAndAHalfStepsAFrame", 0.05f, 4, 10},
                                           FixedCase{"CappedAtEightAFrame", 0.5f, 1, 8}),
                         test::RowName());

TEST(FixedStep, TimeScaleZeroRunsNoFixedStep) {
  test::Harness h;
  int steps = 0;
  struct Counter : eng::Behaviour {
    int* steps = nullptr;
    void FixedUpdate() override { ++*steps; }
  };
  GameObject::Create("F")->AddComponent<Counter>()->steps = &steps;
  h.Step();
  steps = 0;
  // Scale zero stops scaled time, so the accumulator gains nothing, while unscaled time still
  // advances by the full frame.
  eng::Time::SetTimeScale(0);
  h.Step(30);
  EXPECT_EQ(steps, 0);
  EXPECT_FLOAT_EQ(eng::Time::DeltaTime(), 0);
  EXPECT_FLOAT_EQ(eng::Time::UnscaledDeltaTime(), h.Dt());
}

TEST_F(LifecycleTest, DestroyIsDeferredButTheObjectIsMissingAtOnce) {
  auto* go = GameObject::Create("A");
  auto* child = GameObject::Create("Child", go->GetTransform());
  auto* r = Add(go, "a");
  Add(child, "c");
  eng::Ref<GameObject> ref(go);
  eng::Ref<GameObject> childRef(child);
  eng::Ref<Recorder> compRef(r);
  h.Step();
  Take();
  // Marks the whole subtree at once: references to the object, its child and its component turn
  // false here, although the callbacks wait for the end of the frame.
  eng::Destroy(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(eng::FindGameObject("A"), nullptr);
  EXPECT_TRUE(Take().empty()) << "callbacks wait for the end of the frame";
  h.Step();
  // OnDisable runs from parent to child but OnDestroy from child to parent, so a parent is still
  // there while its children are torn down. No Update appears, although a frame was run.
  EXPECT_EQ(Take(true), (Journal{"a:OnDisable", "c:OnDisable", "c:OnDestroy", "a:OnDestroy"}));
  EXPECT_EQ(h.GetScene()->RootCount(), 0);
}

TEST_F(LifecycleTest, ObjectDestroyedEarlierInTheFrameGetsNoUpdate) {
  auto* victim = GameObject::Create("Victim");
  auto* killer = GameObject::Create("Killer");
  // The test needs k to update before v, so k's Recorder is added first even though Victim is the
  // older object. Swapping the two Add calls could let v update before it is destroyed.
  Add(killer, "k")->onUpdate = [victim] { eng::Destroy(victim); };
  Add(victim, "v");
  h.Step();
  auto frame = Take(true);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "v:Update"), 0);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "v:OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
  auto* go = GameObject::Create("A");
  auto* r = Add(go, "a");
  eng::Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  h.Step();
  EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(go->ComponentCount(), 1) << "only the Transform is left";
}

TEST_F(LifecycleTest, DestroyingTwiceOrNullIsHarmless) {
  auto* go = GameObject::Create("A");
  Add(go, "a");
  eng::Destroy(go);
  // The object is still in memory, as destruction waits for Step, so the second call just finds it
  // marked already. A single OnDestroy in the journal proves it was not queued twice.
  eng::Destroy(go);
  eng::Destroy(nullptr);
  h.Step();
  EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachActiveBehaviours) {
  auto* active = GameObject::Create("A");
  auto* inactive = GameObject::Create("B");
  Add(active, "a");
  Add(inactive, "b");
  inactive->SetActive(false);
  Take();
  h.GetEngine().SetPaused(true);
  // Setting the same state again is not a change and sends nothing; the second Quit is ignored
  // likewise. The inactive b gets none of the three events.
  h.GetEngine().SetPaused(true);
  h.GetEngine().SetPaused(false);
  h.GetEngine().Quit();
  h.GetEngine().Quit();
  EXPECT_EQ(Take(), (Journal{"a:Pause", "a:Resume", "a:Quit"}));
  EXPECT_TRUE(h.GetEngine().QuitRequested());
}

// Five frames of 0.1 s: two at scale 1 give 0.2, two at 0.5 give 0.1, and the last adds nothing
// because -3 is clamped to 0. Scaled time is therefore 0.3 and unscaled time 0.5.
TEST(TimeTest, ScaledAndUnscaledTime) {
  test::Harness h;
  h.SetDt(0.1f);
  h.Step(2);
  eng::Time::SetTimeScale(0.5f);
  h.Step(2);
  eng::Time::SetTimeScale(-3);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0);
  h.Step();
  EXPECT_NEAR(eng::Time::TimeSinceStart(), 0.3, 1e-6);
  EXPECT_NEAR(eng::Time::UnscaledTime(), 0.5, 1e-6);
  EXPECT_NEAR(eng::Time::RealtimeSinceStartup(), 0.5, 1e-6)
      << "the fake monotonic clock moves with the frames";
  EXPECT_EQ(eng::Time::FrameCount(), 5);
}

}  // namespace

namespace {

TEST(EngineHookTest, HooksRunAtTheirPointsOfTheFrame) {
  test::Harness h;
  h.SetDt(0.02f);
  std::vector<std::string> order;
  struct U : eng::Behaviour {
    std::vector<std::string>* order = nullptr;
    void FixedUpdate() override { order->push_back("FixedUpdate"); }
    void Update() override { order->push_back("Update"); }
    void LateUpdate() override { order->push_back("LateUpdate"); }
  };
  auto* u = eng::GameObject::Create("U")->AddComponent<U>();
  u->order = &order;
  // Listed out of frame order on purpose, so the expected sequence can only come from the phases
  // and not from the order of registration.
  const std::pair<eng::FramePhase, const char*> phases[] = {
      {eng::FramePhase::EndOfFrame, "EndOfFrame"},
      {eng::FramePhase::Input, "Input"},
      {eng::FramePhase::Animation, "Animation"},
      {eng::FramePhase::PhysicsStep, "PhysicsStep"},
      {eng::FramePhase::BeforeRender, "BeforeRender"},
      {eng::FramePhase::AfterUpdate, "AfterUpdate"}};
  for (auto [phase, name] : phases)
    h.GetEngine().AddHook(phase, [&order, name = std::string(name)] { order.push_back(name); });
  h.Step();  // Start runs this frame, after the fixed step
  order.clear();
  h.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"Input", "FixedUpdate", "PhysicsStep", "Update",
                                             "AfterUpdate", "Animation", "LateUpdate",
                                             "BeforeRender", "EndOfFrame"}));
}

// The hook is removed from inside its own call, so the engine must cope with its hook list
// changing while it runs through it. Three frames with one run show the removal took effect.
TEST(EngineHookTest, AHookMayRemoveItselfWhileRunning) {
  test::Harness h;
  int runs = 0;
  // Declared before AddHook because the lambda captures it by reference; the real id is stored
  // before the first Step can run the hook.
  eng::Engine::HookId id = 0;
  id = h.GetEngine().AddHook(eng::FramePhase::AfterUpdate, [&] {
    ++runs;
    h.GetEngine().RemoveHook(id);
  });
  h.Step(3);
  EXPECT_EQ(runs, 1);
}

}  // namespace
