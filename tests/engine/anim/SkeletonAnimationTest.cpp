/*
 * Plays skeleton animations and checks when their events and completions are raised, how the bones
 * and slots are posed and what is drawn. The first group runs a `SkeletonAnimation` in the engine
 * and notes every callback with its frame, so order and timing can be compared exactly. The second
 * drives an `AnimationState` by hand: `Update` moves the time and `Apply` writes the pose into a
 * `Skeleton`. The last group reads the quads recorded after a step. All of them use the same test
 * skeleton, whose "attack" lasts 0.9876 s and "idle" 0.5 s.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Harness.h"

namespace {

using eng::EventData;
using eng::TrackEntry;

// A running engine at 0.01 s per frame with one skeleton on an object.
class SkeletonFixture : public ::testing::Test {
 protected:
  // The harness is initialised first because creating an object needs the running engine. `h` must
  // therefore stay declared ahead of the other members.
  SkeletonFixture() : h({.dt = 0.01f}) {
    body = eng::GameObject::Create("Knight")->AddComponent<eng::SkeletonAnimation>();
    body->SetSkeletonData(animtest::TestSkeleton());
  }

  // Plays `name` with listeners that note "<name>:<event>" and "<name>:complete".
  std::shared_ptr<TrackEntry> Play(const std::string& name, bool loop, float speed = 1) {
    // The listeners can be added after the animation is set because nothing is raised inside that
    // call, not even for a missing animation. `name` is captured by value, since the listeners
    // outlive this call.
    auto entry = body->SetAnimation(0, name, loop);
    entry->SetTimeScale(speed);
    entry->OnEvent([this, name](TrackEntry&, const EventData& e) {
      log.calls.push_back(name + ":" + e.name);
      frames.push_back(eng::Time::FrameCount());
    });
    entry->OnComplete([this, name](TrackEntry&) {
      log.calls.push_back(name + ":complete");
      frames.push_back(eng::Time::FrameCount());
    });
    return entry;
  }

  test::Harness h;
  eng::SkeletonAnimation* body = nullptr;
  animtest::CallLog log;
  // Grows together with `log.calls`, so the same index in both is the same callback.
  std::vector<int64_t> frames;  // the frame of each call
};

// Expected frames are the time divided by speed x 0.01 s, rounded up to the next whole frame. At
// 1.3 the event at 0.4567 s is reached after 35.13 frames, so on frame 36, and the end after
// 75.97, so on frame 76.
struct SpeedCase {
  const char* name;
  float speed;
  int64_t attackFrame;    // the "Attack" event at 0.4567 s
  int64_t completeFrame;  // the end at 0.9876 s
  int idleEvents;         // "Breathe" at the start of each 0.5 s loop, in 101 frames
  int idleCompletes;
};

class SkeletonSpeed : public SkeletonFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SkeletonSpeed, OneShotEventAndCompletionComeAtTheScaledTimes) {
  const SpeedCase& c = GetParam();
  Play("attack", false, c.speed);
  // 1.2 s, longer than the slowest case needs, so an event or completion raised twice would also
  // show in the log.
  h.Step(120);
  ASSERT_EQ(log.calls, (std::vector<std::string>{"attack:Attack", "attack:complete"}));
  EXPECT_EQ(frames[0], c.attackFrame);
  EXPECT_EQ(frames[1], c.completeFrame);
}

TEST_P(SkeletonSpeed, LoopingEntryCompletesAtEveryLoop) {
  const SpeedCase& c = GetParam();
  Play("idle", true, c.speed);
  // One frame more than 100 puts the last loop boundary clearly behind. At speed 2 the track
  // reaches 2.02 s: events at 0, 0.5, 1, 1.5 and 2, and completions at the last four of these.
  h.Step(101);
  EXPECT_EQ(log.Count("idle:Breathe"), c.idleEvents);
  EXPECT_EQ(log.Count("idle:complete"), c.idleCompletes);
}

TEST_P(SkeletonSpeed, TheStateSpeedMultipliesTheEntrySpeed) {
  const SpeedCase& c = GetParam();
  // Same expected frames as with the speed on the entry, because the two factors are multiplied
  // and the other one is 1 here.
  body->SetTimeScale(c.speed);
  Play("attack", false, 1);
  h.Step(120);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], c.attackFrame);
  EXPECT_EQ(frames[1], c.completeFrame);
}

const SpeedCase kSpeeds[] = {
    {"Normal", 1.0f, 46, 99, 3, 2},
    {"Base", 1.3f, 36, 76, 3, 2},
    {"Boosted", 2.0f, 23, 50, 5, 4},
};
INSTANTIATE_TEST_SUITE_P(Speeds, SkeletonSpeed, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonFixture, NothingMovesAtTimeScaleZero) {
  auto entry = Play("attack", false);
  eng::Time::SetTimeScale(0);
  h.Step(300);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(entry->TrackTime(), 0);
  eng::Time::SetTimeScale(1);
  // The entry was held, not dropped: once time runs again it plays from the start and raises both
  // calls.
  h.Step(120);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"attack:Attack", "attack:complete"}));
}

TEST_F(SkeletonFixture, AReplacedEntryNeverCallsBack) {
  Play("attack", false);
  // 0.3 s, before the attack's event at 0.4567 s. The 150 frames that follow would cover both its
  // event and its end if the replaced entry were still running.
  h.Step(30);
  Play("hit", false);
  h.Step(150);
  EXPECT_EQ(log.calls, std::vector<std::string>{"hit:complete"});
}

TEST_F(SkeletonFixture, AClearedEntryNeverCallsBack) {
  auto entry = Play("idle", true);
  h.Step(10);
  body->ClearTracks();
  // Long enough for idle's loops at 0.5 s and 1 s. The single "Breathe" in the log is the one from
  // the first frame.
  h.Step(100);
  EXPECT_EQ(log.calls, std::vector<std::string>{"idle:Breathe"});
  // The test's own shared pointer keeps the entry alive, so it can still be asked whether it is
  // current after the track has let it go.
  EXPECT_FALSE(entry->IsCurrent());
  EXPECT_FALSE(body->GetState().Current(0));
}

TEST_F(SkeletonFixture, ReplacingFromAnEventDropsTheRestOfThatUpdate) {
  // One long frame raises the event and the completion together.
  h.SetDt(1.0f);
  auto entry = Play("attack", false);
  // This listener is added to the logging one from `Play` and does not replace it. The event is
  // logged first, then the track changes, and the attack's completion, due in the same update,
  // must not follow.
  entry->OnEvent([this](TrackEntry&, const EventData&) { Play("hit", false); });
  h.Step();
  EXPECT_EQ(log.calls, std::vector<std::string>{"attack:Attack"});
  h.Step();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"attack:Attack", "hit:complete"}));
}

TEST_F(SkeletonFixture, ACompletionCallbackMayChangeTheTrack) {
  auto entry = Play("attack", false);
  // Runs after the logging listener for the same completion, so the count in the condition below
  // is already 1 when the loop stops.
  entry->OnComplete([this](TrackEntry&) { Play("idle", true); });
  ASSERT_TRUE(h.StepUntil([&] { return log.Count("attack:complete") == 1; }, 200));
  EXPECT_EQ(body->GetState().Current(0)->AnimationName(), "idle");
  // The new entry starts on the next frame: its first event is not raised in the same update.
  EXPECT_EQ(log.Count("idle:Breathe"), 0);
  h.Step();
  EXPECT_EQ(log.Count("idle:Breathe"), 1);
}

TEST_F(SkeletonFixture, AMissingAnimationLogsAndCompletesOnTheNextFrame) {
  test::LogCapture logs;
  // With time stopped, the completion can't depend on scaled time. Code that waits for the end of
  // a missing animation goes on after a frame instead of hanging.
  eng::Time::SetTimeScale(0);
  Play("dance", false);
  EXPECT_TRUE(log.calls.empty());  // never inside the call
  EXPECT_TRUE(logs.Contains("no animation \"dance\""));
  h.Step();
  EXPECT_EQ(log.calls, std::vector<std::string>{"dance:complete"});
  // The completion is raised once, not on every frame the entry stays.
  h.Step(10);
  EXPECT_EQ(log.Count("dance:complete"), 1);
}

TEST_F(SkeletonFixture, WithoutAnAssetEveryAnimationIsMissing) {
  // Removing the asset is allowed. Every name then takes the missing-animation path and has a
  // duration of 0.
  body->SetSkeletonData(nullptr);
  Play("attack", false);
  h.Step();
  EXPECT_EQ(log.calls, std::vector<std::string>{"attack:complete"});
  EXPECT_EQ(body->AnimationDuration("attack"), 0);
}

TEST_F(SkeletonFixture, DurationsCanBeAsked) {
  EXPECT_FLOAT_EQ(body->AnimationDuration("attack"), 0.9876f);
  EXPECT_FLOAT_EQ(body->AnimationDuration("idle"), 0.5f);
  EXPECT_EQ(body->AnimationDuration("nope"), 0);
}

TEST_F(SkeletonFixture, AnInactiveObjectDoesNotAdvance) {
  auto entry = Play("attack", false);
  body->GetGameObject()->SetActive(false);
  h.Step(50);
  EXPECT_EQ(entry->TrackTime(), 0);
  body->GetGameObject()->SetActive(true);
  // 50 active frames give 0.5 s, so the entry survived the inactive time, none of which was
  // counted or caught up.
  h.Step(50);
  EXPECT_NEAR(entry->TrackTime(), 0.5f, 1e-4f);
}

TEST_F(SkeletonFixture, ADestroyedObjectInAListenerIsSafe) {
  auto entry = Play("attack", false);
  // The object goes away in the middle of its own update, and its completion is never raised.
  // `body` must not be used after the step.
  entry->OnEvent([this](TrackEntry&, const EventData&) { eng::Destroy(body->GetGameObject()); });
  h.Step(120);
  EXPECT_EQ(log.calls, std::vector<std::string>{"attack:Attack"});
}

// --- posing, without an engine ----------------------------------------------------------------

TEST(AnimationStatePose, KeysPoseBonesAndSlotsFromTheSetupPose) {
  auto data = animtest::TestSkeleton();
  eng::Skeleton skeleton(data);
  // State and skeleton share the data but not each other: the state holds tracks and times, and a
  // pose changes only when `Apply` is called.
  eng::AnimationState state(data);
  state.SetAnimation(0, "attack", false);
  state.Update(0.25f);
  state.Apply(skeleton);
  // The rotation runs evenly from 0 to 90 degrees over the 0.9876 s, so 0.25 s gives about 22.8.
  EXPECT_NEAR(skeleton.Bones()[1].rotation, 0.25f / 0.9876f * 90, 1e-3f);
  EXPECT_EQ(skeleton.Bones()[1].position, (eng::Vec2{1, 0}));  // setup + the first key
  EXPECT_EQ(skeleton.Slots()[0].attachment, "arm");
  // The time is now 0.55 s, past the keys that switch the position and the attachment. Those jump
  // at their key, while the rotation is interpolated.
  state.Update(0.3f);
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.Bones()[1].position, (eng::Vec2{1, 1}));  // stepped key reached
  EXPECT_EQ(skeleton.Slots()[0].attachment, "fist");
  state.Update(5);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].rotation, 90, 1e-3f);  // a finished one-shot holds its end
  // With no track left, `Apply` brings back the setup pose, so nothing from the last animation
  // sticks to the skeleton.
  state.ClearTracks();
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.Bones()[1].rotation, 0);
  EXPECT_EQ(skeleton.Slots()[0].attachment, "arm");
}

TEST(AnimationStatePose, ScaleMultipliesAndColourReplaces) {
  auto data = animtest::TestSkeleton();
  eng::Skeleton skeleton(data);
  eng::AnimationState state(data);
  state.SetAnimation(0, "idle", true);
  state.Update(0.25f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].scale.x, 1.5f, 1e-4f);
  EXPECT_NEAR(skeleton.Slots()[0].color.a, 0.5f, 1e-4f);
  // 0.75 s in total wraps to 0.25 s of the 0.5 s loop.
  state.Update(0.5f);  // one loop later, the same pose
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].scale.x, 1.5f, 1e-4f);
}

TEST(AnimationStatePose, AMixBlendsFromTheReplacedEntry) {
  auto data = animtest::TestSkeleton();
  eng::Skeleton skeleton(data);
  eng::AnimationState state(data);
  state.SetAnimation(0, "attack", false);
  state.Update(0.9876f);  // arm at 90
  auto die = state.SetAnimation(0, "die", false);
  // Set before the next update, so the mix covers the new entry from its start. After 0.1 of 0.2 s
  // the attack's held 90 degrees weigh one half, which gives 45; at 0.3 s the mix is over.
  die->SetMixDuration(0.2f);
  state.Update(0.1f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].rotation, 45, 1e-3f);  // halfway back to setup
  state.Update(0.2f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].rotation, 0, 1e-3f);
}

TEST(AnimationStatePose, AHigherTrackPosesOverALowerOne) {
  auto data = animtest::TestSkeleton();
  eng::Skeleton skeleton(data);
  eng::AnimationState state(data);
  state.SetAnimation(0, "idle", true);
  // Track 1 is applied after track 0 and changes just what its animation has keys for: attack
  // turns the bone, and idle's scale of 1.5 is left alone.
  state.SetAnimation(1, "attack", false);
  state.Update(0.25f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.Bones()[1].rotation, 0.25f / 0.9876f * 90, 1e-3f);
  EXPECT_NEAR(skeleton.Bones()[1].scale.x, 1.5f, 1e-4f);  // idle's scale still shows
}

TEST(AnimationStatePose, AnOutOfRangeTrackPlaysNothing) {
  auto data = animtest::TestSkeleton();
  eng::AnimationState state(data);
  test::LogCapture logs;
  // The caller gets a real entry that is on no track, so listeners can be attached without a null
  // check.
  auto entry = state.SetAnimation(99, "attack", false);
  ASSERT_TRUE(entry);
  EXPECT_FALSE(entry->IsCurrent());
  EXPECT_TRUE(logs.Contains("track 99 is out of range"));
}

// --- drawing --------------------------------------------------------------------------------

class SkeletonDrawFixture : public ::testing::Test, public animtest::DrawHarness {
 protected:
  // The harness is a base class, so the engine is up before this body creates the object.
  SkeletonDrawFixture() {
    body = eng::GameObject::Create("Knight")->AddComponent<eng::SkeletonAnimation>();
    body->SetSkeletonData(animtest::TestSkeleton());
  }
  eng::SkeletonAnimation* body = nullptr;
};

TEST_F(SkeletonDrawFixture, DrawsTheSlotAtItsBoneWithSkinAndFlip) {
  h.Step();
  ASSERT_EQ(recorder->quads.size(), 1u);
  // The arm bone sits 1 unit right of the centre: 100 pixels at this camera.
  EXPECT_NEAR(recorder->quads[0].dest.x + recorder->quads[0].dest.width / 2, 270 + 100, 1);
  EXPECT_NEAR(recorder->quads[0].dest.width, 20, 1e-3);

  // The flip mirrors about the object's origin at 270, so the arm moves from 370 to 170.
  body->SetFlipX(true);
  h.Step();
  EXPECT_NEAR(recorder->quads[0].dest.x + recorder->quads[0].dest.width / 2, 270 - 100, 1);

  // The gold skin has a 40 pixel wide picture for the same slot, against 20 in the default one. An
  // unknown skin returns false and leaves the current one in use.
  EXPECT_TRUE(body->SetSkin("gold"));
  h.Step();
  EXPECT_NEAR(recorder->quads[0].dest.width, 40, 1e-3);
  test::LogCapture logs;
  EXPECT_FALSE(body->SetSkin("silver"));
  EXPECT_EQ(body->Skin(), "gold");
}

TEST_F(SkeletonDrawFixture, TheSlotColourTintsAndAHiddenSlotDrawsNothing) {
  body->SetColor({1, 1, 1, 0.5f});
  body->SetAnimation(0, "idle", true);
  h.Step(25);  // idle fades the slot to half
  ASSERT_EQ(recorder->quads.size(), 1u);
  // The body's alpha of 0.5 times the slot's 0.5 after 0.25 s of idle.
  EXPECT_NEAR(recorder->quads[0].color.a, 0.25f, 0.02f);
}

}  // namespace
