// The battle display in the real main scene, a campaign chapter entered through the fight
// button: the speed button and its timed boost, the wave line with its stage dots or the boss
// bar, the ball total and the more-balls offer, the exit button.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/front/TimeController.h"
#include "battle/units/BaseCharacter.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerCampaignProgressInfo.h"
#include "data/player/PlayerGameSpeedInfo.h"
#include "data/player/PlayerModel.h"
#include "data/settings/GameSettingsModel.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/ShellRun.h"
#include "ui/battledisplay/BattleViews.h"
#include "ui/battledisplay/BattleZone.h"
#include "ui/home/GamePlayScreen.h"
#include "ui/home/LoadingBlackPanel.h"
#include "ui/popups/UIPopup.h"

namespace uitest {
namespace {

using ropefall::BattleZone;
using ropefall::GameSignal;
using ropefall::PlayerModel;
// Scene path of the battle display. Find and Label take paths below it and add it themselves;
// h.Click takes whole paths, so the tests prepend it there.
constexpr const char* kZone = "UI/Pager/Content/GamePlayScreen/BattleZone";

// The saved state a battle is entered with. The tests fill it by position, so {2, -1, 100} means
// chapter 2, no saved wave and 100 boost seconds; a change in the field order changes every such
// call.
struct Entry {
  int maxChapter = 0;
  // Negative leaves the saved progress untouched; from 0 up it is written as the wave to enter at.
  int savedWave = -1;
  int boostSeconds = 0;
  bool speedUpBought = false;
};

class BattleDisplayTest : public ::testing::Test {
 protected:
  // Opens the main scene and enters the saved chapter as the fight button does.
  void Enter(const Entry& e) {
    // Has to come before the scene opens, because the tutorial controller decides as soon as it
    // enables whether the first tutorial runs.
    test::ShellRun::PastTheFirstTutorial();
    ASSERT_TRUE(run.OpenMainScene());
    // The player's data is written between opening the scene and starting the fight, so that it is
    // in place when the battle is entered.
    PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = e.maxChapter;
    if (e.savedWave >= 0) PlayerModel::PlayerCampaignProgressInfo().UpdateWave(e.savedWave);
    if (e.boostSeconds > 0) {
      PlayerModel::PlayerGameSpeedInfo().SaveRemainingTimeCurrent(e.boostSeconds);
      PlayerModel::PlayerGameSpeedInfo().SetIsUsing(true);
    }
    if (e.speedUpBought) {
      ropefall::GameSettingsModel::Instance()->boughtSpeedUp.SetValue(true);
      ropefall::TimeController::GameSpeedUp();  // what the purchase does
    }
    h.Step(30);
    Fight();
  }
  void Fight() {
    // Taken before the press, so that a second Fight in the same test waits for a new battle
    // instead of being satisfied by the one already heard.
    const size_t before = begun.Count();
    eng::FindObjectOfType<ropefall::GamePlayScreen>()->OnFightBtn(
        ropefall::BattleModeType::CampaignMode, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return begun.Count() > before; }, 300));
    // Taps reach the display once the curtain has opened.
    ASSERT_TRUE(h.StepUntil([] { return !ropefall::LoadingBlackPanel::isShow(); }, 300));
  }

  // An empty path gives the zone itself. The tests read a null result as "not shown", so an object
  // that is hidden and one that does not exist look the same here.
  eng::GameObject* Find(const std::string& path) const {
    return run.Find(std::string(kZone) + (path.empty() ? "" : "/" + path));
  }
  // Gives "(hidden)" for an object that Find does not return, so that one string in a case table
  // can stand for a text or for its absence. An object that is found must carry a Text, since the
  // component is used unchecked.
  std::string Label(const std::string& path) const {
    eng::GameObject* go = Find(path);
    return go ? go->GetComponent<eng::Text>()->GetText() : "(hidden)";
  }
  // Usable only while a battle is shown: once it has ended Find gives null, and this would go
  // through it.
  BattleZone* Zone() const { return Find("")->GetComponent<BattleZone>(); }
  // Keeps the active children in their order under the group, because dots left over from a longer
  // wave stay there hidden. When the group itself is not shown the list is empty.
  std::vector<ropefall::DotProcessView*> ShownDots() const {
    std::vector<ropefall::DotProcessView*> dots;
    eng::GameObject* group = Find("ProcessBattleView/Stages/Dots");
    for (int i = 0; group && i < group->ChildCount(); ++i)
      if (eng::GameObject* dot = group->ChildAt(i); dot->ActiveSelf())
        dots.push_back(dot->GetComponent<ropefall::DotProcessView>());
    return dots;
  }
  // The hero strikes for nothing, so that only the test moves the enemies' health.
  static void DisarmHero() {
    ropefall::BattleController::StatHero()[ropefall::CharacterStatType::Atk].currentValue = 0;
  }
  // Every enemy on the field at that fraction of its health.
  static void WoundEnemies(float fraction) {
    // The fraction is of the initial health, not of what is left, so calls do not add up: 0.5
    // twice leaves half, not a quarter. Nothing is announced here; the display learns of the
    // change when the test dispatches OnUpdateStageBattle.
    for (auto& enemy : ropefall::BattleController::EnemyCharacters()) {
      auto& hp = enemy->Stats()[ropefall::CharacterStatType::Hp];
      hp.currentValue = hp.initValue * fraction;
    }
  }

  test::Harness h;
  test::ShellRun run{h};
  test::LogCapture log;
  // Listens from the fixture's construction on, so no battle can begin unheard; Fight compares its
  // count before and after the press.
  test::Heard<> begun{GameSignal::Battle().OnBeginBattle};
};

// --- the speed button -------------------------------------------------------------------------

struct CountdownCase {
  const char* name;
  int seconds;
  const char* text;
};

class CountdownText : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownText, ShowsSecondsUpToAMinuteThenMinutesAndSeconds) {
  EXPECT_EQ(BattleZone::CountdownText(GetParam().seconds), GetParam().text);
}

// The switch lies between 60 and 61: a full minute is still plain seconds. Above it the seconds
// are not padded, so 125 is 2 minutes and 5 left over, "2m5s".
const CountdownCase kCountdowns[] = {
    {"Zero", 0, "0 s"},
    {"AMinute", 60, "60 s"},
    {"AMinuteAndASecond", 61, "1m1s"},
    {"TwoMinutesFive", 125, "2m5s"},
};
INSTANTIATE_TEST_SUITE_P(Cases, CountdownText, ::testing::ValuesIn(kCountdowns), test::RowName());

struct SpeedCase {
  const char* name;
  Entry entry;
  float speed;
  const char* label;
  // When false, label and countdown are not compared at all, as there is no button to read them
  // from.
  bool buttonShown;
  const char* countdown;  // "(hidden)" when not shown
};

class SpeedAtEntry : public BattleDisplayTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedAtEntry, SetsTheBattleSpeedAndDrawsTheButton) {
  const SpeedCase& c = GetParam();
  // The speed is reached through static calls and may still hold an earlier test's value. Starting
  // from 1, which no row expects, shows that entering the battle set it.
  ropefall::TimeController::SetGameSpeed(1);
  Enter(c.entry);
  EXPECT_FLOAT_EQ(ropefall::TimeController::GameSpeed(), c.speed);
  EXPECT_EQ(Find("Speed") != nullptr, c.buttonShown);
  if (c.buttonShown) {
    EXPECT_EQ(Label("Speed/Label"), c.label);
    EXPECT_EQ(Label("Speed/Countdown"), c.countdown);
  }
}

// The button appears from chapter 2 on, while the speed is 1.3 with or without it. In the boost
// row one of the 100 seconds goes by behind the curtain, and the 99 left read as 1m39s. In the
// pack row Enter has already raised the speed to 2, and entering the battle must not lower it.
const SpeedCase kSpeeds[] = {
    {"ANewPlayerSeesNoSpeedButton", {0}, 1.3f, "x1", false, "(hidden)"},
    {"ChapterOneStillHidesIt", {1}, 1.3f, "x1", false, "(hidden)"},
    {"AfterChapterTwoItIsAtOnePointThree", {2}, 1.3f, "x1", true, "(hidden)"},
    {"ATimedBoostDoublesAndCountsDown", {2, -1, 100}, 2, "x2", true, "1m39s"},
    {"TheSpeedUpPackLeavesTheSpeedAlone", {2, -1, 0, true}, 2, "x2", true, "(hidden)"},
};
INSTANTIATE_TEST_SUITE_P(Cases, SpeedAtEntry, ::testing::ValuesIn(kSpeeds), test::RowName());

TEST_F(BattleDisplayTest, ABoostAtItsEndKeepsDoubleOneMoreSecondThenFallsBackAndSavesZero) {
  // Three seconds are saved: the display shows 2 on entry, then 1, then reaches 0 with the speed
  // still doubled. Only the tick after 0 ends the boost, hides the countdown and leaves 0 saved.
  Enter({2, -1, 3});
  EXPECT_EQ(Label("Speed/Countdown"), "2 s") << "a second went by while the curtain opened";
  h.StepSeconds(1);
  EXPECT_EQ(Label("Speed/Countdown"), "1 s");
  h.StepSeconds(1);
  EXPECT_EQ(Zone()->remainingTime, 0);
  EXPECT_FLOAT_EQ(ropefall::TimeController::GameSpeed(), 2) << "the last second still runs at 2";
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(ropefall::TimeController::GameSpeed(), 1.3f);
  EXPECT_EQ(Label("Speed/Label"), "x1");
  EXPECT_EQ(Label("Speed/Countdown"), "(hidden)");
  EXPECT_EQ(PlayerModel::PlayerGameSpeedInfo().GetRemainingTimeInSeconds(), 0);
}

TEST_F(BattleDisplayTest, LeavingWithABoostSavesItsSecondsAndTheNextBattleGoesOnFromThem) {
  Enter({2, -1, 100});
  const int left = Zone()->remainingTime;
  EXPECT_EQ(left, 99) << "a second went by while the curtain opened";
  GameSignal::Battle().OnEndBattle.Dispatch();
  // Read without a step in between, so the seconds must be saved within the dispatch itself and
  // not on a later frame.
  EXPECT_EQ(PlayerModel::PlayerGameSpeedInfo().GetRemainingTimeInSeconds(), left);
  h.StepSeconds(3);
  EXPECT_EQ(PlayerModel::PlayerGameSpeedInfo().GetRemainingTimeInSeconds(), left)
      << "no battle shown, no countdown";
  // The second entry spends a second of its own behind the curtain, so the 99 saved seconds show
  // as 98.
  Fight();
  EXPECT_EQ(Zone()->remainingTime, left - 1) << "the countdown went on from the saved seconds";
}

TEST_F(BattleDisplayTest, WithTheSpeedUpBoughtTheButtonTogglesAndShowsNoCountdown) {
  Enter({2, -1, 0, true});
  // Enter has already put the speed at 2, so the first tap goes down to 1.3 and the second one
  // back up.
  ASSERT_TRUE(h.Click(std::string(kZone) + "/Speed"));
  EXPECT_FLOAT_EQ(ropefall::TimeController::GameSpeed(), 1.3f);
  EXPECT_EQ(Label("Speed/Label"), "x1");
  ASSERT_TRUE(h.Click(std::string(kZone) + "/Speed"));
  EXPECT_FLOAT_EQ(ropefall::TimeController::GameSpeed(), 2);
  EXPECT_EQ(Label("Speed/Label"), "x2");
  EXPECT_EQ(Label("Speed/Countdown"), "(hidden)");
}

TEST_F(BattleDisplayTest, WithoutABoostTheSpeedButtonOpensTheBoostOffer) {
  Enter({2});
  ASSERT_TRUE(h.Click(std::string(kZone) + "/Speed"));
  h.Step(2);
  // The offer is recognised by the log line that names its popup. The speed must stay at 1.3,
  // since opening the offer grants nothing yet.
  EXPECT_EQ(log.Count("not built: SpeedBoostPopup"), 1);
  EXPECT_FLOAT_EQ(ropefall::TimeController::GameSpeed(), 1.3f);
}

TEST_F(BattleDisplayTest, APuzzleHidesTheWaveLineAndSpeedAndItsEndShowsBothWhateverTheChapter) {
  // Chapter 0 hides the button on entry, so its appearance later can only come from the puzzle's
  // end.
  Enter({0});
  EXPECT_FALSE(Find("Speed"));
  GameSignal::Puzzle().OnBeginPuzzle.Dispatch();
  EXPECT_FALSE(Find("ProcessBattleView"));
  GameSignal::Puzzle().OnEndPuzzle.Dispatch();
  EXPECT_TRUE(Find("ProcessBattleView"));
  EXPECT_TRUE(Find("Speed")) << "a new player sees the speed button after the first puzzle";
}

TEST_F(BattleDisplayTest, TheExitButtonOpensThePausePopup) {
  Enter({0});
  ASSERT_TRUE(h.Click(std::string(kZone) + "/Exit"));
  // Gives the popup time to open; the pause is then read from the log.
  h.StepSeconds(0.6);
  EXPECT_EQ(log.Count("Game paused by PausePopup"), 1);
  // The pause is held behind static calls and could otherwise carry over into the next test.
  ropefall::TimeController::ContinueGame();
}

// Pause and leave: the pause popup ends the battle while the game stands still.
TEST_F(BattleDisplayTest, LeavingWhilePausedBringsTheHomeBackAtOnce) {
  Enter({2, -1, 100});
  ropefall::TimeController::PauseGame();
  GameSignal::Battle().OnEndBattle.Dispatch();
  // A single frame, with the game paused: the return to the home must not wait for a delay or an
  // animation that runs on game time.
  h.Step();
  EXPECT_FALSE(Find(""));
  EXPECT_TRUE(run.Find("UI/Pager/Content/GamePlayScreen/WaitBattleZone"));
  EXPECT_TRUE(run.Find("UI/Pager/Content/ShopScreen"));
  EXPECT_EQ(run.CentredScreen(), "GamePlayScreen");
  EXPECT_EQ(PlayerModel::PlayerGameSpeedInfo().GetRemainingTimeInSeconds(), 99);
  ropefall::TimeController::ContinueGame();
  Fight();
  EXPECT_TRUE(Find("")) << "the next battle enters as usual";
}

// --- the wave line ------------------------------------------------------------------------------

TEST_F(BattleDisplayTest, AWaveShowsOneDotAStageWithTheMarkerOnTheFirst) {
  Enter({0});
  ropefall::BattleController* battle = ropefall::BattleController::Instance();
  // The total is asked from the controller, so the check holds however many waves the chapter's
  // data has.
  EXPECT_EQ(Label("ProcessBattleView/Wave"), "WAVE 1/" + std::to_string(battle->TotalWave()));
  EXPECT_TRUE(Find("ProcessBattleView/Stages"));
  EXPECT_FALSE(Find("ProcessBattleView/Boss"));
  // The argument is the number of stages. Dispatching it by hand gives three dots whatever the
  // chapter's real first wave holds.
  GameSignal::Battle().OnBeginWaveBattle.Dispatch(3);
  const std::vector<ropefall::DotProcessView*> dots = ShownDots();
  ASSERT_EQ(dots.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dots[static_cast<size_t>(i)]->stageIndex, i);
    EXPECT_EQ(dots[static_cast<size_t>(i)]->Started(), i == 0) << "only stage 0 starts at once";
  }
  EXPECT_EQ(dots[0]->HandleSlide.Get()->ChildCount(), 1) << "the marker sits on dot 0";
  GameSignal::Battle().OnBeginWaveBattle.Dispatch(2);
  EXPECT_EQ(ShownDots().size(), 2u) << "dots are reused, the spare one hidden";
}

TEST_F(BattleDisplayTest, ADotFillsWithTheDamageAndAClearedStageRunsItsLineInPointEightSeconds) {
  Enter({0});
  // With nobody on the field WoundEnemies would change nothing, and the fills checked below could
  // not move.
  ASSERT_FALSE(ropefall::BattleController::EnemyCharacters().empty());
  DisarmHero();
  ropefall::DotProcessView* dot = ShownDots().at(0);
  eng::Image* fill = dot->dotProgressBar.Get();
  eng::Slider* line = dot->progressBarSlider.Get();
  WoundEnemies(0.5f);
  GameSignal::Battle().OnUpdateStageBattle.Dispatch(1);
  h.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0) << "another stage's dot does not react";
  GameSignal::Battle().OnUpdateStageBattle.Dispatch(0);
  h.StepSeconds(0.3);
  // Half the health gone is half a dot after 0.3 s. The line to the next dot stays at 0, since it
  // runs only for a cleared stage.
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(line->Value(), 0);

  WoundEnemies(0);
  GameSignal::Battle().OnUpdateStageBattle.Dispatch(0);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1) << "a cleared stage fills its dot at once";
  // Halfway through the 0.8 s the line must be under way, and the wide bounds leave room for
  // easing. The next 0.5 s bring the total to 0.9 s, past the end, so it must then be exactly
  // full.
  h.StepSeconds(0.4);
  EXPECT_GT(line->Value(), 0.2f);
  EXPECT_LT(line->Value(), 0.8f);
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(line->Value(), 1);
}

TEST_F(BattleDisplayTest, TheLastWaveShowsBossWaveAndTheBossBarThatFollowsItsHealth) {
  Enter({0, 5});
  // The saved wave 5 has to be the chapter's last one in the game data; if that data changes the
  // test stops here instead of failing on the labels.
  ASSERT_TRUE(ropefall::BattleController::IsFinalWave());
  EXPECT_EQ(Label("ProcessBattleView/Wave"), "BOSS WAVE");
  EXPECT_FALSE(Find("ProcessBattleView/Stages"));
  ASSERT_TRUE(Find("ProcessBattleView/Boss"));
  auto* bar = Find("ProcessBattleView/Boss")->GetComponent<ropefall::BossProcessView>();
  DisarmHero();
  EXPECT_FLOAT_EQ(bar->MainFill->FillAmount(), 1);
  EXPECT_FLOAT_EQ(bar->DamageFill->FillAmount(), 1);
  WoundEnemies(0.25f);
  GameSignal::Battle().OnUpdateStageBattle.Dispatch(0);
  // This moment falls between the two fills: the damage fill has arrived at 0.25 and the main fill
  // is still on its way. Another 0.1 s, 0.21 s in all, lets that one land too.
  h.StepSeconds(0.11);
  EXPECT_NEAR(bar->DamageFill->FillAmount(), 0.25f, 1e-3f);
  EXPECT_GT(bar->MainFill->FillAmount(), 0.25f) << "the main fill follows 0.02 s later";
  h.StepSeconds(0.1);
  EXPECT_NEAR(bar->MainFill->FillAmount(), 0.25f, 1e-3f);
}

TEST_F(BattleDisplayTest, TheBossDamageViewIsForBossFightsOnly) {
  Enter({0});
  EXPECT_FALSE(Find("BossDamage"));
}

// --- balls
// ------------------------------------------------------------------------------------------

TEST_F(BattleDisplayTest, TheBallTotalFollowsThePuzzle) {
  Enter({0});
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.Dispatch(42);
  EXPECT_EQ(Label("Balls/Count"), "42");
}

struct OfferCase {
  const char* name;
  int maxChapter;
  bool offered;
};

class MoreBallsOffer : public BattleDisplayTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(MoreBallsOffer, IsMadeOnceAWaveFromItsChapter) {
  const OfferCase& c = GetParam();
  Enter({c.maxChapter});
  auto* view = Find("Balls")->GetComponent<ropefall::BonusBallAmountView>();
  EXPECT_EQ(view->myBtn->IsSelect(), c.offered);
  // The tap itself must land in both rows, because an unselected button still takes clicks; the
  // log then tells whether the popup came of it.
  ASSERT_TRUE(h.Click(std::string(kZone) + "/Balls/More"));
  h.StepSeconds(0.6);
  EXPECT_EQ(log.Count("Game paused by MoreBallPopup"), c.offered ? 1 : 0)
      << "an unselected button does nothing";
  ropefall::UIPopup::CloseAllPopup();
  // Called directly in place of a purchase. In the row without an offer it must leave the button
  // unselected as well.
  view->OnBuySuccess();
  EXPECT_FALSE(view->myBtn->IsSelect()) << "one offer a wave";
  // A new wave clears the used offer but not the chapter condition, so before chapter 1 the button
  // stays unselected.
  GameSignal::Battle().OnBeginWaveBattle.Dispatch(1);
  EXPECT_EQ(view->myBtn->IsSelect(), c.offered) << "the next wave offers again";
}

const OfferCase kOffers[] = {
    {"NotBeforeTheFirstChapterIsDone", 0, false},
    {"FromChapterOne", 1, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, MoreBallsOffer, ::testing::ValuesIn(kOffers), test::RowName());

}  // namespace
}  // namespace uitest
