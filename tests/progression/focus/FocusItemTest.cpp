/*
 * Checks the tutorial spotlight, a hole framed by four panels, and the hand that points at a
 * target. ShowView centres the hole on a button and, when given a step, shrinks it there over time
 * and puts a TutorialClickHandler on the button; the tap then completes the step and hides the
 * view. The hand's ShowViews ties a target to a step in the same way. The tests move time on
 * themselves through the harness, so a size read straight after a call is the one at the start of
 * the animation.
 */
#include "progression/focus/FocusItem.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "progression/focus/TutorialArrow.h"
#include "progression/focus/TutorialClickHandler.h"
#include "progression/tutorial/TutorialBeginGameData.h"
#include "progression/tutorial/TutorialData.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/TutorialRig.h"

namespace focustest {
namespace {

using ropefall::DestinationType;

// The spotlight of the tutorial layer of content/, on the 1080 x 1920 canvas.
class FocusTest : public ::testing::Test {
 protected:
  FocusTest() {
    // A finished first tutorial: the layer starts with nothing shown.
    ropefall::TutorialData first;
    first.tutorialType = ropefall::TutorialType::FirstGame;
    first.SetComplete();
    // Built last, after the first tutorial is marked complete, so that the layer comes up with
    // that already done.
    rig.Build();
  }
  // The panel is named by its object under Focus, where the top one is Up and the bottom one is
  // Down.
  eng::Vec2 Size(const char* panel) const {
    return h.Find(std::string("Canvas/HomeTutorial/Focus/") + panel)
        ->GetComponent<eng::RectTransform>()
        ->Size();
  }

  // Declared before the rig, which is constructed from it.
  test::Harness h;
  test::TutorialRig rig{h};
};

struct CoverCase {
  const char* name;
  eng::Vec2 at;    // the hole's anchored position
  eng::Vec2 size;  // and size
  // For RightAndUp, right is 540 - 300 - 50 = 190, left 540 + 300 - 50 = 790, top 960 - 500 - 50 =
  // 410 and bottom 960 + 500 - 50 = 1410. The oversized hole would give 540 - 640 = -100 at the
  // sides, and 0 is expected: a panel never gets a negative size.
  float right, left, top, bottom;
};

// W = 1080, H = 1920: right W/2 - x - w/2, left W/2 + x - w/2, top H/2 - y - h/2,
// bottom H/2 + y - h/2; the top and bottom panels are as wide as the hole.
const CoverCase kCover[] = {
    {"CentredHole", {0, 0}, {200, 100}, 440, 440, 910, 910},
    {"RightAndUp", {300, 500}, {100, 100}, 190, 790, 410, 1410},
    {"LeftAndDown", {-400, -800}, {80, 60}, 900, 100, 1730, 130},
    {"LargerThanTheScreenLeavesNoPanel", {0, 0}, {1280, 2120}, 0, 0, 0, 0},
};

class FocusCoverTest : public FocusTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(FocusCoverTest, FourPanelsFrameTheHole) {
  const CoverCase& c = GetParam();
  // No ShowView runs in this test, so the view is switched on by hand.
  rig.focus->GetGameObject()->SetActive(true);
  rig.focus->FocusTrs()->SetAnchoredPosition(c.at);
  rig.focus->FocusTrs()->SetSizeDelta(c.size);
  // Called after both the position and the size are set, since the panels are worked out from the
  // two together.
  rig.focus->UpdateViewByCover();
  EXPECT_NEAR(Size("Right").x, c.right, 0.01f);
  // The side panels keep the full canvas height wherever the hole is, which is why the top and
  // bottom ones need only its width.
  EXPECT_NEAR(Size("Right").y, 1920, 0.01f);
  EXPECT_NEAR(Size("Left").x, c.left, 0.01f);
  EXPECT_NEAR(Size("Up").y, c.top, 0.01f);
  EXPECT_NEAR(Size("Down").y, c.bottom, 0.01f);
  EXPECT_NEAR(Size("Up").x, c.size.x, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusCoverTest, ::testing::ValuesIn(kCover), test::RowName());

TEST_F(FocusTest, TheHoleClosesInFromPastTheScreenBehindABlockerThatThenGoes) {
  eng::GameObject* target = rig.Target("Target", DestinationType::PlayBtn, {200, 100}, {100, -300});
  auto step = std::make_shared<ropefall::TutorialStep>();
  rig.focus->ShowView(target->GetComponent<eng::RectTransform>(), step);
  eng::GameObject* blocker = rig.focus->bgTrs->GetGameObject();
  // The hole starts 200 units larger than the canvas on each axis, 1080 + 200 by 1920 + 200, and
  // is centred on the target from the start; only its size is animated.
  EXPECT_NEAR(rig.focus->FocusTrs()->SizeDelta().x, 1280, 0.01f);
  EXPECT_NEAR(rig.focus->FocusTrs()->SizeDelta().y, 2120, 0.01f);
  EXPECT_NEAR(rig.focus->FocusTrs()->AnchoredPosition().x, 100, 0.01f);
  EXPECT_NEAR(rig.focus->FocusTrs()->AnchoredPosition().y, -300, 0.01f);
  h.StepSeconds(0.2);
  EXPECT_TRUE(blocker->ActiveSelf());
  const float midway = rig.focus->FocusTrs()->SizeDelta().x;
  EXPECT_LT(midway, 1280);
  EXPECT_GT(midway, 240);
  // Now 0.45 s in all: the hole has closed to the target plus 40 units on each axis, 240 by 140,
  // and the blocker no longer takes the taps.
  h.StepSeconds(0.25);
  EXPECT_FALSE(blocker->ActiveSelf());
  EXPECT_NEAR(rig.focus->FocusTrs()->SizeDelta().x, 240, 0.01f);
  EXPECT_NEAR(rig.focus->FocusTrs()->SizeDelta().y, 140, 0.01f);
  // Half the canvas, less the hole's offset and half its width, is 320: the panels have followed
  // the animation without a call from the test.
  EXPECT_NEAR(Size("Right").x, 540 - 100 - 120, 0.01f);

  EXPECT_FALSE(step->Complete());
  ASSERT_TRUE(h.Click("Canvas/Target"));
  EXPECT_TRUE(step->Complete());
  EXPECT_FALSE(rig.focus->GetGameObject()->ActiveSelf());
  // The handler is looked for one frame after the tap, to give its removal time to take effect.
  h.Step();
  EXPECT_EQ(target->GetComponent<ropefall::TutorialClickHandler>(), nullptr) << "fires once";
}

TEST_F(FocusTest, ThePlainHoleHasNoAnimationAndTheFirstBattleStepIsMarkedToo) {
  eng::GameObject* target = rig.Target("Target", DestinationType::PlayBtn, {200, 100});
  rig.focus->ShowView(target->GetComponent<eng::RectTransform>());
  // Without a step the hole has its final width at once, 200 + 30, with no time stepped.
  EXPECT_NEAR(rig.focus->FocusTrs()->SizeDelta().x, 230, 0.01f);
  EXPECT_EQ(target->GetComponent<ropefall::TutorialClickHandler>(), nullptr);

  auto begin = std::make_shared<ropefall::TutorialBeginGameStep>();
  rig.focus->ShowView(target->GetComponent<eng::RectTransform>(), begin);
  EXPECT_TRUE(rig.focus->IsTutorialBegin());
  // Longer than the closing animation, so the blocker is gone before the click.
  h.StepSeconds(0.5);
  ASSERT_TRUE(h.Click("Canvas/Target"));
  EXPECT_TRUE(begin->Complete());
}

TEST_F(FocusTest, CloseToCompleteOpensTheHolePastTheScreen) {
  eng::GameObject* target = rig.Target("Target", DestinationType::PlayBtn, {200, 100});
  rig.focus->ShowView(target->GetComponent<eng::RectTransform>());
  eng::Tween open = rig.focus->CloseToComplete();
  EXPECT_TRUE(open.IsActive());
  h.StepSeconds(0.45);
  EXPECT_FALSE(open.IsActive());
  EXPECT_NEAR(rig.focus->FocusTrs()->SizeDelta().x, 1280, 0.01f);
  // The hole opens higher than it started in the animated ShowView: 1920 + 800 here, against 2120
  // there.
  EXPECT_NEAR(rig.focus->FocusTrs()->SizeDelta().y, 2720, 0.01f);
  EXPECT_FALSE(rig.focus->bgTrs->GetGameObject()->ActiveSelf());
}

TEST_F(FocusTest, TheHandSitsOnItsTargetInItsOwnLayerAndLeavesAtTheTap) {
  eng::GameObject* first = rig.Target("First", DestinationType::PlayBtn, {200, 100}, {-300, 200});
  eng::GameObject* second = rig.Target("Second", DestinationType::HeroTab, {200, 100}, {300, -200});
  // A button standing on its bottom edge, as the fight button does.
  second->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0});
  auto firstStep = std::make_shared<ropefall::TutorialStep>();
  auto secondStep = std::make_shared<ropefall::TutorialStep>();
  rig.hand->ShowViews(first->GetComponent<eng::RectTransform>(), firstStep);
  // Showing a second target replaces the first, whose step must stay incomplete when the second is
  // tapped.
  rig.hand->ShowViews(second->GetComponent<eng::RectTransform>(), secondStep);
  EXPECT_EQ(rig.hand->GetTransform()->Parent(), rig.layer->GetTransform());
  eng::Vec3 corners[4];
  // Corners 0 and 2 are opposite, so their average is the middle of the button. With the pivot on
  // the bottom edge of a button 100 high, the middle is 50 units above it, and a hand placed at
  // the pivot would fail.
  second->GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
  const eng::Vec3 at = rig.hand->GetTransform()->Position();
  EXPECT_NEAR(at.x, (corners[0].x + corners[2].x) / 2, 0.01f);
  EXPECT_NEAR(at.y, (corners[0].y + corners[2].y) / 2, 0.01f) << "the middle, not the pivot";
  h.Step();
  EXPECT_EQ(first->GetComponent<ropefall::TutorialClickHandler>(), nullptr)
      << "the old target keeps no handler";
  ASSERT_TRUE(h.Click("Canvas/Second"));
  EXPECT_TRUE(secondStep->Complete());
  EXPECT_FALSE(firstStep->Complete());
  EXPECT_FALSE(rig.hand->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace focustest
