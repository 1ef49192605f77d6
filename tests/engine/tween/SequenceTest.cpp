// Sequences: placement on the timeline, intervals, callbacks, ease, loops, nesting and ending.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/RowNames.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Sequence;
using eng::Tween;
using eng::Tweens;
using tweentest::CallLog;
using tweentest::TweenFixture;
using tweentest::Value;

// --- where things play: x and y start at 0, every tween is linear --------------------------

struct Sample {
  // Seconds since the sequence was built. Samples must be in rising order and on multiples of
  // 0.25, because the test only steps forward by that much.
  float at;
  float x;
  float y;
};

struct LayoutCase {
  const char* name;
  std::function<Sequence(Value& x, Value& y)> build;
  float duration;  // of one cycle
  std::vector<Sample> samples;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one in TweenFixture.
class SequenceLayoutTest : public TweenFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SequenceLayoutTest, ValuesAtTimes) {
  const LayoutCase& c = GetParam();
  Value x, y;
  Sequence s = c.build(x, y);
  EXPECT_FLOAT_EQ(s.Duration(), c.duration) << c.name;
  float now = 0;
  for (const Sample& sample : c.samples) {
    // Steps up to the sample's time. The small margin keeps a rounding error in the sum from
    // costing an extra frame.
    while (now + 1e-4f < sample.at) {
      Step(0.25f);
      now += 0.25f;
    }
    EXPECT_NEAR(x.v, sample.x, 1e-4f) << c.name << " x at " << sample.at;
    EXPECT_NEAR(y.v, sample.y, 1e-4f) << c.name << " y at " << sample.at;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SequenceLayoutTest,
    ::testing::Values(
        LayoutCase{"AppendPlaysInTurn",
                   [](Value& x, Value&) { return Tweens::Sequence().Append(x.To(10, 1)).Append(x.To(20, 1)); },
                   2,
                   {{0.5f, 5, 0}, {1.5f, 15, 0}, {2, 20, 0}}},
        LayoutCase{"JoinPlaysWithTheLastAppended",
                   [](Value& x, Value& y) { return Tweens::Sequence().Append(x.To(10, 1)).Join(y.To(4, 2)); },
                   2,
                   {{1, 10, 2}, {2, 10, 4}}},
        LayoutCase{"JoinAfterTwoAppends",
                   [](Value& x, Value& y) {
                     // Join starts with the last appended tween, at 1, and not with the sequence:
                     // at 1.5 y is half way, at 2. Both end at 2, so the join adds no length.
                     return Tweens::Sequence().Append(x.To(10, 1)).Append(x.To(20, 1)).Join(y.To(4, 1));
                   },
                   2,
                   {{0.5f, 5, 0}, {1.5f, 15, 2}}},
        LayoutCase{"InsertAtATime",
                   [](Value& x, Value& y) { return Tweens::Sequence().Append(x.To(10, 2)).Insert(0.5f, y.To(4, 1)); },
                   2,
                   {{0.5f, 2.5f, 0}, {0.75f, 3.75f, 1}, {1.5f, 7.5f, 4}}},
        LayoutCase{"InsertPastTheEndLengthensIt",
                   [](Value& x, Value& y) { return Tweens::Sequence().Append(x.To(10, 1)).Insert(2, y.To(4, 1)); },
                   3,
                   {{1.5f, 10, 0}, {2.5f, 10, 2}}},
        LayoutCase{"IntervalBetween",
                   [](Value& x, Value& y) {
                     // x plays from 0 to 1, nothing moves until 1.5, then y plays until 2.5; at 2
                     // it is half way, at 2.
                     return Tweens::Sequence().Append(x.To(10, 1)).AppendInterval(0.5f).Append(y.To(4, 1));
                   },
                   2.5f,
                   {{1.25f, 10, 0}, {2, 10, 2}}},
        LayoutCase{"PrependIntervalDelaysEverything",
                   [](Value& x, Value&) { return Tweens::Sequence().Append(x.To(10, 1)).PrependInterval(0.5f); },
                   1.5f,
                   {{0.5f, 0, 0}, {1, 5, 0}, {1.5f, 10, 0}}},
        LayoutCase{"PrependGoesFirst",
                   [](Value& x, Value& y) { return Tweens::Sequence().Append(x.To(10, 1)).Prepend(y.To(4, 1)); },
                   2,
                   {{0.5f, 0, 2}, {1.5f, 5, 4}}},
        LayoutCase{"EaseOverTheWholeTimeline",
                   [](Value& x, Value&) { return Tweens::Sequence().Append(x.To(10, 1)).SetEase(Ease::InQuad); },
                   1,
                   {{0.5f, 2.5f, 0}, {1, 10, 0}}},
        LayoutCase{"NestedDelayIsPartOfItsSpan",
                   [](Value& x, Value&) { return Tweens::Sequence().Append(x.To(10, 1).SetDelay(0.5f)); },
                   1.5f,
                   {{0.5f, 0, 0}, {1, 5, 0}}},
        LayoutCase{"NestedLoopsArePartOfItsSpan",
                   [](Value& x, Value&) {
                     // The nested tween takes up both of its cycles, 2 seconds in all. At 1.5 x is
                     // half way back, at 5, and it ends where it began.
                     return Tweens::Sequence().Append(x.To(10, 1).SetLoops(2, LoopType::Yoyo));
                   },
                   2,
                   {{0.5f, 5, 0}, {1.5f, 5, 0}, {2, 0, 0}}},
        LayoutCase{"RelativeNestedTweenStartsWhereTheLastEnded",
                   [](Value& x, Value&) {
                     // The second tween must take its start value when its turn comes, not when it
                     // is built: x is 10 by then, so adding 5 leads to 15, with 12.5 half way.
                     return Tweens::Sequence().Append(x.To(10, 1)).Append(x.To(5, 1).SetRelative());
                   },
                   2,
                   {{1.5f, 12.5f, 0}, {2, 15, 0}}},
        LayoutCase{"RestartLoopsRewindEveryTween",
                   [](Value& x, Value& y) {
                     // The duration is that of one cycle, while the samples run through both. At
                     // 2.25 the second cycle is 0.25 in: x has started over and is at 2.5, and y
                     // is back at 0 although it ended the first cycle at 4.
                     return Tweens::Sequence().Append(x.To(10, 1)).Append(y.To(4, 1)).SetLoops(2);
                   },
                   2,
                   {{1.5f, 10, 2}, {2.25f, 2.5f, 0}, {3.5f, 10, 2}, {4, 10, 4}}},
        LayoutCase{"YoyoLoopsPlayBackward",
                   [](Value& x, Value&) {
                     // The second cycle runs the whole timeline backward, so 2.5 shows what 1.5
                     // showed and 3.5 what 0.5 showed. The tweens play in reverse order as well as
                     // in reverse direction.
                     return Tweens::Sequence().Append(x.To(10, 1)).Append(x.To(20, 1)).SetLoops(2, LoopType::Yoyo);
                   },
                   2,
                   {{1.5f, 15, 0}, {2.5f, 15, 0}, {3.5f, 5, 0}, {4, 0, 0}}},
        LayoutCase{"NestedSequence",
                   [](Value& x, Value& y) {
                     // The inner sequence is appended as one block that starts at 1. At 2.5 its
                     // second tween is half way from 2 to 4, at 3.
                     Sequence inner = Tweens::Sequence().Append(y.To(2, 1)).Append(y.To(4, 1));
                     return Tweens::Sequence().Append(x.To(10, 1)).Append(inner);
                   },
                   3,
                   {{1.5f, 10, 1}, {2.5f, 10, 3}, {3, 10, 4}}}),
    test::RowName());

TEST_F(TweenFixture, ALoopingSequenceInsideASequence) {
  Value x, y;
  CallLog log;
  Sequence inner = Tweens::Sequence()
                       .Append(y.To(4, 1).OnComplete(log.Note("y complete")))
                       .InsertCallback(0.5f, log.Note("inner mid"))
                       .SetLoops(2);
  Sequence outer = Tweens::Sequence().Append(x.To(10, 1)).Append(inner);
  // 1 second for x plus two inner cycles of 1 second each.
  EXPECT_FLOAT_EQ(outer.Duration(), 3);
  Step(0.25f, 6);  // 1.5: the inner sequence half way through its first cycle
  EXPECT_FLOAT_EQ(y.v, 2);
  Step(1);  // 2.5, one frame across the inner cycle boundary
  EXPECT_FLOAT_EQ(y.v, 2);
  // The frame goes from 0.5 in the first inner cycle to 0.5 in the second. It has to finish the
  // first, rewind y and then pass the callback again, in that order and without losing an event.
  EXPECT_EQ(log.Joined(), "inner mid y complete inner mid");
  Step(0.5f);
  // The last cycle leaves y at its end value; a rewind happens only when another cycle follows.
  EXPECT_FLOAT_EQ(y.v, 4);
  EXPECT_EQ(log.Joined(), "inner mid y complete inner mid y complete");
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenFixture, BracedEndValues) {
  eng::Vec3 p{};
  // The bare braces are the point: they have no type of their own, so To must settle on Vec3
  // without help from the end value.
  Tweens::To([&] { return p; }, [&](eng::Vec3 v) { p = v; }, {2, 4, 0}, 1).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_EQ(p, (eng::Vec3{1, 2, 0}));
}

// --- callbacks ------------------------------------------------------------------------------

TEST_F(TweenFixture, SequenceCallbacksRunWhenTheTimelinePassesThem) {
  Value x;
  CallLog log;
  // AppendCallback goes at the end of the timeline as it stands: 0 before x is added, and 1 + 0.5
  // = 1.5 after the interval. The inserted callback is added last but runs at 0.5, so time decides
  // the order and not the order of the calls.
  Tweens::Sequence()
      .AppendCallback(log.Note("at 0"))
      .Append(x.To(10, 1))
      .AppendInterval(0.5f)
      .AppendCallback(log.Note("at 1.5"))
      .InsertCallback(0.5f, log.Note("at 0.5"))
      .OnComplete(log.Note("complete"));
  // A callback at time 0 waits for the first update instead of running while the sequence is
  // built.
  Step();
  EXPECT_EQ(log.Joined(), "at 0");
  Step();
  EXPECT_EQ(log.Joined(), "at 0 at 0.5");
  Step(0.25f, 3);
  EXPECT_EQ(log.Joined(), "at 0 at 0.5") << "not before 1.5";
  // This reaches 1.5, which is also the end. A callback that sits exactly there still runs, and
  // before OnComplete.
  Step();
  EXPECT_EQ(log.Joined(), "at 0 at 0.5 at 1.5 complete");
}

TEST_F(TweenFixture, SequenceCallbacksRunAgainEachLoopAndBackward) {
  CallLog log;
  Value x;
  Tweens::Sequence().Append(x.To(1, 1)).InsertCallback(0.5f, log.Note("mid")).SetLoops(2);
  Tweens::Sequence()
      .Append(x.To(1, 1))
      .InsertCallback(0.5f, log.Note("yoyo mid"))
      .SetLoops(2, LoopType::Yoyo);
  // 2 seconds, so two cycles for both sequences. The yoyo one passes its callback at 0.5 going
  // forward and at 1.5 on the way back.
  Step(0.25f, 8);
  EXPECT_EQ(log.Count("mid"), 2);
  EXPECT_EQ(log.Count("yoyo mid"), 2);
}

TEST_F(TweenFixture, OnlyCallbacksCompletesAtTheFirstUpdate) {
  CallLog log;
  Tweens::Sequence()
      .AppendCallback(log.Note("a"))
      .AppendCallback(log.Note("b"))
      .OnComplete(log.Note("done"));
  // Building alone runs nothing, even though this timeline has no length.
  EXPECT_TRUE(log.calls.empty());
  Step();
  EXPECT_EQ(log.Joined(), "a b done");
}

TEST_F(TweenFixture, NestedTweenCallbacksRunInsideTheSequence) {
  Value x, y;
  CallLog log;
  Tweens::Sequence()
      .Append(x.To(1, 0.5f).OnStart(log.Note("x start")).OnComplete(log.Note("x complete")))
      .Append(y.To(1, 0.5f).OnStart(log.Note("y start")).OnComplete(log.Note("y complete")))
      .OnComplete(log.Note("sequence complete"));
  Step();
  EXPECT_EQ(log.Joined(), "x start");
  Step();
  // x ends and y starts at the same moment, 0.5. Both are reported in that one frame, the end
  // first.
  EXPECT_EQ(log.Joined(), "x start x complete y start");
  Step(0.25f, 2);
  EXPECT_EQ(log.Joined(), "x start x complete y start y complete sequence complete");
}

// --- the sequence owns what it plays --------------------------------------------------------

TEST_F(TweenFixture, NestedTweensMoveOnlyWithTheirSequence) {
  Value x;
  Tween child = x.To(10, 1);
  // Append hands the child over: from here on it advances with the sequence and no longer by
  // itself.
  Sequence s = Tweens::Sequence().Append(child).SetDelay(0.5f);
  Step();
  // Counting writes is stricter than reading x, since writing the start value again would go
  // unnoticed in x.
  EXPECT_EQ(x.writes, 0) << "the sequence is still in its delay";
  s.Pause();
  // A full second passes while paused and must use up none of the delay, of which 0.25 is left.
  Step(0.25f, 4);
  EXPECT_EQ(x.writes, 0);
  EXPECT_FALSE(child.IsPlaying());
  child.Kill();      // refused: it belongs to the sequence
  child.Complete();  // refused too
  // This has no lasting effect either: once the sequence plays, the child moves and reports that
  // it is playing.
  child.Pause();
  s.Play();
  Step(0.25f, 3);  // the rest of the delay, then half of the tween
  EXPECT_FLOAT_EQ(x.v, 5);
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_EQ(Tweens::ActiveCount(), 1) << "only the sequence counts";
}

TEST_F(TweenFixture, KillingASequenceKillsWhatItHolds) {
  Value x, y;
  CallLog log;
  Tween a = x.To(10, 1).OnKill(log.Note("a kill"));
  Tween b = y.To(10, 1).OnKill(log.Note("b kill"));
  Sequence s = Tweens::Sequence().Append(a).Append(b).OnKill(log.Note("sequence kill"));
  Step();
  s.Kill();
  // The children go first, in timeline order, then the sequence. b gets its OnKill although its
  // turn never came.
  EXPECT_EQ(log.Joined(), "a kill b kill sequence kill");
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  Step(0.25f, 8);
  // x stays where the single frame left it: a kill neither finishes nor rewinds.
  EXPECT_FLOAT_EQ(x.v, 2.5f);
  EXPECT_EQ(y.writes, 0);
}

TEST_F(TweenFixture, CompletingASequenceFinishesEverything) {
  Value x, y;
  CallLog log;
  Sequence s = Tweens::Sequence()
                   .Append(x.To(10, 1).OnComplete(log.Note("x complete")))
                   .AppendCallback(log.Note("callback"))
                   .Append(y.To(4, 1).SetRelative())
                   .OnComplete(log.Note("complete"))
                   .OnKill(log.Note("kill"));
  Step();
  // Complete plays out the rest of the timeline in order: x jumps to its end, the callback runs,
  // and y, which has not begun, still takes its start value and goes from 0 to 0 + 4.
  s.Complete();
  EXPECT_FLOAT_EQ(x.v, 10);
  EXPECT_FLOAT_EQ(y.v, 4);
  // OnKill also follows a normal completion, as the last event.
  EXPECT_EQ(log.Joined(), "x complete callback complete kill");
}

TEST_F(TweenFixture, CompletingAYoyoSequenceEndsAtItsStart) {
  Value x;
  Sequence s = Tweens::Sequence().Append(x.To(10, 1)).SetLoops(2, LoopType::Yoyo);
  Step(0.25f, 2);
  // Called half way through the first cycle. Complete goes to the end of the last cycle, and the
  // backward one ends at 0, not at 10.
  s.Complete();
  EXPECT_FLOAT_EQ(x.v, 0);
}

TEST_F(TweenFixture, SequenceBuildingRules) {
  int warnings = 0;
  // The sink refers to the local counter, so it has to be removed before the test returns.
  eng::Log::SetSink([&](eng::LogLevel level, const std::string&) {
    warnings += level == eng::LogLevel::Warning;
  });
  Value x, y;
  // Gets one frame on its own below, which makes it too late to put it into a sequence.
  Tween started = x.To(1, 1);
  Step();
  Tween fresh = y.To(1, 1);
  Sequence first = Tweens::Sequence().Append(fresh);
  Sequence second = Tweens::Sequence().Append(fresh).Append(started);  // both refused
  // fresh already belongs to first and started has played, so second stays empty. A refused tween
  // must not add its length.
  EXPECT_FLOAT_EQ(second.Duration(), 0);
  first.Append(first.AsTween());  // itself: refused
  EXPECT_FLOAT_EQ(first.Duration(), 1);
  Step();
  Value z;
  first.Append(z.To(1, 1));  // it has started: refused
  EXPECT_FLOAT_EQ(first.Duration(), 1);
  eng::Log::SetSink(nullptr);
  // The four are fresh in a second sequence, started, first inside itself, and an append to first
  // once it had run.
  EXPECT_EQ(warnings, 4) << "every refusal says why";
}

TEST_F(TweenFixture, ATweenThatLoopsForeverPlaysOnceInASequence) {
  Value x;
  // Endless loops would give the sequence no end, so the nested tween counts as a single cycle:
  // the duration is 1 and x stops at 10.
  Sequence s = Tweens::Sequence().Append(x.To(10, 1).SetLoops(-1));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Step(0.25f, 4);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(x.v, 10);
}

TEST_F(TweenFixture, UnscaledSequenceRunsAtTimeScaleZero) {
  Value x, y;
  // SetUpdate(true) makes this sequence follow unscaled time, and its child with it. The second
  // sequence stays on scaled time, which stands still at scale 0.
  Tweens::Sequence().Append(x.To(10, 1)).SetUpdate(true);
  Tweens::Sequence().Append(y.To(10, 1));
  eng::Time::SetTimeScale(0);
  Step(0.25f, 2);
  EXPECT_FLOAT_EQ(x.v, 5);
  EXPECT_EQ(y.writes, 0);
}

TEST_F(TweenFixture, SlotsOfReleasedSequencesAreReusedOnceEach) {
  // Sequences and what they hold go back to the pool together; every later tween must get a
  // slot of its own.
  for (int round = 0; round < 3; ++round) {
    Value a, b;
    // Two ways back to the pool: this sequence ends by itself after 0.25, while the next is killed
    // before it has had a frame.
    Tweens::Sequence().Append(a.To(1, 0.25f)).Join(b.To(1, 0.25f));
    Tweens::Sequence().Append(a.To(2, 0.25f)).SetTarget(nullptr).Kill();
    Step();
    Step();
  }
  // Created at full size, because growing the vector later would move values that tweens already
  // write to.
  std::vector<Value> values(8);
  std::vector<Tween> tweens;
  for (size_t i = 0; i < values.size(); ++i)
    tweens.push_back(values[i].To(static_cast<float>(i + 1), 1));
  // A slot handed back twice would be given out twice, and two of these handles would then share
  // it.
  for (size_t i = 0; i < tweens.size(); ++i)
    for (size_t j = i + 1; j < tweens.size(); ++j)
      EXPECT_FALSE(tweens[i].GetKey().slot == tweens[j].GetKey().slot);
  // Second proof that the slots are separate: each value must reach its own end, which fails if
  // one tween has replaced another.
  Step(0.25f, 4);
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_FLOAT_EQ(values[i].v, static_cast<float>(i + 1));
}

// --- targets inside sequences ---------------------------------------------------------------

TEST_F(TweenFixture, ANestedTweenWhoseTargetDiesIsDroppedTheRestPlaysOn) {
  eng::GameObject* doomed = eng::GameObject::Create("doomed");
  Value x;
  CallLog log;
  Sequence s = Tweens::Sequence()
                   .Append(Tweens::LocalMoveX(doomed->GetTransform(), 5, 1)
                               .OnComplete(log.Note("doomed complete"))
                               .OnKill(log.Note("doomed kill")))
                   .Join(x.To(10, 2))
                   .OnComplete(log.Note("complete"));
  Step();
  eng::Destroy(doomed);
  // With the first step this makes 2 seconds, the length of x. The sequence keeps its timing after
  // losing a child.
  Step(0.25f, 7);
  EXPECT_FLOAT_EQ(x.v, 10);
  // The dropped tween reports neither completion nor kill, and the sequence still completes
  // normally.
  EXPECT_EQ(log.Joined(), "complete");
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, ASequenceBoundToADestroyedTargetEndsSilently) {
  eng::GameObject* owner = eng::GameObject::Create("owner");
  Value x;
  CallLog log;
  Sequence s =
      Tweens::Sequence()
          .Append(x.To(10, 1).OnKill(log.Note("child kill")).OnUpdate(log.Note("child update")))
          .SetTarget(owner)
          .OnKill(log.Note("kill"))
          .OnComplete(log.Note("complete"));
  Step();
  // The first frame has logged a child update; cleared so that only what follows the destruction
  // is checked.
  log.calls.clear();
  eng::Destroy(owner);
  Step(0.25f, 6);
  // No callback runs once the target is gone, neither those of the sequence nor those of its
  // child.
  EXPECT_TRUE(log.calls.empty()) << log.Joined();
  EXPECT_FLOAT_EQ(x.v, 2.5f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, KillTargetLeavesTweensInsideSequencesAlone) {
  eng::GameObject* go = eng::GameObject::Create("go");
  Sequence s = Tweens::Sequence().Append(Tweens::LocalMoveX(go->GetTransform(), 5, 1));
  // Lookups by target skip nested tweens. Killing one from outside would leave a hole in a
  // timeline that its sequence controls.
  EXPECT_FALSE(Tweens::IsTweening(go->GetTransform()));
  EXPECT_EQ(Tweens::KillTarget(go->GetTransform()), 0);
  Step(0.25f, 4);
  EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 5);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, ACallbackInsideASequenceKillingTheSequence) {
  Value x, y;
  CallLog log;
  // Declared before it is built so that the callback can refer to it; by the time the callback
  // runs, s holds the finished sequence.
  Sequence s;
  s = Tweens::Sequence()
          .Append(x.To(10, 0.5f))
          .AppendCallback([&] { s.Kill(); })
          .Append(y.To(10, 0.5f))
          .OnKill(log.Note("kill"))
          .OnComplete(log.Note("complete"));
  Step(1);  // one frame across the callback and past the end
  // The timeline has to stop at the kill, even in the middle of a frame: y, next in line, writes
  // nothing, and OnComplete does not run although the frame reaches the end.
  EXPECT_EQ(log.Joined(), "kill");
  EXPECT_EQ(y.writes, 0);
  // One more frame with nothing to compare: the update must cope with a sequence that was released
  // while it was being played.
  Step();
}

}  // namespace
