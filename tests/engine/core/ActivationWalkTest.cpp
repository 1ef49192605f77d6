// Activation and deactivation reach every child once, whatever a callback does to the tree
// while the walk is under way.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {

using eng::GameObject;

// Switches a small tree on or off while a callback on one child rearranges it, then checks from
// per-object tallies that nothing was missed or switched twice. Counter adds to a Counts entry
// held by the fixture, and Tree hands the objects to the action under test. Run builds the tree in
// the opposite state, arms A's callback, copies the tallies, switches P and compares, then steps
// one frame to check updates. Each table row runs in both directions.
struct Counts {
  int awakes = 0, enables = 0, disables = 0, updates = 0;
};

class Counter : public eng::Behaviour {
 public:
  explicit Counter(Counts* counts_) : counts(counts_) {}
  Counts* counts;
  std::function<void()> onEnable, onDisable;

  void Awake() override { ++counts->awakes; }
  void OnEnable() override {
    ++counts->enables;
    // The callback is emptied before it is called, so it acts once even if the action causes A to
    // be enabled again.
    if (onEnable) std::exchange(onEnable, nullptr)();
  }
  void OnDisable() override {
    ++counts->disables;
    if (onDisable) std::exchange(onDisable, nullptr)();
  }
  void Update() override { ++counts->updates; }
};

// P holds A, B and C; A's callback acts on the tree while P is switched. Outside is an active
// root, Hidden an inactive one holding X.
struct Tree {
  GameObject *p, *a, *b, *c, *outside, *hidden, *x;
  Counter* aCounter;
};

using Action = std::function<void(Tree&)>;

struct WalkCase {
  const char* name;
  Action action;
};

class ActivationWalkTest : public ::testing::TestWithParam<WalkCase> {
 protected:
  GameObject* Make(const char* name, GameObject* parent) {
    auto* go = GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
    // The pointer into counts stays good while more names are added, since std::map does not move
    // its elements. Names must be unique within a tree because they key all the maps.
    counters[name] = go->AddComponent<Counter>(&counts[name]);
    objects[name] = go;
    return go;
  }
  Tree Build(bool parentActive) {
    Tree t{};
    t.p = Make("P", nullptr);
    // Set before the children exist, so they are created under a parent already in its starting
    // state.
    t.p->SetActive(parentActive);
    t.a = Make("A", t.p);
    t.b = Make("B", t.p);
    t.c = Make("C", t.p);
    t.outside = Make("Outside", nullptr);
    t.hidden = Make("Hidden", nullptr);
    t.hidden->SetActive(false);
    t.x = Make("X", t.hidden);
    t.aCounter = counters["A"];
    return t;
  }
  // Each object ends enabled exactly when it ends active, having switched at most once.
  void ExpectConsistent(const std::map<std::string, Counts>& before, const char* caseName) {
    for (auto& [name, go] : objects) {
      const Counts& was = before.at(name);
      const Counts& now = counts[name];
      // The ref is tested first, so the raw pointer of a destroyed object is not followed.
      const bool active = refs[name] && go->ActiveInHierarchy();
      const bool wasEnabled = was.enables > was.disables;
      const bool isEnabled = now.enables > now.disables;
      EXPECT_EQ(isEnabled, active) << caseName << ": " << name;
      // An object that started disabled may gain one enable and no disable, so even a brief on and
      // off fails. One that started enabled may gain one disable and no enable.
      EXPECT_LE(now.enables - was.enables, wasEnabled ? 0 : 1)
          << caseName << ": " << name << " enabled twice";
      EXPECT_LE(now.disables - was.disables, wasEnabled ? 1 : 0)
          << caseName << ": " << name << " disabled twice";
      EXPECT_LE(now.awakes, 1) << caseName << ": " << name;
      if (active) {
        EXPECT_EQ(now.awakes, 1) << caseName << ": " << name << " active but never awoken";
      }
    }
  }
  void Run(bool activate) {
    const WalkCase& c = GetParam();
    // Starts in the opposite state, so that SetActive below has a real change to make.
    Tree t = Build(!activate);
    for (auto& [name, go] : objects) refs[name] = go;
    const Action action = c.action;
    if (activate)
      t.aCounter->onEnable = [action, t]() mutable { action(t); };
    else
      t.aCounter->onDisable = [action, t]() mutable { action(t); };
    // Copied after the build, so any switching done while making the tree is left out of the
    // comparison.
    const auto before = counts;
    t.p->SetActive(activate);
    // Checked before any frame is stepped: the whole walk must be finished when SetActive returns.
    ExpectConsistent(before, c.name);
    // Cleared so that the single step below must account for exactly one update on each active
    // object.
    for (auto& [name, n] : counts) n.updates = 0;
    h.Step();
    for (auto& [name, go] : objects)
      if (refs[name] && go->ActiveInHierarchy()) {
        EXPECT_EQ(counts[name].updates, 1) << c.name << ": " << name;
      }
  }

  std::map<std::string, Counts> counts;  // outlives the harness, whose shutdown still counts
  test::Harness h;
  std::map<std::string, Counter*> counters;
  std::map<std::string, GameObject*> objects;
  std::map<std::string, eng::Ref<GameObject>> refs;
};

TEST_P(ActivationWalkTest, ActivationReachesEveryChildOnce) { Run(true); }
TEST_P(ActivationWalkTest, DeactivationReachesEveryChildOnce) { Run(false); }

// The expected result follows from where an object ends up. X, moved under P, must be enabled once
// when P is being activated and stay disabled when P is being deactivated; Outside, already
// enabled, must see no switching in the first case and one disable in the second.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, ActivationWalkTest,
    ::testing::Values(
        WalkCase{"MovesItselfToTheFront", [](Tree& t) { t.a->GetTransform()->SetAsLastSibling(); }},
        WalkCase{"MovesASiblingFirst", [](Tree& t) { t.c->GetTransform()->SetAsFirstSibling(); }},
        WalkCase{"MovesASiblingUnderItself",
                 [](Tree& t) { t.b->GetTransform()->SetParent(t.a->GetTransform()); }},
        WalkCase{"MovesASiblingUnderALaterOne",
                 [](Tree& t) { t.b->GetTransform()->SetParent(t.c->GetTransform()); }},
        WalkCase{"MovesASiblingOutToTheRoot",
                 [](Tree& t) { t.b->GetTransform()->SetParent(nullptr); }},
        WalkCase{"MovesASiblingOutUnderAnInactiveRoot",
                 [](Tree& t) { t.b->GetTransform()->SetParent(t.hidden->GetTransform()); }},
        WalkCase{"MovesAnActiveRootIn",
                 [](Tree& t) { t.outside->GetTransform()->SetParent(t.p->GetTransform()); }},
        WalkCase{"MovesAnInactiveObjectIn",
                 [](Tree& t) { t.x->GetTransform()->SetParent(t.p->GetTransform()); }},
        WalkCase{"MovesAnObjectInAndToTheFront",
                 [](Tree& t) {
                   t.outside->GetTransform()->SetParent(t.p->GetTransform());
                   // Has to come after SetParent, as it places the object among the children of
                   // its current parent.
                   t.outside->GetTransform()->SetAsFirstSibling();
                 }},
        WalkCase{"DestroysASibling", [](Tree& t) { eng::Destroy(t.b); }},
        WalkCase{"DeactivatesALaterSibling", [](Tree& t) { t.c->SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
