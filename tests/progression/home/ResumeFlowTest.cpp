// A chapter left in the middle of a wave, and the next start of the game: the resume popup
// shows the chapter and the wave reached; continuing resumes the run at its wave, cancelling
// clears it.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "battle/front/BattleTypes.h"
#include "battle/modes/CampaingnMode.h"
#include "data/player/PlayerModel.h"
#include "engine/canvas/Text.h"
#include "foundation/signals/GameSignal.h"
#include "progression/home/ResumeBattlePopup.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/MainRoad.h"
#include "tests/support/TempDir.h"
#include "ui/popups/UIPopup.h"

namespace {

using ropefall::PlayerModel;
using ropefall::ResumeBattlePopup;

constexpr const char* kButtons = "Overlay/PopupHolder/ResumeBattlePopup/Panel/Buttons/";

// Plays the first chapter into its third wave's fight (index 2), then the game stops.
void QuitInTheThirdWave(const test::TempDir& dir) {
  test::MainRoad road(dir.Path());
  ASSERT_TRUE(road.Fight());
  ASSERT_TRUE(road.PlayUntil(
      [&] {
        ropefall::CampaingnMode* mode = road.Mode();
        return mode->CurrentWave() == 2 &&
               mode->CurrentBattleState() == ropefall::BattleState::Battle &&
               mode->Loop().IsRunning();
      },
      600));
  ASSERT_EQ(PlayerModel::PlayerCampaignProgressInfo().currentWave, 2);
}

ResumeBattlePopup* OpenResume(test::MainRoad& road) {
  road.h.StepUntil([] { return ropefall::UIPopup::GetView<ResumeBattlePopup>() != nullptr; }, 30);
  road.h.StepSeconds(0.5);  // its opening animation
  return ropefall::UIPopup::GetView<ResumeBattlePopup>();
}

TEST(ResumeFlow, TheNextStartOffersTheRunAndContinueResumesItAtItsWave) {
  test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(QuitInTheThirdWave(dir));
  test::MainRoad next(dir.Path());
  ResumeBattlePopup* popup = OpenResume(next);
  ASSERT_NE(popup, nullptr) << "the resume popup at start-up";
  EXPECT_EQ(popup->chapterNumberTxt->GetText(), "Chapter 1");
  EXPECT_EQ(popup->inProgressWaveTxt->GetText(), "3/6");
  ASSERT_TRUE(next.h.Click(std::string(kButtons) + "Continue"));
  ASSERT_TRUE(next.h.StepUntil([&] { return next.Mode()->IsBattleActive; }, 300));
  EXPECT_EQ(next.Mode()->CurrentWave(), 2) << "the run goes on at its wave";
  EXPECT_FALSE(popup->isContinue);
  EXPECT_FALSE(ropefall::UIPopup::IsPopupOn());
}

TEST(ResumeFlow, CancelClearsTheRunAndContinueActsOnce) {
  test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(QuitInTheThirdWave(dir));
  {
    test::MainRoad next(dir.Path());
    ResumeBattlePopup* popup = OpenResume(next);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(next.h.Click(std::string(kButtons) + "Cancel"));
    next.h.StepSeconds(0.5);
    EXPECT_FALSE(PlayerModel::PlayerCampaignProgressInfo().IsCampaignProgress());
    EXPECT_FALSE(next.Mode()->IsBattleActive);
    EXPECT_FALSE(ropefall::UIPopup::IsPopupOn());
  }
  // A popup whose continue was taken ignores a second tap.
  test::MainRoad again(dir.Path(), 0, 2);
  ResumeBattlePopup* popup = OpenResume(again);
  ASSERT_NE(popup, nullptr);
  test::Heard<ropefall::BattleModeType, std::function<void()>> gotos(
      ropefall::GameSignal::Battle().OnGotoBeginBattle);
  popup->OnContinueBtn();
  popup->OnContinueBtn();
  EXPECT_EQ(gotos.Count(), 1u);
}

}  // namespace
