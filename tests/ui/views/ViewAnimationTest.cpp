/*
 * Holds every kind of view animation to one contract for its start and reverse requests, then
 * checks what is particular to single kinds: timing under a paused game, input blocking, poses and
 * clip events. Animated builds a view object with one animation on it and counts the completions
 * that its callbacks report. A test sets the callback, makes the request, steps the harness past
 * the animation's length and reads the counts. The harness is created before the Animated in each
 * test, since the objects are made and stepped inside it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "ui/views/UIBaseAnimation.h"
#include "ui/views/UIFadeAnimation.h"
#include "ui/views/UIWithClipAnimation.h"

namespace uitest {
namespace {

using ropefall::IAnimation;

enum class Kind { Default, Base, Fade, FadeSetup, Move, Scale };

// An object with a canvas group and a rectangle, and an animation of `kind` on it that counts
// its completions.
struct Animated {
  eng::GameObject* go = nullptr;
  IAnimation* anim = nullptr;
  eng::CanvasGroup* group = nullptr;
  eng::RectTransform* rect = nullptr;
  // Raised by the stored callbacks, not by the requests, so a count says how often an animation
  // completed with a callback in place.
  int starts = 0;
  int reverses = 0;

  explicit Animated(Kind kind) {
    go = eng::GameObject::Create("View");
    rect = go->AddComponent<eng::RectTransform>();
    group = go->AddComponent<eng::CanvasGroup>();
    switch (kind) {
      case Kind::Default:
        anim = go->AddComponent<ropefall::UIDefaultAnimation>();
        break;
      case Kind::Base:
        anim = Wire(go->AddComponent<ropefall::UIBaseAnimation>());
        break;
      case Kind::Fade: {
        auto* fade = go->AddComponent<ropefall::UIFadeAnimation>();
        fade->canvasGroup = group;
        anim = fade;
        break;
      }
      case Kind::FadeSetup: {
        auto* fade = go->AddComponent<ropefall::UIFadeSetupAnimation>();
        fade->canvasGroup = group;
        anim = fade;
        break;
      }
      case Kind::Move:
        anim = Wire(go->AddComponent<ropefall::UIMoveAnimation>());
        break;
      case Kind::Scale:
        anim = Wire(go->AddComponent<ropefall::UIScaleAnimation>());
        break;
    }
  }

  // Base, Move and Scale take both the content rectangle and the group; the fades take only the
  // group, and Default takes neither.
  template <class T>
  T* Wire(T* a) {
    a->content = rect;
    a->canvasGroup = group;
    return a;
  }

  // The callback keeps a pointer to this object, so an Animated must stay in place, neither copied
  // nor moved, while the animation can still complete.
  void ArmStart() {
    anim->SetStartCompleteCallback([this] { ++starts; });
  }
  void ArmReverse() {
    anim->SetReverseCompleteCallBack([this] { ++reverses; });
  }
};

// The chaining rules shared by every sequence kind, in one table.
struct ChainCase {
  const char* name;
  Kind kind;
  float seconds;  // how long the kind's animation lasts (at most)
};

// The lengths are upper bounds for waiting, not exact durations. Default and Base take about a
// frame, which is why one test treats them apart.
const ChainCase kChainCases[] = {
    {"Default", Kind::Default, 0.02f}, {"Base", Kind::Base, 0.02f},
    {"Fade", Kind::Fade, 0.25f},       {"FadeSetup", Kind::FadeSetup, 0.25f},
    {"Move", Kind::Move, 0.22f},       {"Scale", Kind::Scale, 0.3f},
};

class AnimationChainTest : public ::testing::TestWithParam<ChainCase> {
 protected:
  // Waits a tenth of a second beyond the kind's length, so 0.4 seconds for Scale, to let any late
  // or repeated completion show up in the counts.
  void Finish() { h.StepSeconds(GetParam().seconds + 0.1); }
  test::Harness h;
};

TEST_P(AnimationChainTest, StartRunsItsCallbackOnceAndClearsIt) {
  Animated a(GetParam().kind);
  a.ArmStart();
  a.anim->OnStart();
  Finish();
  EXPECT_EQ(a.starts, 1);
  // The second start still plays but finds no stored callback, so the count stays at 1.
  a.anim->OnStart();
  Finish();
  EXPECT_EQ(a.starts, 1) << "cleared after it ran";
  EXPECT_FALSE(a.anim->OnStartCompleteCallBack());
}

TEST_P(AnimationChainTest, StartingTwiceRunsTheCallbackAtTheSecondCompletion) {
  Animated a(GetParam().kind);
  a.ArmStart();
  a.anim->OnStart();
  h.Step();
  // Default and Base may already have completed within that single step, so the count in between
  // is left open for them. The total is 1 either way: a callback that has run is cleared, and the
  // second start cannot run it again.
  if (GetParam().kind != Kind::Default && GetParam().kind != Kind::Base) {
    EXPECT_EQ(a.starts, 0);
  }
  a.anim->OnStart();
  Finish();
  EXPECT_EQ(a.starts, 1);
}

TEST_P(AnimationChainTest, AReverseBeforeTheStartCompletesDropsTheStart) {
  Animated a(GetParam().kind);
  a.ArmStart();
  a.ArmReverse();
  a.anim->OnStart();
  // Requested in the same frame as the start, so no kind has had time to complete its opening.
  // Only a completion clears the start callback, which is why it is still stored at the end.
  a.anim->OnReverse();
  Finish();
  EXPECT_EQ(a.starts, 0);
  EXPECT_EQ(a.reverses, 1);
  EXPECT_TRUE(a.anim->OnStartCompleteCallBack()) << "kept for a later opening";
}

TEST_P(AnimationChainTest, KillNeverCompletesAndStopHoldsForGood) {
  Animated a(GetParam().kind);
  a.ArmStart();
  a.anim->OnStart();
  // Killing ends the run but leaves the callback stored: the last start in this test runs it
  // without arming it again.
  a.anim->OnKill();
  Finish();
  EXPECT_EQ(a.starts, 0);
  a.anim->OnStart();
  a.anim->OnStop();
  // Waits twice the usual time, so that an animation which was merely delayed would be caught.
  Finish();
  Finish();
  EXPECT_EQ(a.starts, 0) << "nothing resumes a stopped animation";
  a.anim->OnStart();
  Finish();
  EXPECT_EQ(a.starts, 1);
}

TEST_P(AnimationChainTest, SettingACallbackReplacesTheStoredOne) {
  Animated a(GetParam().kind);
  int first = 0;
  // The setter returns the animation, so the second call is chained onto the first and replaces
  // its callback before anything has run.
  a.anim->SetReverseCompleteCallBack([&] { ++first; })->SetReverseCompleteCallBack([&] {
    ++a.reverses;
  });
  a.anim->OnReverse();
  Finish();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(a.reverses, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnimationChainTest, ::testing::ValuesIn(kChainCases),
                         test::RowName());

TEST(DefaultAnimationTest, CompletesOneFrameAfterTheRequestAtAnyTimeScale) {
  // Scale 0 stands for a paused game, where an animation waiting on scaled time would never
  // complete.
  for (float scale : {1.f, 0.f}) {
    test::Harness h;
    Animated a(Kind::Default);
    eng::Time::SetTimeScale(scale);
    a.ArmStart();
    h.Step();  // the request comes from inside a frame, as a tap does
    a.anim->OnStart();
    h.Step();
    EXPECT_EQ(a.starts, 1) << "time scale " << scale;
    a.ArmReverse();
    a.anim->OnReverse();
    EXPECT_EQ(a.reverses, 0) << "never inside the request";
    h.Step();
    EXPECT_EQ(a.reverses, 1) << "time scale " << scale;
  }
}

TEST(BaseAnimationTest, BlocksInputWhileOpenAndReleasesItWhenClosing) {
  test::Harness h;
  Animated a(Kind::Base);
  // Set to false first, so that the true read below can only come from OnStart.
  a.group->SetBlocksRaycasts(false);
  a.anim->OnStart();
  EXPECT_TRUE(a.group->BlocksRaycasts());
  h.Step(2);
  a.anim->OnReverse();
  EXPECT_FALSE(a.group->BlocksRaycasts()) << "at once, before the close completes";
}

TEST(FadeAnimationTest, OpensOverAPausedGameAndClosesOnlyWhenTimeRunsAgain) {
  test::Harness h;
  Animated a(Kind::Fade);
  eng::Time::SetTimeScale(0);
  a.ArmStart();
  a.anim->OnStart();
  // The group is already transparent before any frame has run, so the view cannot flash up at full
  // strength.
  EXPECT_FLOAT_EQ(a.group->Alpha(), 0);
  h.StepSeconds(0.3);
  EXPECT_EQ(a.starts, 1) << "the opening fade runs on unscaled time";
  EXPECT_FLOAT_EQ(a.group->Alpha(), 1);

  a.ArmReverse();
  a.anim->OnReverse();
  // Eight times the length of the fade, and still neither the alpha nor the count has moved,
  // because the closing fade runs on scaled time.
  h.StepSeconds(2);
  EXPECT_EQ(a.reverses, 0) << "kept as it is: the closing fade waits for the game";
  EXPECT_FLOAT_EQ(a.group->Alpha(), 1);
  eng::Time::SetTimeScale(1);
  h.StepSeconds(0.3);
  EXPECT_EQ(a.reverses, 1);
  EXPECT_FLOAT_EQ(a.group->Alpha(), 0);
}

struct PoseCase {
  const char* name;
  Kind kind;
  bool open;
  float at;     // seconds after the start
  float value;  // the moved axis or the scale at that time
  float alpha;
};

// Move drops from 300 to -10 and then settles at 0; Scale grows from 0.7 to 1.05 and then settles
// at 1. Closing is not the opening played backwards: Scale first swells to 1.05 while still fully
// opaque, then ends at 0.8. The closing rows run on a freshly built object that was never opened.
const PoseCase kPoses[] = {
    {"MoveStartsAbove", Kind::Move, true, 0, 300, 0},
    {"MoveOvershootsAfterTheFirstStep", Kind::Move, true, 0.2f, -10, 1},
    {"MoveSettlesAtZero", Kind::Move, true, 0.3f, 0, 1},
    {"MoveClosesBackUp", Kind::Move, false, 0.3f, 300, 0},
    {"ScaleStartsSmall", Kind::Scale, true, 0, 0.7f, 0},
    {"ScaleOvershoots", Kind::Scale, true, 0.2f, 1.05f, 1},
    {"ScaleSettlesAtOne", Kind::Scale, true, 0.4f, 1, 1},
    {"ScaleClosingGrowsFirst", Kind::Scale, false, 0.1f, 1.05f, 1},
    {"ScaleClosesAtPointEightNotPointSeven", Kind::Scale, false, 0.4f, 0.8f, 0},
};

class AnimationPoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(AnimationPoseTest, DefaultsPlaceTheContent) {
  const PoseCase& c = GetParam();
  test::Harness h;
  Animated a(c.kind);
  if (c.open)
    a.anim->OnStart();
  else
    a.anim->OnReverse();
  // Rows at time 0 run no frame, so they check the pose that the request itself sets.
  if (c.at > 0) h.StepSeconds(c.at);
  // One number stands for the pose: the y position for Move and the x scale for Scale. The other
  // axes are not checked.
  const float value =
      c.kind == Kind::Move ? a.rect->AnchoredPosition().y : a.go->GetTransform()->LocalScale().x;
  EXPECT_NEAR(value, c.value, 1e-3f);
  EXPECT_NEAR(a.group->Alpha(), c.alpha, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationPoseTest, ::testing::ValuesIn(kPoses), test::RowName());

TEST(ClipAnimationKindTest, TheClipsEndEventCompletesThroughTheNamedHandler) {
  test::Harness h;
  test::LogCapture log;
  eng::GameObject* go = eng::GameObject::Create("View");
  auto* clips = go->AddComponent<eng::ClipAnimation>();
  // With automatic play off, a clip runs only when the test or the view animation asks for it.
  clips->SetPlayAutomatically(false);
  std::vector<std::string> errors;
  for (const char* name : {"Open", "Close"}) {
    // The extra braces around the event make "events" an array with one object in it.
    nlohmann::ordered_json json = {
        {"type", "AnimationClip"},
        {"name", name},
        {"duration", 0.5},
        {"events", {{{"time", "end"}, {"name", "OnCompleteAnimation"}}}}};
    clips->AddClip(eng::AnimationClip::Parse(json, name, "test", &errors));
  }
  nlohmann::ordered_json stray = {{"type", "AnimationClip"},
                                  {"name", "Stray"},
                                  {"duration", 0.1},
                                  {"events", {{{"time", "end"}, {"name", "Quit"}}}}};
  clips->AddClip(eng::AnimationClip::Parse(stray, "Stray", "test", &errors));
  // Parse reports its problems through errors, so a bad clip stops the test here and is not
  // mistaken for a missing completion.
  ASSERT_TRUE(errors.empty());
  auto* anim = go->AddComponent<ropefall::UIWithClipAnimation>();
  anim->openAnim = "Open";
  anim->reverseAnim = "Close";
  int starts = 0;
  anim->SetStartCompleteCallback([&] { ++starts; })->OnStart();
  // The clip lasts 0.5 seconds: at 0.4 its end event has not fired, at 0.6 it has.
  h.StepSeconds(0.4);
  EXPECT_EQ(starts, 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(starts, 1);
  // The names come back in the order in which the clips were added, including the one the view
  // does not use.
  EXPECT_EQ(anim->GetListAnimation(), (std::vector<std::string>{"Open", "Close", "Stray"}));

  // Played directly on the clip component, past its 0.1 seconds, so its end event fires with a
  // name that nothing handles. That logs one error and calls nothing.
  clips->Play("Stray");
  h.StepSeconds(0.2);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "no handler \"Quit\""), 1)
      << "only registered handlers can be named";
}

}  // namespace
}  // namespace uitest
