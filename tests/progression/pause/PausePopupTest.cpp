// The pause and more-balls popups in a real battle of the main scene: the game stands still
// while they are up and runs again however they close; the pause shows the live stats and the
// spells taken, and leaving goes through its warning.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/front/BattleTypes.h"
#include "battle/front/GamePuzzleFront.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/CampaingnMode.h"
#include "data/player/PlayerModel.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "foundation/signals/GameSignal.h"
#include "progression/pause/MoreBallPopup.h"
#include "progression/pause/PausePopup.h"
#include "progression/pause/SpellOwnViewInBattle.h"
#include "progression/pause/StatViewInBattle.h"
#include "progression/result/WinLosePopup.h"
#include "progression/spells/ItemSpellView.h"
#include "progression/spells/SpellsPopup.h"
#include "services/ads/AdsManager.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/MainRoad.h"
#include "tests/support/PopupBot.h"
#include "tests/support/TempDir.h"
#include "ui/popups/UIPopup.h"

namespace {

using ropefall::GameSignal;
using ropefall::PausePopup;
using ropefall::UIPopup;
using Stat = ropefall::CharacterStatType;

constexpr const char* kExit = "UI/Pager/Content/GamePlayScreen/BattleZone/Exit";
constexpr const char* kPause = "Overlay/PopupHolder/PausePopup/Panel/";

class PauseTest : public ::testing::Test {
 protected:
  ~PauseTest() override { eng::Time::SetTimeScale(1); }
  // Fights until the hero's turn loop runs in the given wave (from 0).
  void FightInto(int wave) {
    ASSERT_TRUE(road.Fight());
    ASSERT_TRUE(road.PlayUntil(
        [&] {
          ropefall::CampaingnMode* mode = road.Mode();
          return mode->CurrentWave() == wave &&
                 mode->CurrentBattleState() == ropefall::BattleState::Battle &&
                 mode->Loop().IsRunning();
        },
        300));
  }
  // A tap on the battle display's exit button.
  PausePopup* OpenPause() {
    EXPECT_TRUE(road.h.Click(kExit));
    road.h.StepSeconds(0.6);
    return UIPopup::GetView<PausePopup>();
  }
  std::vector<std::string> OpenNames() const {
    std::vector<std::string> names;
    for (const auto& p : UIPopup::ActivePopups())
      if (p) names.push_back(p->GetGameObject()->Name());
    return names;
  }

  test::TempDir dir;
  test::MainRoad road{dir.Path()};
};

TEST_F(PauseTest, ThePauseStopsTheGameAndShowsTheLiveStatsAndTheSpellsTaken) {
  FightInto(1);  // the bot bought a spell at the first choice
  ropefall::BaseHeroCharacter* hero = road.Mode()->CurrentHero();
  ASSERT_NE(hero, nullptr);
  const float before = ropefall::TotalStatInfo::Instance()->beforeBattleHp;
  hero->characterStats[Stat::Hp].initValue = before + 150;
  PausePopup* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(eng::Time::TimeScale(), 0) << "paused once its opening ended";
  const auto& stats = hero->characterStats.CharacterStats();
  ASSERT_FALSE(pause->statViewInBattles.empty());
  for (size_t i = 0; i < pause->statViewInBattles.size() && i < stats.size(); ++i) {
    const std::string text = pause->statViewInBattles[i]->valuesStatTxt->GetText();
    if (stats[i].statType == Stat::Hp) {
      EXPECT_NE(text.find("<color=#00FF00>"), std::string::npos)
          << "the raised maximum in green after the health before the battle: " << text;
    }
    EXPECT_FALSE(text.empty()) << "row " << i;
  }
  EXPECT_EQ(pause->SpellOwnViewInBattles().size(), pause->SpellInfos().size());
  EXPECT_FALSE(pause->SpellInfos().empty()) << "the spell bought at the first choice";
  road.Screenshot("popups_pause");
  // Time stands still while it is up.
  const int wave = road.Mode()->CurrentWave();
  road.h.StepSeconds(3);
  EXPECT_EQ(road.Mode()->CurrentWave(), wave);
  ASSERT_TRUE(road.h.Click(std::string(kPause) + "Continue"));
  EXPECT_EQ(eng::Time::TimeScale(), 1);
  road.h.StepSeconds(0.6);
  EXPECT_FALSE(UIPopup::IsPopupOn());
}

TEST_F(PauseTest, LeavingGoesThroughTheWarningAndEndsTheBattleWithNothingGranted) {
  FightInto(0);
  const float gold = ropefall::PlayerModel::PlayerGold().Value();
  test::Heard<> ended(GameSignal::Battle().OnEndBattle);
  ASSERT_NE(OpenPause(), nullptr);
  ASSERT_TRUE(road.h.Click(std::string(kPause) + "Leave"));
  EXPECT_TRUE(road.h.Find(std::string(kPause) + "LeaveWarning"));
  ASSERT_TRUE(road.h.Click(std::string(kPause) + "LeaveWarning/Box/No"));
  EXPECT_FALSE(road.h.Find(std::string(kPause) + "LeaveWarning"));
  EXPECT_EQ(eng::Time::TimeScale(), 0) << "still paused";
  ASSERT_TRUE(road.h.Click(std::string(kPause) + "Leave"));
  ASSERT_TRUE(road.h.Click(std::string(kPause) + "LeaveWarning/Box/Close"));
  EXPECT_FALSE(road.h.Find(std::string(kPause) + "LeaveWarning"));
  EXPECT_EQ(eng::Time::TimeScale(), 0);
  ASSERT_TRUE(road.h.Click(std::string(kPause) + "Leave"));
  ASSERT_TRUE(road.h.Click(std::string(kPause) + "LeaveWarning/Box/Yes"));
  EXPECT_EQ(eng::Time::TimeScale(), 1);
  ASSERT_TRUE(road.PlayUntil([&] { return road.Home(); }, 10));
  EXPECT_EQ(ended.Count(), 1u);
  EXPECT_EQ(UIPopup::GetView<ropefall::WinLosePopup>(), nullptr) << "no result";
  EXPECT_FLOAT_EQ(ropefall::PlayerModel::PlayerGold().Value(), gold);
  EXPECT_FALSE(ropefall::PlayerModel::PlayerCampaignProgressInfo().IsCampaignProgress());
}

TEST_F(PauseTest, APauseOverTheSpellChoiceKeepsTheChoiceOpenAndTheWaveStartsAfterIt) {
  ropefall::SpellsPopup* spells = road.UntilSpellChoice();
  ASSERT_NE(spells, nullptr);
  test::Heard<> done(GameSignal::Battle().SpellsDone);
  ASSERT_TRUE(road.h.Click("Overlay/PopupHolder/SpellsPopup/Panel/Pause"));
  road.h.StepSeconds(0.6);
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"SpellsPopup", "PausePopup"}))
      << "priority 11 over the choice's 10: the choice stays";
  EXPECT_EQ(eng::Time::TimeScale(), 0);
  ASSERT_TRUE(road.h.Click(std::string(kPause) + "Close"));
  road.h.StepSeconds(0.6);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"SpellsPopup"});
  road.bot->active = true;
  ASSERT_TRUE(road.PlayUntil([&] { return done.Count() > 0; }, 30));
  ASSERT_TRUE(road.PlayUntil([&] { return road.Mode()->Loop().IsRunning(); }, 30))
      << "the wave started";
}

struct CloseCase {
  const char* name;
  float openFor;  // seconds before the close
  std::function<void()> close;
};

class PauseClose : public PauseTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PauseClose, AnyCloseLetsTheGameRunAgain) {
  FightInto(0);
  UIPopup::OpenViewAsync<PausePopup>([](PausePopup* p) { p->ShowView(); });
  road.h.StepSeconds(GetParam().openFor);
  GetParam().close();
  road.h.StepSeconds(1);
  EXPECT_EQ(eng::Time::TimeScale(), 1);
  EXPECT_FALSE(UIPopup::IsPopupOn());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PauseClose,
    ::testing::Values(
        CloseCase{"CloseAllPopup", 0.6f, [] { UIPopup::CloseAllPopup(); }},
        CloseCase{"CloseViewByClass", 0.6f, [] { UIPopup::CloseView<PausePopup>(); }},
        CloseCase{"ClosedWhileStillOpening", 0.05f, [] { UIPopup::CloseView<PausePopup>(); }},
        CloseCase{"ItsOwnContinue", 0.6f, [] { UIPopup::GetView<PausePopup>()->HideView(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseTest, MoreBallsForAnAdAddThreeHundredAndCallTheOpenerOnce) {
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::Earned);
  FightInto(0);
  ASSERT_TRUE(road.h.StepUntil(
      [] { return ropefall::AdsManager::Instance()->IsRewardedVideoAvailable(); }, 60 * 30));
  road.h.StepSeconds(6);  // an interstitial of the start may still run
  int bought = 0;
  UIPopup::OpenViewAsync<ropefall::MoreBallPopup>(
      [&bought](ropefall::MoreBallPopup* p) { p->Init([&bought] { ++bought; }); });
  road.h.StepSeconds(0.6);
  EXPECT_EQ(eng::Time::TimeScale(), 0);
  const int balls = ropefall::GamePuzzleFront::TotalBallPuzzle();
  ASSERT_TRUE(road.h.Click("Overlay/PopupHolder/MoreBallPopup/Panel/Watch"));
  ASSERT_TRUE(road.h.StepUntil([&] { return bought > 0; }, 60 * 40));
  road.h.StepSeconds(1);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(ropefall::GamePuzzleFront::TotalBallPuzzle(), balls + 300);
  EXPECT_EQ(eng::Time::TimeScale(), 1);
  EXPECT_FALSE(UIPopup::IsPopupOn());
}

TEST_F(PauseTest, AMoreBallsAdClosedEarlyLeavesThePopupUpAndTheGamePaused) {
  road.ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript::ClosedEarly);
  FightInto(0);
  ASSERT_TRUE(road.h.StepUntil(
      [] { return ropefall::AdsManager::Instance()->IsRewardedVideoAvailable(); }, 60 * 30));
  road.h.StepSeconds(6);
  UIPopup::OpenViewAsync<ropefall::MoreBallPopup>(
      [](ropefall::MoreBallPopup* p) { p->Init(nullptr); });
  road.h.StepSeconds(0.6);
  const int balls = ropefall::GamePuzzleFront::TotalBallPuzzle();
  ASSERT_TRUE(road.h.Click("Overlay/PopupHolder/MoreBallPopup/Panel/Watch"));
  road.h.StepSeconds(30);
  EXPECT_EQ(ropefall::GamePuzzleFront::TotalBallPuzzle(), balls);
  EXPECT_EQ(eng::Time::TimeScale(), 0);
  EXPECT_TRUE(UIPopup::IsPopupOn());
  ASSERT_TRUE(road.h.Click("Overlay/PopupHolder/MoreBallPopup/Panel/Close"));
  EXPECT_EQ(eng::Time::TimeScale(), 1);
}

}  // namespace
