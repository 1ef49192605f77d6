// Ending tweens: kill, complete, kill by target or id, delayed calls, destroyed targets and
// callbacks that change the tweens around them.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/RowNames.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tween;
using eng::Tweens;
using tweentest::CallLog;
using tweentest::TweenFixture;
using tweentest::Value;

// --- kill and complete: which callbacks run and where the value ends ------------------------

struct EndCase {
  const char* name;
  // A count of -1 loops without end, so only the action can finish those cases.
  int loops;
  LoopType type;
  // Must be a multiple of 0.25, because the test divides by the frame length and casts the result
  // to int. 0 means the action meets a tween that has never been updated.
  float playFor;  // seconds played before the action (0.25 s frames)
  // Receives the live handle. The natural end case ignores it and steps the engine once more
  // instead, so the same checks cover a tween that simply runs out.
  std::function<void(Tween&)> action;
  float finalValue;
  // The names joined by single spaces, as CallLog::Joined builds them, so their order is checked
  // as well as their presence.
  const char* calls;  // after the action
};

// The engine is a fixture member, so every case starts with a new one and no tweens left over from
// another case.
class EndTest : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTest, CallbacksAndFinalValue) {
  const EndCase& c = GetParam();
  Value x;
  CallLog log;
  Tween t = x.To(10, 1)
                .SetLoops(c.loops, c.type)
                .OnComplete(log.Note("complete"))
                .OnKill(log.Note("kill"))
                .OnStepComplete(log.Note("step"));
  // 0.25 is exact in binary, so the cast loses nothing: 1.5 / 0.25 gives 6 frames, and 0 gives
  // none.
  Step(0.25f, static_cast<int>(c.playFor / 0.25f));
  // The 1.5 s yoyo case has already logged a "step" at the end of its first cycle. Clearing here
  // leaves just the callbacks the action causes.
  log.calls.clear();
  c.action(t);
  EXPECT_FLOAT_EQ(x.v, c.finalValue) << c.name;
  EXPECT_EQ(log.Joined(), c.calls) << c.name;
  EXPECT_FALSE(t.IsActive()) << c.name;
  // Nothing more happens afterwards, whatever is called on the handle.
  const int writes = x.writes;
  // The tween has ended, so these two must neither write the value nor run the callbacks a second
  // time.
  t.Kill(true);
  t.Complete();
  // Setters on an ended handle must be ignored too. If this callback were stored and run, "late"
  // would show up in the log.
  t.SetEase(Ease::InQuad).SetLoops(3).OnComplete(log.Note("late"));
  // Eight frames make 2 s, longer than a full cycle, so a tween that was still running would have
  // written the value by now.
  Step(0.25f, 8);
  EXPECT_EQ(x.writes, writes) << c.name;
  EXPECT_EQ(log.Joined(), c.calls) << c.name;
}

// The value runs linearly from 0 to 10 in 1 s, so at 0.5 s a plain Kill leaves it at 5. Completing
// jumps to where the last loop ends: 10 for Restart, 0 for a yoyo of two loops. An endless tween
// has no last loop, so it ends the current cycle; at 1.5 s a yoyo is on its way back, hence 0.
// Completing by hand logs no "step", while running out does.
INSTANTIATE_TEST_SUITE_P(
    Actions, EndTest,
    ::testing::Values(
        EndCase{"Kill", 1, LoopType::Restart, 0.5f, [](Tween& t) { t.Kill(); }, 5, "kill"},
        EndCase{"KillCompleting", 1, LoopType::Restart, 0.5f, [](Tween& t) { t.Kill(true); }, 10,
                "complete kill"},
        EndCase{"Complete", 1, LoopType::Restart, 0.5f, [](Tween& t) { t.Complete(); }, 10,
                "complete kill"},
        EndCase{"CompleteSkipsTheRemainingLoops", 3, LoopType::Restart, 0.5f,
                [](Tween& t) { t.Complete(); }, 10, "complete kill"},
        EndCase{"CompleteYoyoEndsAtTheStart", 2, LoopType::Yoyo, 0.5f,
                [](Tween& t) { t.Complete(); }, 0, "complete kill"},
        EndCase{"CompleteForeverEndsThisCycle", -1, LoopType::Restart, 0.5f,
                [](Tween& t) { t.Complete(); }, 10, "complete kill"},
        EndCase{"CompleteForeverYoyoOnTheWayBack", -1, LoopType::Yoyo, 1.5f,
                [](Tween& t) { t.Complete(); }, 0, "complete kill"},
        EndCase{"CompleteBeforeTheFirstUpdate", 1, LoopType::Restart, 0,
                [](Tween& t) { t.Complete(); }, 10, "complete kill"},
        EndCase{"NaturalEnd", 1, LoopType::Restart, 0.75f,
                [](Tween&) { eng::Engine::Get().Step(0.25f); }, 10, "step complete kill"}),
    test::RowName());

// The value is 2 at creation and 4 when completed. Completing inside the delay has to start the
// tween first, which reads 4 as the start value, so the end is 4 + 3 = 7 and not 2 + 3 = 5.
TEST_F(TweenFixture, CompleteDuringTheDelayStartsItFirst) {
  Value x{2};
  CallLog log;
  Tween t = x.To(3, 1)
                .SetRelative()
                .SetDelay(5)
                .OnStart(log.Note("start"))
                .OnComplete(log.Note("complete"));
  // Uses 0.25 s of the 5 s delay, so the tween is still waiting when it is completed.
  Step();
  x.v = 4;
  t.Complete();
  EXPECT_FLOAT_EQ(x.v, 7) << "relative to the value when it was completed";
  EXPECT_EQ(log.Joined(), "start complete");
}

TEST_F(TweenFixture, DefaultAndOldHandlesAreHarmless) {
  Tween none;
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  none.Kill(true);
  none.Complete();
  // Setters return a handle even when there is no tween behind it, so a chain on a null handle
  // runs through without effect.
  none.SetDelay(1).OnComplete([] {});
  EXPECT_FLOAT_EQ(none.Duration(), 0);

  // An old handle never reaches the newer tween that reuses its slot.
  Value a, b;
  // As long as one frame, so the next Step ends it and gives up its slot before the second tween
  // is created.
  Tween old = a.To(1, 0.25f);
  Step();
  EXPECT_FALSE(old.IsActive());
  Tween fresh = b.To(1, 1);
  old.Kill();
  // Were this to reach the newer tween, that one would loop forever and the check after four more
  // frames would find it still active.
  old.SetLoops(-1);
  EXPECT_TRUE(fresh.IsActive());
  Step(0.25f, 4);
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_FLOAT_EQ(b.v, 1);
}

// --- by target, by id -----------------------------------------------------------------------

TEST_F(TweenFixture, KillTargetStopsOnlyThatTargetsTweens) {
  // Two objects with the same kind of tween show that the target picks what is killed, not the
  // kind of tween.
  eng::GameObject* a = eng::GameObject::Create("a");
  eng::GameObject* b = eng::GameObject::Create("b");
  CallLog log;
  Tweens::LocalMoveX(a->GetTransform(), 10, 1).OnKill(log.Note("a move"));
  Tweens::Scale(a->GetTransform(), 2.f, 1).OnKill(log.Note("a scale"));
  Tween onB = Tweens::LocalMoveX(b->GetTransform(), 10, 1).SetEase(Ease::Linear);
  Step();
  EXPECT_TRUE(Tweens::IsTweening(a->GetTransform()));
  EXPECT_FALSE(Tweens::IsTweening(a)) << "the transform is the target, not its object";
  // The result is the number of tweens killed. Their kill callbacks have run by the time the call
  // returns, in the order the tweens were created.
  EXPECT_EQ(Tweens::KillTarget(a->GetTransform()), 2);
  EXPECT_EQ(log.Joined(), "a move a scale");
  EXPECT_FALSE(Tweens::IsTweening(a->GetTransform()));
  EXPECT_TRUE(onB.IsActive());
  // This tween uses the default ease, so the test remembers the position reached instead of
  // working out a number for it.
  const float ax = a->GetTransform()->LocalPosition().x;
  Step();
  EXPECT_FLOAT_EQ(a->GetTransform()->LocalPosition().x, ax);
  // Two frames of 0.25 s on a linear 0 to 10 tween give 5, so the other object's tween lost no
  // time.
  EXPECT_FLOAT_EQ(b->GetTransform()->LocalPosition().x, 5);
}

TEST_F(TweenFixture, KillTargetCompletingJumpsToTheEnds) {
  eng::GameObject* a = eng::GameObject::Create("a");
  Value x;
  CallLog log;
  Tweens::LocalMoveX(a->GetTransform(), 10, 1).OnComplete(log.Note("move"));
  Tweens::Scale(a->GetTransform(), 2.f, 1).OnComplete(log.Note("scale"));
  // Bound to the object itself, not to its transform. That is why the two kills below count 2 and
  // 1 instead of one of them finding all three.
  x.To(5, 1).SetTarget(a).OnComplete(log.Note("value"));
  Step();
  // Passing true completes the tweens before they are killed, so their values jump to the ends and
  // their complete callbacks run.
  EXPECT_EQ(Tweens::KillTarget(a->GetTransform(), true), 2);
  EXPECT_EQ(Tweens::KillTarget(a, true), 1);
  EXPECT_FLOAT_EQ(a->GetTransform()->LocalPosition().x, 10);
  EXPECT_FLOAT_EQ(a->GetTransform()->LocalScale().x, 2);
  EXPECT_FLOAT_EQ(x.v, 5);
  EXPECT_EQ(log.Joined(), "move scale value");
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Number ids and text ids are told apart, and one id may be shared by several tweens, which are
// then killed together.
TEST_F(TweenFixture, KillById) {
  Value a, b, c, d;
  a.To(1, 1).SetId(7);
  b.To(1, 1).SetId(7);
  c.To(1, 1).SetId("hud");
  Tween other = d.To(1, 1).SetId(8);
  Step();
  EXPECT_EQ(Tweens::KillId(7), 2);
  // Killed with completion after a single frame, so the value jumps from 0.25 to its end, 1.
  EXPECT_EQ(Tweens::KillId("hud", true), 1);
  EXPECT_FLOAT_EQ(c.v, 1);
  EXPECT_EQ(Tweens::KillId("7"), 0) << "a number id is not a text id";
  EXPECT_EQ(Tweens::KillId(99), 0);
  EXPECT_TRUE(other.IsActive());
  // Three of the four tweens are gone; the one with id 8 is left for KillAll to count.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_EQ(Tweens::KillAll(), 1);
}

// --- delayed calls --------------------------------------------------------------------------

TEST_F(TweenFixture, DelayedCallFiresOnceAfterItsDelay) {
  int calls = 0;
  // The delay is two frames long: 0.25 s is too early, and the call fires when the second frame
  // brings the sum to 0.5 s.
  Tween t = Tweens::DelayedCall(0.5f, [&] { ++calls; });
  Step();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(t.IsPlaying());
  Step();
  EXPECT_EQ(calls, 1);
  // Another full second shows that the call does not repeat.
  Step(0.25f, 4);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, DelayedCallsAtTimeScaleZero) {
  int scaled = 0, unscaled = 0;
  Tweens::DelayedCall(0.5f, [&] { ++scaled; });
  // The last argument puts this call on the unscaled clock, which keeps running while the time
  // scale is 0.
  Tweens::DelayedCall(
      0.5f, [&] { ++unscaled; }, true);
  eng::Time::SetTimeScale(0);
  Step(0.25f, 4);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  eng::Time::SetTimeScale(1);
  // The first call still needs its whole 0.5 s, two frames, because the second spent at time scale
  // 0 did not count for it.
  Step(0.25f, 2);
  EXPECT_EQ(scaled, 1);
}

TEST_F(TweenFixture, DelayedCallKilledByHandleOrIdOrCompletedNow) {
  CallLog log;
  Tween byHandle = Tweens::DelayedCall(0.5f, log.Note("handle"));
  Tweens::DelayedCall(0.5f, log.Note("id")).SetId("later");
  // The 10 s delay is far longer than the test, so "now" can only come from completing the call by
  // hand.
  Tween now = Tweens::DelayedCall(10, log.Note("now")).OnKill(log.Note("now killed"));
  Step();
  byHandle.Kill();
  EXPECT_EQ(Tweens::KillId("later"), 1);
  // Completing a delayed call runs it at once, inside Kill, and the kill callback follows.
  now.Kill(true);
  EXPECT_EQ(log.Joined(), "now now killed");
  // Runs past the 0.5 s at which the two killed calls would have fired.
  Step(0.25f, 4);
  EXPECT_EQ(log.Joined(), "now now killed");
}

TEST_F(TweenFixture, DelayedCallOfZeroFiresAtTheFirstUpdateNotInside) {
  int calls = 0;
  Tweens::DelayedCall(0, [&] { ++calls; });
  // Still 0 here: even without a delay the call waits for an update, so the caller can finish its
  // own setup first.
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, DelayedCallBoundToAnObjectThatIsDestroyedNeverFires) {
  eng::GameObject* go = eng::GameObject::Create("popup");
  CallLog log;
  // SetTarget ties the call to the object's life. Once the object is destroyed, the call is
  // dropped together with its kill and complete callbacks.
  Tweens::DelayedCall(0.5f, log.Note("call"))
      .SetTarget(go)
      .OnKill(log.Note("kill"))
      .OnComplete(log.Note("complete"));
  Step();
  // Destroyed after 0.25 s, before the call is due at 0.5 s; the frames that follow go well past
  // that time.
  eng::Destroy(go);
  Step(0.25f, 4);
  EXPECT_TRUE(log.calls.empty()) << log.Joined();
}

// --- destroyed targets ----------------------------------------------------------------------

// A component whose field a tween writes through a setter that captured the component itself.
struct Holder : eng::Behaviour {
  float value = 0;
  // Written by the test whose setter holds the component directly. The other tests count in the
  // fixture or in a local variable, which outlive the component.
  int writes = 0;
};

// The base class is constructed first, so the engine exists before the object is created. The
// order of go and holder matters as well, since the second is added to the first.
struct DestroyedTargetTest : TweenFixture {
  eng::GameObject* go = eng::GameObject::Create("holder");
  Holder* holder = go->AddComponent<Holder>();
  CallLog log;
  int writes = 0;  // kept outside the component, so it can be read after it was freed

  // Uses the form of To that takes a target: the getter and setter are handed the Holder, and the
  // tween is bound to it. Each callback is logged, so a test can demand complete silence after the
  // destruction.
  Tween Bound(float duration = 1) {
    return Tweens::To(
               holder, [](Holder& h) { return h.value; },
               [this](Holder& h, float v) {
                 h.value = v;
                 ++writes;
               },
               10.f, duration)
        .SetEase(Ease::Linear)
        .OnUpdate(log.Note("update"))
        .OnComplete(log.Note("complete"))
        .OnKill(log.Note("kill"));
  }
};

TEST_F(DestroyedTargetTest, KilledSilentlyAndNeverWrittenAgain) {
  Tween t = Bound();
  Step();
  ASSERT_EQ(writes, 1);
  // Drops the "update" of the first frame, so that whatever is in the log later came after the
  // destruction.
  log.calls.clear();
  // The object is destroyed now, but its memory is freed during a later frame. The tween has to be
  // dead in both stages.
  eng::Destroy(go);
  EXPECT_FALSE(t.IsActive()) << "a destroyed target reads as missing at once";
  Step(0.25f, 6);  // the component's memory is gone after the first of these
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(log.calls.empty()) << log.Joined();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(DestroyedTargetTest, ASetterThatCapturedTheComponentIsNeverCalledOnceItIsGone) {
  // The way a component's own tween is often written: the setter holds the component itself,
  // the tween is bound to it. Run under AddressSanitizer, a write after the free is an error.
  Holder* h = holder;
  CallLog own;
  Tween t = Tweens::To([h] { return h->value; },
                       [h](float v) {
                         h->value = v;
                         ++h->writes;
                       },
                       5.f, 1)
                .SetTarget(holder)
                .OnUpdate(own.Note("update"))
                .OnKill(own.Note("kill"));
  Step();
  // The component may be read here because it is still alive. After the destruction the test looks
  // only at its own log and the handle.
  EXPECT_EQ(holder->writes, 1);
  own.calls.clear();
  eng::Destroy(go);
  Step(0.25f, 5);  // freed at the end of the first of these frames
  EXPECT_TRUE(own.calls.empty()) << own.Joined();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(DestroyedTargetTest, EndingATweenOfADestroyedTargetIsSilentToo) {
  Tween a = Bound();
  Tween b = Bound();
  Tween c = Bound();
  // These two keep no handle, so they are still there for KillTarget and KillAll to meet after the
  // other three were ended by hand.
  Bound();
  Bound();
  eng::Destroy(go);
  a.Complete();
  b.Kill(true);
  c.Kill();
  EXPECT_EQ(Tweens::KillTarget(holder), 0) << "a destroyed target has nothing left to kill";
  // Tweens of a destroyed target do not count as killed, and asking for completion must not write
  // to the target either.
  EXPECT_EQ(Tweens::KillAll(true), 0);
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(log.calls.empty()) << log.Joined();
  // Ending them through handles was silent; now an engine frame passes over what is left, and that
  // has to be silent too.
  Step();
  EXPECT_TRUE(log.calls.empty()) << log.Joined();
}

TEST_F(DestroyedTargetTest, DestroyedBetweenTwoCyclesOfOneFrame) {
  // The first cycle ends inside a long frame and its callback destroys the target; the next
  // cycle of the same frame must not write.
  Tween t = Bound(0.25f).SetLoops(4).OnStepComplete([this] { eng::Destroy(go); });
  // 0.6 s covers two cycles of 0.25 s and part of a third, so without a check between cycles the
  // setter would be called again.
  Step(0.6f);
  EXPECT_EQ(writes, 1) << "only the end of the first cycle was written";
  EXPECT_EQ(log.Count("complete"), 0);
  EXPECT_EQ(log.Count("kill"), 0);
  EXPECT_FALSE(t.IsActive());
  // Steps once more after the destruction, to show that a further frame copes with the dropped
  // tween.
  Step();
}

TEST_F(DestroyedTargetTest, TransformTweenOfADestroyedObject) {
  eng::GameObject* other = eng::GameObject::Create("mover");
  CallLog moves;
  // The transform is the target here, without a SetTarget call, so destroying its object has to
  // end the tween.
  Tween t = Tweens::Move(other->GetTransform(), {5, 5, 0}, 1)
                .OnKill(moves.Note("kill"))
                .OnUpdate(moves.Note("update"));
  Step();
  moves.calls.clear();
  eng::Destroy(other);
  Step(0.25f, 3);
  EXPECT_TRUE(moves.calls.empty());
  EXPECT_FALSE(t.IsActive());
}

TEST_F(DestroyedTargetTest, DestroyingTheOwnerOfAComponentTargetCounts) {
  // Destroying a child object takes its components with it.
  eng::GameObject* child = eng::GameObject::Create("child", go->GetTransform());
  // The tween is bound to a component on the child, while the test destroys the parent. The tween
  // must notice although its own object was never named.
  Holder* inner = child->AddComponent<Holder>();
  int innerWrites = 0;
  Tween t = Tweens::To(
      inner, [](Holder& h) { return h.value; },
      [&](Holder& h, float v) {
        h.value = v;
        ++innerWrites;
      },
      1.f, 1);
  Step();
  eng::Destroy(go);
  Step(0.25f, 2);
  // The one write comes from the frame before the destruction.
  EXPECT_EQ(innerWrites, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(DestroyedTargetTest, BoundToADestroyedTargetAtCreationGivesANullHandle) {
  // Destroyed before the tween exists. Bound still chains its ease and callbacks, which works
  // because setters accept a null handle.
  eng::Destroy(go);
  EXPECT_FALSE(Bound().IsActive());
  Step();
  EXPECT_EQ(writes, 0);
}

// --- callbacks that change tweens -----------------------------------------------------------

TEST_F(TweenFixture, OnUpdateKillingItselfStopsAtOnce) {
  Value x;
  CallLog log;
  // Declared before the tween is built, because the callback captures it by reference and needs
  // the handle that the assignment stores.
  Tween t;
  t = x.To(10, 1)
          .OnUpdate([&] { t.Kill(); })
          .OnKill(log.Note("kill"))
          .OnComplete(log.Note("complete"));
  Step();
  Step(0.25f, 4);
  // The value is written before OnUpdate runs, so the first frame's 2.5 stays and nothing follows
  // it.
  EXPECT_FLOAT_EQ(x.v, 2.5f);
  EXPECT_EQ(log.Joined(), "kill");
}

TEST_F(TweenFixture, OnCompleteKillingByTargetIncludingItself) {
  eng::GameObject* a = eng::GameObject::Create("a");
  CallLog log;
  Value other;
  Tweens::LocalMoveX(a->GetTransform(), 1, 0.25f)
      .OnComplete([&] {
        // KillTarget also finds the tween whose complete callback is running. Both kill callbacks
        // run inside the call, so they are logged before "killed 2".
        log.calls.push_back("killed " + std::to_string(Tweens::KillTarget(a->GetTransform())));
      })
      .OnKill(log.Note("first kill"));
  Tweens::Scale(a->GetTransform(), 3.f, 1).OnKill(log.Note("second kill"));
  Step();
  // "first kill" appears once: a tween killed from its own complete callback is not killed again
  // when that callback returns.
  EXPECT_EQ(log.Joined(), "first kill second kill killed 2");
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Step();
}

TEST_F(TweenFixture, StepCompleteCompletingItself) {
  Value x;
  CallLog log;
  Tween t;
  t = x.To(10, 0.25f)
          .SetLoops(-1)
          .OnStepComplete([&] { t.Complete(); })
          .OnComplete(log.Note("complete"))
          .OnKill(log.Note("kill"));
  // Runs 0.05 s past the end of the cycle. If the loop went on after completing itself, the value
  // would be 2 instead of 10.
  Step(0.3f);
  EXPECT_FLOAT_EQ(x.v, 10);
  EXPECT_EQ(log.Joined(), "complete kill");
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, CallbacksCompletingKillingAndCreatingOthers) {
  Value a, b, c, d;
  CallLog log;
  Tween tb = b.To(10, 1).OnComplete(log.Note("b complete"));
  Tween tc = c.To(10, 1).OnKill(log.Note("c kill"));
  Tween td;
  // The callback ends two other tweens and adds a new one while the manager is in the middle of
  // its update.
  a.To(10, 0.25f).OnComplete([&] {
    tb.Complete();
    tc.Kill();
    td = d.To(10, 1);
  });
  Step();
  EXPECT_EQ(log.Joined(), "b complete c kill");
  EXPECT_FLOAT_EQ(b.v, 10);
  // A tween created during the update waits for the next one; its first 0.25 s is counted there
  // and gives 2.5.
  EXPECT_EQ(d.writes, 0);
  EXPECT_TRUE(td.IsActive());
  Step();
  EXPECT_FLOAT_EQ(d.v, 2.5f);
}

TEST_F(TweenFixture, KillAllFromInsideAnUpdateWithManyTweens) {
  // Sized once and never grown: the getters and setters hold the address of their Value, which a
  // reallocation would make invalid.
  std::vector<Value> values(200);
  int kills = 0;
  for (auto& v : values) v.To(1, 1).OnKill([&] { ++kills; });
  // A second tween on the same value, without a kill callback. It ends in the first frame and
  // kills the rest, so 200 kills are counted out of 201 tweens.
  values[50].To(1, 0.25f).OnComplete([] { Tweens::KillAll(); });
  Step();
  EXPECT_EQ(kills, 200);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  const int writes = values[150].writes;
  Step();
  EXPECT_EQ(values[150].writes, writes);
}

TEST_F(TweenFixture, ACallbackReplacingItselfWhileRunning) {
  Value x;
  CallLog log;
  Tween t;
  t = x.To(10, 0.25f).SetLoops(3).OnStepComplete([&] {
    log.calls.push_back("first");
    // Replaces the function that is running at this moment. The new one takes over from the next
    // cycle, so three cycles log "first second second".
    t.OnStepComplete(log.Note("second"));
  });
  Step(0.25f, 3);
  EXPECT_EQ(log.Joined(), "first second second");

  // Clearing itself sticks too.
  Tween u;
  int calls = 0;
  u = x.To(10, 0.25f).SetLoops(3).OnStepComplete([&] {
    ++calls;
    // An empty function removes the callback. It must not be put back when the running call
    // returns, so the count stays at 1 over three cycles.
    u.OnStepComplete(nullptr);
  });
  Step(0.25f, 3);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, ClearFromInsideACallback) {
  Value a, b;
  // Clears the manager while it is updating, so the loop that called this callback must cope with
  // its tweens disappearing.
  a.To(1, 0.25f).OnComplete([&] { eng::Engine::Get().GetTweens().Clear(); });
  Tween tb = b.To(1, 1);
  Step();
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Step();
  Value c;
  // The manager has to be usable after a Clear: a new tween advances normally, to 0.25 after one
  // frame.
  c.To(1, 1);
  Step();
  EXPECT_FLOAT_EQ(c.v, 0.25f);
}

TEST_F(TweenFixture, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  Value a, b;
  // The exception must not leave the engine's Step. The tween that threw still ends, so just the
  // other one is active afterwards.
  a.To(1, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
  b.To(1, 1);
  Step();
  EXPECT_FLOAT_EQ(b.v, 0.25f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

}  // namespace
