/*
 * Pins down how TypedSignal keeps and runs its listeners: calling order, removal by equal object
 * and operation, one-shots, and changes made while a dispatch is running. A fixture gives the
 * tests two recorders and a free function that append to one shared list, so that list shows both
 * who ran and in which order. Table cases build a list and dispatch once; separate tests use
 * listeners that remove themselves, throw, dispatch again, or clear or destroy the signal. The
 * last group subscribes a component, whose destruction is first pending and then completed by the
 * harness step.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/signals/TypedSignal.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace stest {

// A plain listener that records what it heard under its name.
struct Recorder {
  // The output list is borrowed, not owned, so it must outlive the recorder.
  explicit Recorder(std::string n, std::vector<std::string>* out)
      : name(std::move(n)), calls(out) {}
  void OnA() { calls->push_back(name + ".A"); }
  void OnB() { calls->push_back(name + ".B"); }
  void OnValue(int v) const { calls->push_back(name + "=" + std::to_string(v)); }
  std::string name;
  std::vector<std::string>* calls;
};

// The amounts 1, 10 and 100 make the total readable: 101 means OnA once and the override once,
// with the base version of OnVirtual not run at all.
struct Base {
  virtual ~Base() = default;
  void OnA() { ++heard; }
  virtual void OnVirtual() { heard += 10; }
  int heard = 0;
};
struct Derived : Base {
  void OnVirtual() override { heard += 100; }
};

// Has no tie to the engine's classes, so a pointer of this type does not tell that a component
// stands behind it; that has to be found out at run time.
class IHears {
 public:
  virtual ~IHears() = default;
  virtual void Hear() = 0;
};

// A component listening through its interface and directly.
class Ear : public eng::Behaviour, public IHears {
 public:
  void Hear() override { ++heard; }
  void Listen() { ++heard; }
  int heard = 0;
};

// Free functions carry no object, so they reach the running test's list through this pointer. It
// is dereferenced unchecked and must be set before a dispatch calls them; the fixture's
// constructor does that.
std::vector<std::string>* g_freeCalls = nullptr;
void FreeListener() { g_freeCalls->push_back("free"); }
void OtherFreeListener() { g_freeCalls->push_back("other"); }

}  // namespace stest

namespace {

using ropefall::TypedSignal;
using stest::Recorder;

class TypedSignalTest : public ::testing::Test {
 protected:
  TypedSignalTest() { stest::g_freeCalls = &calls; }
  // Members are destroyed in reverse order, so signal goes before the recorders it points to, and
  // the recorders go before this list.
  std::vector<std::string> calls;
  Recorder a{"a", &calls};
  Recorder b{"b", &calls};
  TypedSignal<> signal;
  test::LogCapture log;
};

// Each case subscribes and unsubscribes, then dispatches once.
struct ListCase {
  const char* name;
  // Generic lambdas without captures convert to this type, which fixes their auto parameters.
  void (*act)(TypedSignal<>& s, Recorder& a, Recorder& b);
  std::vector<std::string> expected;
};

class TypedSignalListTest : public TypedSignalTest,
                            public ::testing::WithParamInterface<ListCase> {};

TEST_P(TypedSignalListTest, DispatchRunsTheListAsBuilt) {
  GetParam().act(signal, a, b);
  signal.Dispatch();
  EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TypedSignalListTest,
    ::testing::Values(ListCase{"InOrderAdded",
                               [](auto& s, auto& a, auto& b) {
                                 // b comes before a, so the result follows the order of adding and
                                 // not that of the names or of the fixture's members.
                                 s.AddListener(&b, &Recorder::OnA);
                                 s.AddListener(&a, &Recorder::OnA);
                                 s.AddListener(&stest::FreeListener);
                               },
                               {"b.A", "a.A", "free"}},
                      ListCase{"AddedTwiceRunsTwice",
                               [](auto& s, auto& a, auto&) {
                                 // Equal subscriptions are not merged: each adding counts and
                                 // leads to a call of its own.
                                 s.AddListener(&a, &Recorder::OnA);
                                 s.AddListener(&a, &Recorder::OnA);
                               },
                               {"a.A", "a.A"}},
                      ListCase{"OneRemoveLeavesOneOfTwo",
                               [](auto& s, auto& a, auto&) {
                                 s.AddListener(&a, &Recorder::OnA);
                                 s.AddListener(&a, &Recorder::OnA);
                                 s.RemoveListener(&a, &Recorder::OnA);
                               },
                               {"a.A"}},
                      ListCase{"RemoveTakesTheLastEqualOne",
                               [](auto& s, auto& a, auto& b) {
                                 // The list is a, b, a. Removing the last match leaves a, b;
                                 // removing the first would leave b, a.
                                 s.AddListener(&a, &Recorder::OnA);
                                 s.AddListener(&b, &Recorder::OnA);
                                 s.AddListener(&a, &Recorder::OnA);
                                 s.RemoveListener(&a, &Recorder::OnA);
                               },
                               {"a.A", "b.A"}},
                      ListCase{"SameObjectOtherOperationStays",
                               [](auto& s, auto& a, auto&) {
                                 // A match needs both parts: the object is the same here, yet only
                                 // the entry with OnB goes.
                                 s.AddListener(&a, &Recorder::OnA);
                                 s.AddListener(&a, &Recorder::OnB);
                                 s.RemoveListener(&a, &Recorder::OnB);
                               },
                               {"a.A"}},
                      ListCase{"SameOperationOtherObjectStays",
                               [](auto& s, auto& a, auto& b) {
                                 // The other half of the match: the operation is equal but the
                                 // object is not, so nothing is removed.
                                 s.AddListener(&a, &Recorder::OnA);
                                 s.RemoveListener(&b, &Recorder::OnA);
                               },
                               {"a.A"}},
                      ListCase{"FreeFunctionsByIdentity",
                               [](auto& s, auto&, auto&) {
                                 s.AddListener(&stest::FreeListener);
                                 s.AddListener(&stest::OtherFreeListener);
                                 s.RemoveListener(&stest::FreeListener);
                               },
                               {"other"}},
                      ListCase{"RemovingWhatWasNeverAddedIsIgnored",
                               [](auto& s, auto& a, auto& b) {
                                 // Covers both misses: removing from an empty list, and later
                                 // removing a free function from a list that holds only a member
                                 // listener.
                                 s.RemoveListener(&a, &Recorder::OnA);
                                 s.AddListener(&b, &Recorder::OnA);
                                 s.RemoveListener(&stest::FreeListener);
                               },
                               {"b.A"}},
                      ListCase{"OnceAfterAllPermanent",
                               [](auto& s, auto& a, auto& b) {
                                 // One-shots are added first and third, but they run behind the
                                 // permanent listeners. Within each group the order of adding
                                 // holds, giving a.A, b.A and then a.B, free.
                                 s.AddOnce(&a, &Recorder::OnB);
                                 s.AddListener(&a, &Recorder::OnA);
                                 s.AddOnce(&stest::FreeListener);
                                 s.AddListener(&b, &Recorder::OnA);
                               },
                               {"a.A", "b.A", "a.B", "free"}},
                      ListCase{"NullsAreIgnored",
                               [](auto& s, auto&, auto&) {
                                 // The casts give each null the type that selects the overload.
                                 s.AddListener(static_cast<Recorder*>(nullptr), &Recorder::OnA);
                                 s.AddListener(static_cast<TypedSignal<>::Function>(nullptr));
                                 s.AddOnce(static_cast<TypedSignal<>::Function>(nullptr));
                               },
                               {}}),
    test::RowName());

TEST_F(TypedSignalTest, AFreshlyMadeListenerRemovesTheEarlierSubscription) {
  Recorder* same = &a;
  signal.AddListener(&a, &Recorder::OnA);
  // Object and member pointer are taken anew instead of reusing the first expressions, so the
  // removal has to compare values. Owners rely on this, since they name the listener again when
  // unsubscribing.
  void (Recorder::*member)() = &Recorder::OnA;
  signal.RemoveListener(same, member);
  EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST_F(TypedSignalTest, OneShotListenersRunOnce) {
  signal.AddOnce(&a, &Recorder::OnB);
  signal.Dispatch();
  // The first call used up the one-shot, so this one finds nothing to run.
  signal.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.B"}));
  EXPECT_EQ(signal.OnceCount(), 0u);
}

TEST_F(TypedSignalTest, ADispatchWithoutListenersDoesNothing) {
  // Tried before and after Clear, so both a signal never used and a cleared one are covered.
  signal.Dispatch();
  signal.Clear();
  signal.Dispatch();
  EXPECT_TRUE(calls.empty());
}

TEST_F(TypedSignalTest, ArgumentsReachEveryListener) {
  TypedSignal<int, std::string, float> three;
  struct Sink {
    // Takes the string by value. If the signal moved it into the first call, the second listener
    // could receive it empty; "1x2" twice in a row shows that both got it whole. The 2 is 2.5f cut
    // to an int.
    void On(int i, std::string s, float f) {
      got += std::to_string(i) + s + std::to_string(static_cast<int>(f));
    }
    std::string got;
  } sink;
  three.AddListener(&sink, &Sink::On);
  three.AddListener(&sink, &Sink::On);
  three.Dispatch(1, "x", 2.5f);
  EXPECT_EQ(sink.got, "1x21x2");

  TypedSignal<int> one;
  one.AddListener(&a, &Recorder::OnValue);  // a const member function
  one.Dispatch(7);
  // Removal must also match a const member function: 8 goes unheard and only "a=7" is recorded.
  one.RemoveListener(&a, &Recorder::OnValue);
  one.Dispatch(8);
  EXPECT_EQ(calls, (std::vector<std::string>{"a=7"}));
}

TEST_F(TypedSignalTest, AListenerMayBeAnInheritedOrVirtualOperation) {
  stest::Derived d;
  // Since Base declares OnA, this expression has the type of a Base member pointer. That is why
  // the removal below can name it as Base::OnA and still match.
  signal.AddListener(&d, &stest::Derived::OnA);  // declared by the base
  // Calling through a pointer to a virtual member runs the override, so this adds 100 and not 10:
  // 1 + 100 = 101.
  signal.AddListener(&d, &stest::Base::OnVirtual);
  signal.Dispatch();
  EXPECT_EQ(d.heard, 101);
  signal.RemoveListener(&d, &stest::Base::OnA);
  // This pointer belongs to Derived, the subscribed one to Base, so nothing matches and the
  // listener stays. The next dispatch adds another 100, making 201.
  signal.RemoveListener(&d,
                        &stest::Derived::OnVirtual);  // a different operation than Base::OnVirtual
  signal.Dispatch();
  EXPECT_EQ(d.heard, 201);
  EXPECT_EQ(signal.ListenerCount(), 1u);
}

// --- changes during a dispatch --------------------------------------------------------------

struct SelfRemover {
  TypedSignal<>* signal;
  int heard = 0;
  void Hear() {
    ++heard;
    // Takes out the very entry whose call is still running, so the dispatch may not depend on that
    // entry staying in the list.
    signal->RemoveListener(this, &SelfRemover::Hear);
  }
};

TEST_F(TypedSignalTest, AListenerThatRemovesItselfStillRunsThisTimeNotNext) {
  SelfRemover self{&signal};
  // The self-remover stands in front of a, so its removal must not make the running dispatch skip
  // the listener behind it.
  signal.AddListener(&self, &SelfRemover::Hear);
  signal.AddListener(&a, &Recorder::OnA);
  signal.Dispatch();
  signal.Dispatch();
  EXPECT_EQ(self.heard, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.A", "a.A"}));
}

struct Meddler {
  TypedSignal<>* signal;
  Recorder* later;
  Recorder* added;
  // Changes both lists from inside a call: one permanent listener leaves, another joins, and a
  // one-shot is added while one-shots may be running.
  void Hear() {
    signal->RemoveListener(later, &Recorder::OnA);
    signal->AddListener(added, &Recorder::OnB);
    signal->AddOnce(added, &Recorder::OnA);
  }
};

TEST_F(TypedSignalTest, ChangesDuringADispatchTakeEffectFromTheNext) {
  Meddler meddler{&signal, &b, &a};
  // As a one-shot it runs between b.A and b.B. Neither of a's additions joins that round, and the
  // new one-shot must not be dropped along with those just used up.
  signal.AddOnce(&meddler, &Meddler::Hear);
  signal.AddListener(&b, &Recorder::OnA);
  signal.AddOnce(&b, &Recorder::OnB);
  signal.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"b.A", "b.B"}))
      << "removed b and added a still as they stood";
  calls.clear();
  // Now b.A is gone, a.B is permanent and a.A is the one-shot that waited; afterwards none is
  // left.
  signal.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.B", "a.A"}))
      << "the one-shot added meanwhile waited";
  EXPECT_EQ(signal.OnceCount(), 0u);
}

struct Thrower {
  void Hear() { throw std::runtime_error("listener failed"); }
};

TEST_F(TypedSignalTest, AnExceptionEndsTheDispatchAndKeepsTheOneShots) {
  Thrower thrower;
  // a runs, the thrower ends the round, and neither b nor the one-shot is reached. The one-shot is
  // not used up, so its count stays 1.
  signal.AddListener(&a, &Recorder::OnA);
  signal.AddListener(&thrower, &Thrower::Hear);
  signal.AddListener(&b, &Recorder::OnA);
  signal.AddOnce(&a, &Recorder::OnB);
  EXPECT_THROW(signal.Dispatch(), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.A"}));
  EXPECT_EQ(signal.OnceCount(), 1u);

  // With the thrower gone the same signal runs in full, which shows that the broken-off dispatch
  // left nothing behind that blocks a later one.
  signal.RemoveListener(&thrower, &Thrower::Hear);
  calls.clear();
  signal.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.A", "b.A", "a.B"}));
}

struct Nested {
  TypedSignal<int>* signal;
  std::vector<int> heard;
  void Hear(int depth) {
    heard.push_back(depth);
    // The bound ends the recursion: starting from 0, the calls nest through 1 and 2, and each
    // depth is recorded before the next one starts.
    if (depth < 2) signal->Dispatch(depth + 1);
  }
};

TEST_F(TypedSignalTest, AListenerMayDispatchTheSameSignal) {
  TypedSignal<int> s;
  Nested n{&s, {}};
  s.AddListener(&n, &Nested::Hear);
  s.Dispatch(0);
  EXPECT_EQ(n.heard, (std::vector<int>{0, 1, 2}));
}

struct Destroyer {
  // Points at the test's owning pointer, because a listener can destroy the signal only through
  // its owner.
  std::unique_ptr<TypedSignal<>>* owner;
  int heard = 0;
  void Hear() {
    ++heard;
    // The signal is gone when this returns, although its Dispatch is still on the stack; from then
    // on that call may not touch the signal's members.
    owner->reset();
  }
  void Clear() {
    ++heard;
    (*owner)->Clear();
  }
};

TEST_F(TypedSignalTest, ASignalDestroyedByItsListenerStopsSafely) {
  auto owned = std::make_unique<TypedSignal<>>();
  Destroyer destroyer{&owned};
  owned->AddListener(&destroyer, &Destroyer::Hear);
  // Both later listeners must stay unheard: after its destruction the signal runs neither the rest
  // of the permanent list nor the one-shots.
  owned->AddListener(&a, &Recorder::OnA);
  owned->AddOnce(&b, &Recorder::OnA);
  owned->Dispatch();
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(destroyer.heard, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(TypedSignalTest, ASignalClearedByItsListenerFinishesThisDispatch) {
  auto owned = std::make_unique<TypedSignal<>>();
  Destroyer clearer{&owned};
  // Clearing counts as a change like any other: a and the one-shot b still finish this round, and
  // the next one finds both lists empty.
  owned->AddListener(&clearer, &Destroyer::Clear);
  owned->AddListener(&a, &Recorder::OnA);
  owned->AddOnce(&b, &Recorder::OnA);
  owned->Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.A", "b.A"}));
  owned->Dispatch();
  EXPECT_EQ(clearer.heard, 1);
  EXPECT_EQ(owned->ListenerCount() + owned->OnceCount(), 0u);
}

// --- engine objects ---------------------------------------------------------------------------

class TypedSignalObjectTest : public TypedSignalTest {
 protected:
  // Declared first because initialisers run in declaration order, so the harness exists before the
  // object is created. Both pointers below become invalid once a destroyed object has been freed
  // by a step.
  test::Harness h;
  eng::GameObject* go = eng::GameObject::Create("Ear");
  stest::Ear* ear = go->AddComponent<stest::Ear>();
};

TEST_F(TypedSignalObjectTest, ADestroyedListenerIsSkippedLoggedOnceAndDropped) {
  // Three subscriptions of one component, two permanent and one one-shot, must together yield a
  // single warning.
  signal.AddListener(ear, &stest::Ear::Listen);
  signal.AddListener(ear, &stest::Ear::Hear);
  signal.AddOnce(ear, &stest::Ear::Listen);
  signal.AddListener(&a, &Recorder::OnA);

  eng::Destroy(go);
  signal.Dispatch();  // destruction pending: skipped quietly
  EXPECT_EQ(calls, (std::vector<std::string>{"a.A"}));
  EXPECT_TRUE(log.Lines().empty());

  h.Step();  // freed, without having removed itself
  // This dispatch reports the freed listener and drops its entries, so the following one has
  // nothing left to report. Recorder a is heard once in each of the three.
  signal.Dispatch();
  signal.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.A", "a.A", "a.A"}));
  EXPECT_EQ(
      log.Count(eng::LogLevel::Warning, "a listener of Ear was destroyed without removing itself"),
      1);
  EXPECT_EQ(signal.ListenerCount(), 1u);
  EXPECT_EQ(signal.OnceCount(), 0u);
}

TEST_F(TypedSignalObjectTest, AComponentHeardThroughAnInterfaceIsStillChecked) {
  stest::IHears* asInterface = ear;
  signal.AddListener(asInterface, &stest::IHears::Hear);
  signal.Dispatch();
  EXPECT_EQ(ear->heard, 1);
  // From the step on ear is freed, so the checks after it read only the log and the signal.
  eng::Destroy(go);
  h.Step();
  signal.Dispatch();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "was destroyed without removing itself"), 1);
  EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST_F(TypedSignalObjectTest, InactiveAndDisabledListenersKeepHearing) {
  signal.AddListener(ear, &stest::Ear::Listen);
  // Neither disabling nor deactivating unsubscribes by itself. A component that should fall silent
  // has to remove itself, as one does in an OnDisable; Ear has none, so it hears both dispatches.
  ear->SetEnabled(false);
  signal.Dispatch();
  go->SetActive(false);
  signal.Dispatch();
  EXPECT_EQ(ear->heard, 2);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
