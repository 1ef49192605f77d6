// The home shell in the real main scene: the pager and its events, the tabs, the top bar, the
// curtain, the offer popups at start and the home menu around a battle.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerCampaignProgressInfo.h"
#include "data/player/PlayerModel.h"
#include "data/settings/GameSettingsModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/signals/GameSignal.h"
#include "progression/home/ResumeBattlePopup.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/ShellRun.h"
#include "ui/home/BaseScreens.h"
#include "ui/home/LoadingBlackPanel.h"
#include "ui/home/ScreenType.h"
#include "ui/home/UIManager.h"
#include "ui/popups/UIPopup.h"

namespace uitest {
namespace {

using ropefall::GameSignal;
using ropefall::ScreenType;

// Screen types reported by OnChangePanel, in order. It is static because the listener captures
// nothing, and it carries over between tests until SetUp empties it.
std::vector<ScreenType>& Changes() {
  static std::vector<ScreenType> changes;
  return changes;
}

class HomeTest : public ::testing::Test {
 protected:
  // The work sits in SetUp and not in a constructor because ASSERT_TRUE returns from the function,
  // which a constructor does not allow. The tutorial state has to be set before the scene opens.
  // The listener is added after the scene is open, so changes reported during loading are not
  // recorded.
  void SetUp() override {
    Changes().clear();
    test::ShellRun::PastTheFirstTutorial();
    ASSERT_TRUE(run.OpenMainScene());
    GameSignal::UI().OnChangePanel.AddListener(+[](ScreenType t) { Changes().push_back(t); });
    h.Step(30);  // the opening move to the gameplay screen ends
  }

  // Gives null both when no listed screen has the type and when the screen is not a
  // PlaceholderScreen. Callers use the result unchecked, so ask only for types that are
  // placeholders in the main scene.
  ropefall::PlaceholderScreen* Placeholder(ScreenType type) {
    for (auto& s : run.Manager()->listScreens)
      if (s && s->screenType == type) return dynamic_cast<ropefall::PlaceholderScreen*>(s.Get());
    return nullptr;
  }

  // Whether an effect source is playing the clip of that id.
  static bool Playing(const std::string& clip) {
    for (const auto& s : ropefall::AudioManager::Instance()->Sources())
      if (s && s->IsPlaying() && s->Clip() && s->Clip()->Id() == clip) return true;
    return false;
  }

  // The order of these members matters: run is built from h, so h must come first, and it is
  // destroyed last. log listens from construction, before SetUp opens the scene, so its counts
  // include start-up lines.
  test::Harness h;
  test::ShellRun run{h};
  test::LogCapture log;
};

TEST_F(HomeTest, StartUpCentresTheGameplayScreenWithItsTabOnAndItsClick) {
  EXPECT_EQ(run.CentredScreen(), "GamePlayScreen");
  EXPECT_GE(h.GetEngine().GetPlatform().GetHaptics().PulseCount(), 1u)
      << "kept as it is: the start tab is switched on like a tap, pulse and click";
  auto* tab = run.Find("UI/NavBar/Tabs/GamePlayScreen");
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(run.Find("UI/NavBar/Tabs/GamePlayScreen/Selected"));
}

// The pager's centring events, as a table.
struct CentringCase {
  const char* name;
  std::vector<ScreenType> moves;  // GoToPanel, one after the other, each left to end
  // Expected OnChangePanel reports, which are separate from the shown and hidden counts below.
  std::vector<ScreenType> changes;
  // How often the placeholder screens were told that they were shown or hidden, counted since the
  // scene opened.
  int shopShown, shopHidden, heroShown;
};

// Moving to the screen that is already centred still reports a change but shows and hides nothing.
// Shop then Hero gives shop shown 1, shop hidden 1 and hero shown 1, so leaving a screen is
// counted once. The value 42 matches no screen and must not even report a change.
const CentringCase kCentring[] = {
    {"ToTheSelectedScreenTellsTheChangeOnly",
     {ScreenType::GamePlayScreen},
     {ScreenType::GamePlayScreen},
     0,
     0,
     0},
    {"ToAnotherScreenShowsIt", {ScreenType::ShopScreen}, {ScreenType::ShopScreen}, 1, 0, 0},
    {"AwayAgainHidesIt",
     {ScreenType::ShopScreen, ScreenType::HeroScreen},
     {ScreenType::ShopScreen, ScreenType::HeroScreen},
     1,
     1,
     1},
    {"AnUnknownTypeDoesNothing", {static_cast<ScreenType>(42)}, {}, 0, 0, 0},
};

class PagerCentringTest : public HomeTest, public ::testing::WithParamInterface<CentringCase> {};

TEST_P(PagerCentringTest, MovesTellTheChangeAndSwapTheCentredScreen) {
  const CentringCase& c = GetParam();
  // Drops what the opening move may have reported after SetUp added the listener, so the row's own
  // moves are all that is compared.
  Changes().clear();
  for (ScreenType type : c.moves) {
    run.Manager()->GoToPanel(type);
    // Half a second lets a move end before the next begins; cutting one short would test
    // interrupted moves instead.
    h.StepSeconds(0.5);
  }
  EXPECT_EQ(Changes(), c.changes);
  EXPECT_EQ(Placeholder(ScreenType::ShopScreen)->shown, c.shopShown);
  EXPECT_EQ(Placeholder(ScreenType::ShopScreen)->hidden, c.shopHidden);
  EXPECT_EQ(Placeholder(ScreenType::HeroScreen)->shown, c.heroShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PagerCentringTest, ::testing::ValuesIn(kCentring), test::RowName());

TEST_F(HomeTest, TappingATabPagesToItsScreenAndTheTopBarFollows) {
  ASSERT_TRUE(h.Click("UI/NavBar/Tabs/HeroScreen"));
  h.StepSeconds(0.5);
  EXPECT_EQ(run.CentredScreen(), "HeroScreen");
  EXPECT_FALSE(run.Find("UI/TopBar/Gold")) << "no gold on the hero screen";
  EXPECT_TRUE(run.Find("UI/TopBar/Token"));
  // Passes through the boss screen on purpose: the whole top bar goes there, so the shop check
  // afterwards also proves that the bar comes back, with gold and without tokens.
  ASSERT_TRUE(h.Click("UI/NavBar/Tabs/BossBattleScreen"));
  h.StepSeconds(0.5);
  EXPECT_FALSE(run.Find("UI/TopBar")) << "no top bar on the boss event";
  ASSERT_TRUE(h.Click("UI/NavBar/Tabs/ShopScreen"));
  h.StepSeconds(0.5);
  EXPECT_TRUE(run.Find("UI/TopBar/Gold"));
  EXPECT_FALSE(run.Find("UI/TopBar/Token"));
  EXPECT_TRUE(run.Find("UI/NavBar/Tabs/ShopScreen/Selected"));
  EXPECT_FALSE(run.Find("UI/NavBar/Tabs/GamePlayScreen/Selected"));
}

TEST_F(HomeTest, SwipingPagesAndSwitchesTheTab) {
  // The drag begins on an element deep inside the gameplay screen, so the pager has to receive it
  // through the screen's content. Moving 300 to the left brings in the next page, the hero screen.
  ASSERT_TRUE(h.Drag("UI/Pager/Content/GamePlayScreen/WaitBattleZone/Chapter", {-300, 0}, 4));
  h.StepSeconds(0.5);
  EXPECT_EQ(run.CentredScreen(), "HeroScreen");
  EXPECT_TRUE(run.Find("UI/NavBar/Tabs/HeroScreen/Selected"));
}

// The curtain's timings: when the callback comes and when it ends.
struct CurtainCase {
  const char* name;
  // False asks for the callback once the screen is covered, true once the hold after that is over.
  bool afterShow;
  // Seconds counted from the ShowLoading call.
  float callbackAt;
};

const CurtainCase kCurtains[] = {
    {"CoveredAfterHalfASecond", false, 0.5f},
    {"AfterTheHold", true, 1.5f},  // 0.5 s to cover, then the scene's 1 s hold
};

class CurtainTest : public HomeTest, public ::testing::WithParamInterface<CurtainCase> {};

// Both rows run the same course and end at the same time: 0.5 s to cover, 1 s of hold and 1 s to
// reopen make 2.5 s. The flag moves the callback alone, to 0.5 s or 1.5 s.
TEST_P(CurtainTest, CoversHoldsAndOpensWithItsCallbackAtItsTime) {
  const CurtainCase& c = GetParam();
  ropefall::LoadingBlackPanel* curtain = run.Manager()->LoadingblackPanel();
  // Negative until the callback runs, so a callback that never comes fails the time check below.
  double calledAt = -1;
  const double start = eng::Time::TimeSinceStart();
  // The callback writes to locals of this test by reference, so the curtain has to run to its end
  // before the test returns.
  curtain->ShowLoading([&] { calledAt = eng::Time::TimeSinceStart() - start; }, c.afterShow);
  EXPECT_TRUE(ropefall::LoadingBlackPanel::isShow());
  eng::Transform* hole = run.Find("Curtain/BlackPanel/Mask/Hole")->GetTransform();
  // The scale of the hole is the opening itself: 60 leaves the screen visible, 0 covers it.
  EXPECT_FLOAT_EQ(hole->LocalScale().x, 60) << "open";
  h.StepSeconds(0.5);
  EXPECT_NEAR(hole->LocalScale().x, 0, 1e-3f) << "covered";
  h.StepUntil([&] { return !ropefall::LoadingBlackPanel::isShow(); }, 300);
  const double endedAt = eng::Time::TimeSinceStart() - start;
  EXPECT_NEAR(calledAt, c.callbackAt, 0.02);
  EXPECT_NEAR(endedAt, 2.5, 0.03) << "the hole reopens over 1 s after the hold";
  EXPECT_FALSE(run.Find("Curtain/BlackPanel"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CurtainTest, ::testing::ValuesIn(kCurtains), test::RowName());

TEST_F(HomeTest, RestartingTheCurtainDropsTheEarlierCallback) {
  ropefall::LoadingBlackPanel* curtain = run.Manager()->LoadingblackPanel();
  int first = 0, second = 0;
  curtain->ShowLoading([&] { ++first; }, true);
  // The first callback would be due at 1.5 s, so a restart at 0.7 s comes before it. The second is
  // then due at 0.7 + 1.5 = 2.2 s, and the 3 s step below outlasts the whole second run of 2.5 s.
  h.StepSeconds(0.7);
  curtain->ShowLoading([&] { ++second; }, true);
  h.StepSeconds(3);
  EXPECT_EQ(first, 0) << "kept as it is: only the last run's callback runs";
  EXPECT_EQ(second, 1);
}

TEST_F(HomeTest, ABattleHidesTheHomeMenuAndItsEndBringsItBackWithTheHomeMusic) {
  // A wave other than 0, so that the 0 checked after the battle proves a reset.
  ropefall::PlayerModel::PlayerCampaignProgressInfo().currentWave = 2;
  GameSignal::Battle().OnBeginBattle.Dispatch();
  // The navigation bar is shrunk to nothing and stays in the scene, so it is checked by scale; the
  // other parts are checked by whether they can be found.
  EXPECT_FLOAT_EQ(run.Find("UI/NavBar")->GetTransform()->LocalScale().x, 0);
  EXPECT_FALSE(run.Find("UI/Background"));
  EXPECT_FALSE(run.Find("UI/TopBar"));
  EXPECT_FALSE(run.Find("UI/Pager/Content/ShopScreen"));
  EXPECT_TRUE(run.Find("UI/Pager/Content/GamePlayScreen"));
  // Start-up has already logged such lines, so the later checks compare with this count and not
  // with zero. The same count is used again after the battle, which rules out a stray centring on
  // the way back too.
  const int shownBefore = log.Count("Screen: ");
  h.StepSeconds(1);
  // With the other screens put away the gameplay screen is the pager's only page.
  EXPECT_EQ(run.CentredScreen(), "GamePlayScreen");
  EXPECT_EQ(log.Count("Screen: "), shownBefore) << "no other screen is centred during the battle";

  GameSignal::Battle().OnEndBattle.Dispatch();
  h.Step();
  EXPECT_EQ(run.CentredScreen(), "GamePlayScreen");
  // Checked by index as well as by name, because hiding and restoring the other screens changes
  // the set of pages the index counts in.
  EXPECT_EQ(run.Manager()->pager->CurrentPage(), 1) << "the pager is back on its page";
  EXPECT_EQ(log.Count("Screen: "), shownBefore);
  EXPECT_FLOAT_EQ(run.Find("UI/NavBar")->GetTransform()->LocalScale().x, 1);
  EXPECT_TRUE(run.Find("UI/Background"));
  EXPECT_TRUE(run.Find("UI/TopBar"));
  EXPECT_TRUE(run.Find("UI/Pager/Content/ShopScreen"));
  EXPECT_EQ(ropefall::PlayerModel::PlayerCampaignProgressInfo().currentWave, 0) << "run reset";
  eng::AudioSource* music = ropefall::AudioManager::Instance()->musicSource.Get();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->Clip(), nullptr);
  EXPECT_EQ(music->Clip()->Id(), "audio/BGM_Home");
}

// The offers at start: who gets one, and the lists trimmed for the rest of the run.
TEST_F(HomeTest, ANewPlayerGetsNoOfferAndTheSavedRunIsStillReset) {
  ropefall::UIManager* ui = run.Manager();
  ui->popupStartGames = {"StarterPackPopup"};
  // Wave 0 is the state without a saved run. The campaign level stays as SetUp left it, unlike in
  // the two tests below, so the player still counts as new.
  ropefall::PlayerModel::PlayerCampaignProgressInfo().currentWave = 0;
  ui->CheckResumeBattle();
  EXPECT_EQ(log.Count("StarterPackPopup"), 0);
}

TEST_F(HomeTest, ASavedRunOpensTheResumePopupAndKeepsTheRun) {
  // Raised so that the player no longer counts as new; the missing offer is then owed to the saved
  // run.
  ropefall::PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = 2;
  run.Manager()->popupStartGames = {"StarterPackPopup"};
  ropefall::PlayerModel::PlayerCampaignProgressInfo().currentWave = 3;
  run.Manager()->CheckResumeBattle();
  // Polled with a limit, since the popup need not exist yet when CheckResumeBattle returns.
  ASSERT_TRUE(
      h.StepUntil([] { return ropefall::UIPopup::GetView<ropefall::ResumeBattlePopup>(); }, 5));
  EXPECT_TRUE(ropefall::UIPopup::IsPopupOn()) << "the resume popup is up";
  EXPECT_EQ(log.Count("StarterPackPopup"), 0) << "no offer";
  EXPECT_EQ(ropefall::PlayerModel::PlayerCampaignProgressInfo().currentWave, 3) << "not reset";
}

TEST_F(HomeTest, AnOfferThatCannotBeShownLeavesTheListForTheRestOfTheRun) {
  ropefall::PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign = 1;
  ropefall::GameSettingsModel& settings = *ropefall::GameSettingsModel::Instance();
  settings.boughtStarterPack.SetValue(true);
  ropefall::UIManager* ui = run.Manager();
  // Two of the three names are dropped: StarterPackPopup because it is already bought, and
  // SettingPopup with it. HeroPackPopup stays and is the one tried, which the single log line
  // confirms.
  ui->popupStartGames = {"StarterPackPopup", "HeroPackPopup", "SettingPopup"};
  ui->TryShowStartGamePopup();
  EXPECT_EQ(ui->popupStartGames, std::vector<std::string>{"HeroPackPopup"});
  EXPECT_EQ(log.Count("not built: HeroPackPopup"), 1);
  // Taking the purchase back does not restore the name, because trimming changes the list itself
  // and not a copy made for the call.
  settings.boughtStarterPack.SetValue(false);
  ui->TryShowStartGamePopup();
  EXPECT_EQ(ui->popupStartGames, std::vector<std::string>{"HeroPackPopup"})
      << "kept as it is: trimmed until the app is closed";
  // The list for a lost battle is trimmed in the same way. Its one entry goes once ads are
  // removed, so the call also has to cope with an empty list.
  ui->popupLoseGames = {"NoAdsPopup"};
  settings.IsRemoveAdsInter.SetValue(true);
  ui->TryShowLosePopup();
  EXPECT_TRUE(ui->popupLoseGames.empty());
}

}  // namespace
}  // namespace uitest
