// The popup flows of a battle that stop the game (pause and resume, pause and leave, a choice
// with a pause over it), with popups that pause the game once their opening ends as the pause
// popup does: none of them may hang at time scale 0.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/popups/UIPopup.h"

namespace uitest {
namespace {

using ropefall::UIPopup;

// Opens the fading popup and pauses the game when its opening animation ends.
void OpenPausing() {
  UIPopup::OpenViewAsync("PopupFade", [](UIPopup* p) {
    p->Anim()->SetStartCompleteCallback([] { eng::Time::SetTimeScale(0); });
  });
}

class PauseFlowTest : public PopupTest {
 protected:
  ~PauseFlowTest() override { eng::Time::SetTimeScale(1); }
};

TEST_F(PauseFlowTest, PauseThenResumeClosesAndTheGameRunsAgain) {
  OpenPausing();
  h.StepSeconds(0.4);
  ASSERT_EQ(eng::Time::TimeScale(), 0) << "paused once the opening ended";
  // Resuming sets the time scale back first, then closes.
  eng::Time::SetTimeScale(1);
  UIPopup::CloseView("PopupFade");
  h.StepSeconds(0.4);
  EXPECT_FALSE(UIPopup::IsPopupOn());
}

TEST_F(PauseFlowTest, AClosingLeftAtTimeScaleZeroWaitsAndEndsOnceTimeRuns) {
  OpenPausing();
  h.StepSeconds(0.4);
  UIPopup::CloseView("PopupFade");
  h.StepSeconds(3);
  EXPECT_TRUE(UIPopup::IsPopupOn()) << "kept as it is: the closing fade runs on game time";
  eng::Time::SetTimeScale(1);
  h.StepSeconds(0.4);
  EXPECT_FALSE(UIPopup::IsPopupOn());
}

TEST_F(PauseFlowTest, APauseOverAChoiceLeavesTheChoiceOpenAndBothWorkWhilePaused) {
  // The choice (priority 5) stays under a pause popup of priority 10.
  ASSERT_NE(Open("PopupC"), nullptr);
  OpenPausing();
  h.StepSeconds(0.4);
  ASSERT_EQ(eng::Time::TimeScale(), 0);
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"PopupC", "PopupFade"}));
  // A popup without animation opens and closes while paused.
  UIPopup::CloseView("PopupC");
  h.Step(2);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"PopupFade"});
  eng::Time::SetTimeScale(1);
  UIPopup::CloseView("PopupFade");
  h.StepSeconds(0.4);
  EXPECT_FALSE(UIPopup::IsPopupOn());
}

}  // namespace
}  // namespace uitest
