#include "progression/focus/TutorialFocusItem.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Text.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "progression/focus/FocusItem.h"
#include "tests/support/Harness.h"
#include "tests/support/UiCanvas.h"

namespace focustest {
namespace {

// The swipe-hint widget of content/ on the game's canvas.
class SwipeHintTest : public ::testing::Test {
 protected:
  SwipeHintTest() {
    auto prefab = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/tutorial/TutorialFocusItem");
    EXPECT_NE(prefab, nullptr);
    if (!prefab) return;
    hint = prefab->Instantiate<ropefall::TutorialFocusItem>(ui.Root()->GetTransform());
    EXPECT_NE(hint, nullptr);
    // Three points on the canvas: 300 units right, then 400 up.
    for (eng::Vec2 at : {eng::Vec2{-150, -200}, eng::Vec2{150, -200}, eng::Vec2{150, 200}})
      points.push_back(ui.Box("Point", {10, 10}, at)->GetTransform()->Position());
  }
  eng::Vec3 HandAt() const { return hint->arrow->Position(); }
  float HandAlpha() const { return hint->arrowGroup->Alpha(); }
  bool HandShown() const { return hint->arrow->GetGameObject()->ActiveSelf(); }

  test::Harness h;
  test::UiCanvas ui;
  ropefall::TutorialFocusItem* hint = nullptr;
  std::vector<eng::Vec3> points;
};

TEST_F(SwipeHintTest, TheHandWaitsForTheHoleThenSlidesAlongThePointsAgainAndAgain) {
  ASSERT_NE(hint, nullptr);
  hint->timeMove = 1;  // three points: a slide of 3 s along 700 units
  const float speed = 700.0f / 3;
  const float twoFrames = 2 * speed / 60;
  hint->ShowViews({0, 0}, {400, 500}, points);
  EXPECT_TRUE(hint->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(HandShown());
  h.StepSeconds(0.42);  // the hole has closed in
  ASSERT_TRUE(HandShown());
  EXPECT_NEAR(HandAt().x, points[0].x, 1e-3f);
  EXPECT_FLOAT_EQ(HandAlpha(), 0);
  h.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(hint->textGroup->Alpha(), 1) << "the texts fade in over 0.2 s";

  // 0.2 s and 0.4 s of waiting and 0.2 s of fading in from 0.4 s on; the corner, 300 units
  // along, comes 3/7 into the slide, at the same speed as the rest.
  h.StepSeconds(1.2 + 3.0 * 3 / 7 - 0.67);
  EXPECT_FLOAT_EQ(HandAlpha(), 1);
  EXPECT_NEAR(HandAt().x, points[1].x, twoFrames);
  EXPECT_NEAR(HandAt().y, points[1].y, twoFrames);
  h.StepSeconds(3.0 * 4 / 7 + 0.05);
  EXPECT_NEAR(HandAt().x, points[2].x, 1e-3f);
  EXPECT_NEAR(HandAt().y, points[2].y, 1e-3f);
  h.StepSeconds(0.4 + 0.2 + 1 + 0.2);  // out, a rest, and the next round's first wait
  EXPECT_NEAR(HandAt().x, points[0].x, 1e-3f) << "the swipe starts again";
  EXPECT_FLOAT_EQ(HandAlpha(), 0);
}

TEST_F(SwipeHintTest, ClosingOpensTheHoleFadesTheTextsAndHides) {
  ASSERT_NE(hint, nullptr);
  hint->ShowViews({0, 0}, {400, 500}, points);
  h.StepSeconds(1);
  hint->FailOnTutorial();
  EXPECT_EQ(hint->mainTitleTxt->GetText(), "Oh no!!");
  EXPECT_EQ(hint->descriptionTxt->GetText(), "Try again");
  hint->CloseCompleteStep();
  EXPECT_FALSE(HandShown());
  h.StepSeconds(0.45);
  EXPECT_GT(hint->focusItem->FocusTrs()->SizeDelta().x, 1080) << "the hole opened past the screen";
  EXPECT_TRUE(hint->GetGameObject()->ActiveSelf());
  h.StepSeconds(0.55);
  EXPECT_FALSE(hint->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(hint->textGroup->Alpha(), 0);
}

}  // namespace
}  // namespace focustest
