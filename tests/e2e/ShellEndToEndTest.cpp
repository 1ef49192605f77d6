// The game from its first frame, headless, as a player goes through it: the loading scene
// downloads and loads its packs under a bar that never moves back, the home opens on the
// gameplay screen, the tabs page through all six screens, the fight button enters a chapter
// under the curtain, the battle display follows the fight (balls, waves, stage dots) and the
// battle's end brings the home back with its music. Pictures of each step are left in
// build/<preset>/screenshots/ for a person to look at.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/front/BattleFront.h"
#include "data/rewards/GachaItemViewInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Text.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/PopupBot.h"
#include "tests/support/RopeCutter.h"
#include "tests/support/ShellRun.h"
#include "ui/battledisplay/BattleViews.h"
#include "ui/home/LoadingBlackPanel.h"
#include "ui/home/UIManager.h"
#include "ui/popups/GachaResultPopup.h"
#include "ui/popups/UIPopup.h"
#include "ui/startup/LoadingScene.h"

namespace e2e {
namespace {

constexpr const char* kScreen = "UI/Pager/Content/GamePlayScreen";

class ShellEndToEndTest : public ::testing::Test {
 protected:
  // For a person to look at, beside the build.
  void Screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(ROPEFALL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    h.GetEngine().Render().RequestScreenshot(dir / ("shell_" + name + ".png"));
    h.Step();
    ASSERT_TRUE(h.GetEngine().Render().LastScreenshot());
    EXPECT_TRUE(h.GetEngine().Render().LastScreenshot()->ok) << name;
  }

  std::string Label(const std::string& path) const {
    eng::GameObject* go = run.Find(std::string(kScreen) + "/BattleZone/" + path);
    eng::Text* text = go ? go->GetComponent<eng::Text>() : nullptr;
    return text ? text->GetText() : "(hidden)";
  }

  std::vector<ropefall::DotProcessView*> ShownDots() const {
    std::vector<ropefall::DotProcessView*> dots;
    eng::GameObject* group =
        run.Find(std::string(kScreen) + "/BattleZone/ProcessBattleView/Stages/Dots");
    for (int i = 0; group && i < group->ChildCount(); ++i)
      if (eng::GameObject* dot = group->ChildAt(i); dot->ActiveSelf())
        dots.push_back(dot->GetComponent<ropefall::DotProcessView>());
    return dots;
  }

  test::Harness h;
  test::ShellRun run{h};
  test::LogCapture log;
};

TEST_F(ShellEndToEndTest, FromTheLoadingSceneThroughTheHomeIntoAChapterAndBack) {
  test::Heard<> begun(ropefall::GameSignal::Battle().OnBeginBattle);
  test::Heard<> ended(ropefall::GameSignal::Battle().OnEndBattle);
  test::ShellRun::PastTheFirstTutorial();

  run.StartAtLoadingScene();
  h.Step();
  ASSERT_NE(run.Loading(), nullptr);
  float shown = 0;
  bool downloaded = false;
  bool pictured = false;
  std::vector<ropefall::LoadingScene::Phase> phases;
  for (int frame = 0; run.Loading() && frame < 1200; ++frame) {
    const ropefall::LoadingScene::Phase phase = run.Loading()->CurrentPhase();
    if (phases.empty() || phases.back() != phase) {
      phases.push_back(phase);
      shown = 0;  // the bar starts its second run from 0
    }
    const float p = run.Loading()->Progress();
    EXPECT_GE(p + 1e-6f, shown) << "the bar moved back";
    shown = p;
    if (phase == ropefall::LoadingScene::Phase::Downloading && p > 0) downloaded = true;
    if (!pictured && p > 0.3f) {
      pictured = true;
      Screenshot("loading_scene");
    } else {
      h.Step();
    }
  }
  EXPECT_TRUE(downloaded) << "the packs were downloaded with a bar";
  ASSERT_TRUE(run.StepUntilHome(60));
  EXPECT_EQ(run.CentredScreen(), "GamePlayScreen");

  // The navigation pages between the six screens.
  const char* tabs[] = {"ShopScreen",      "HeroScreen",       "UpgradeScreen",
                        "EquipmentScreen", "BossBattleScreen", "GamePlayScreen"};
  for (const char* tab : tabs) {
    ASSERT_TRUE(h.Click(std::string("UI/NavBar/Tabs/") + tab)) << tab;
    h.StepSeconds(0.5);
    EXPECT_EQ(run.CentredScreen(), tab);
    Screenshot(std::string("home_") + tab);
  }

  // The reward popup over the home.
  ropefall::UIPopup::OpenViewAsync<ropefall::GachaResultPopup>([](ropefall::GachaResultPopup* p) {
    using ropefall::GachaItemViewInfo;
    using ropefall::GachaType;
    p->ShowViews(std::vector<std::shared_ptr<GachaItemViewInfo>>{
        std::make_shared<GachaItemViewInfo>(GachaType::Gold, "x250"),
        std::make_shared<GachaItemViewInfo>(GachaType::Gem, "x30"),
        std::make_shared<GachaItemViewInfo>(GachaType::Exp, "x40")});
  });
  ASSERT_TRUE(h.StepUntil([] {
    auto* popup = ropefall::UIPopup::GetView<ropefall::GachaResultPopup>();
    return popup && popup->IsCompleteShowGacha() && popup->Cells().size() == 3;
  }));
  h.StepSeconds(0.5);
  Screenshot("reward_popup");
  ropefall::UIPopup::GetView<ropefall::GachaResultPopup>()->OnCloseBtn();
  h.StepSeconds(2);
  ASSERT_FALSE(ropefall::UIPopup::IsPopupOn());

  // The fight enters a campaign chapter under the curtain.
  // The battle's spell choices and result are answered as a player in a hurry would.
  eng::GameObject::Create("PopupBot")->AddComponent<test::PopupBot>();
  ASSERT_TRUE(h.Click(std::string(kScreen) + "/WaitBattleZone/Fight"));
  EXPECT_TRUE(ropefall::LoadingBlackPanel::isShow());
  EXPECT_EQ(ropefall::BattleFront::CurrentModeType(), ropefall::BattleModeType::CampaignMode)
      << "the mode is chosen at the tap";
  h.StepSeconds(1.4);
  EXPECT_EQ(begun.Count(), 0u) << "the battle begins behind the curtain, after its hold";
  h.StepSeconds(0.2);
  ASSERT_EQ(begun.Count(), 1u);
  EXPECT_TRUE(run.Find(std::string(kScreen) + "/BattleZone"));
  EXPECT_FALSE(run.Find(std::string(kScreen) + "/WaitBattleZone"));
  EXPECT_FLOAT_EQ(run.Find("UI/NavBar")->GetTransform()->LocalScale().x, 0)
      << "the home menu is hidden";
  h.StepSeconds(1.2);
  EXPECT_FALSE(ropefall::LoadingBlackPanel::isShow()) << "the curtain opened over the battle";
  EXPECT_EQ(run.CentredScreen(), "GamePlayScreen");

  // The battle display: balls, waves and stage dots.
  ropefall::BattleController* battle = ropefall::BattleController::Instance();
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(battle->IsBattleActive());
  EXPECT_EQ(Label("ProcessBattleView/Wave"), "WAVE 1/" + std::to_string(battle->TotalWave()));
  EXPECT_EQ(Label("Balls/Count"),
            std::to_string(ropefall::BattleFront::Current()->TotalBallPuzzle()));
  const std::vector<ropefall::DotProcessView*> dots = ShownDots();
  ASSERT_EQ(static_cast<int>(dots.size()), battle->TotalStage());
  eng::GameObject* marker =
      run.Find(std::string(kScreen) + "/BattleZone/ProcessBattleView/Stages/Marker");
  ASSERT_EQ(marker, nullptr) << "the marker left its place for the first dot";
  EXPECT_TRUE(dots[0]->Started());
  EXPECT_EQ(dots[0]->HandleSlide.Get()->ChildCount(), 1) << "the marker sits on the first dot";
  Screenshot("battle_display");

  // The waves go by on the display until the battle's end; a player cuts every puzzle's ropes.
  test::RopeCutter cutter(h.GetEngine().GetInput(), [this] { h.Step(); });
  std::vector<std::string> waveTexts;
  const double end = eng::Time::TimeSinceStart() + 900;
  while (ended.Count() == 0 && eng::Time::TimeSinceStart() < end) {
    h.Step();
    cutter.AfterFrame();
    const std::string wave = Label("ProcessBattleView/Wave");
    if (wave != "(hidden)" && (waveTexts.empty() || waveTexts.back() != wave))
      waveTexts.push_back(wave);
  }
  ASSERT_EQ(ended.Count(), 1u) << "the chapter ended";
  ASSERT_GE(waveTexts.size(), 2u);
  EXPECT_EQ(waveTexts.front(), "WAVE 1/" + std::to_string(battle->TotalWave()));
  EXPECT_EQ(waveTexts.back(), "BOSS WAVE");

  // The home comes back on the gameplay screen, with its music.
  h.Step();
  EXPECT_TRUE(run.Find(std::string(kScreen) + "/WaitBattleZone"));
  EXPECT_FALSE(run.Find(std::string(kScreen) + "/BattleZone"));
  EXPECT_FLOAT_EQ(run.Find("UI/NavBar")->GetTransform()->LocalScale().x, 1);
  EXPECT_TRUE(run.Find("UI/Pager/Content/ShopScreen"));
  EXPECT_EQ(run.CentredScreen(), "GamePlayScreen");
  eng::AudioSource* music = ropefall::AudioManager::Instance()->musicSource.Get();
  ASSERT_TRUE(music && music->Clip());
  EXPECT_EQ(music->Clip()->Id(), "audio/BGM_Home");
  h.StepSeconds(1);
  Screenshot("home_after_battle");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace e2e
