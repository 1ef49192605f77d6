// The game from its first frame, headless, as a player goes through it: the loading scene
// downloads and loads its packs under a bar that never moves back, the home opens on the
// gameplay screen, the tabs page through all six screens, and the fight button enters a chapter
// under the curtain.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/packs/ContentPacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/Harness.h"
#include "tests/support/ShellRun.h"
#include "ui/home/LoadingBlackPanel.h"
#include "ui/home/UIManager.h"
#include "ui/startup/LoadingScene.h"

namespace e2e {
namespace {

int& BattlesBegun() {
  static int begun = 0;
  return begun;
}

TEST(ShellEndToEndTest, FromTheLoadingSceneThroughTheHomeIntoAChapter) {
  test::Harness h;
  test::ShellRun run(h);
  test::LogCapture log;
  BattlesBegun() = 0;

  run.StartAtLoadingScene();
  h.Step();
  ropefall::LoadingScene* loading = run.Loading();
  ASSERT_NE(loading, nullptr);
  float shown = 0;
  bool downloaded = false;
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
    h.Step();
  }
  EXPECT_TRUE(downloaded) << "the packs were downloaded with a bar";
  ASSERT_TRUE(run.StepUntilHome(60));
  EXPECT_EQ(run.CentredScreen(), "GamePlayScreen");

  const char* tabs[] = {"ShopScreen",      "HeroScreen",       "UpgradeScreen",
                        "EquipmentScreen", "BossBattleScreen", "GamePlayScreen"};
  for (const char* tab : tabs) {
    ASSERT_TRUE(h.Click(std::string("UI/NavBar/Tabs/") + tab)) << tab;
    h.StepSeconds(0.5);
    EXPECT_EQ(run.CentredScreen(), tab);
  }

  ropefall::GameSignal::Battle().OnBeginBattle.AddListener(+[] { ++BattlesBegun(); });
  ASSERT_TRUE(h.Click("UI/Pager/Content/GamePlayScreen/WaitBattleZone/Fight"));
  EXPECT_TRUE(ropefall::LoadingBlackPanel::isShow());
  h.StepSeconds(1.4);
  EXPECT_EQ(BattlesBegun(), 0) << "the battle begins behind the curtain, after its hold";
  h.StepSeconds(0.2);
  EXPECT_EQ(BattlesBegun(), 1);
  EXPECT_TRUE(run.Find("UI/Pager/Content/GamePlayScreen/BattleZone"));
  EXPECT_FALSE(run.Find("UI/Pager/Content/GamePlayScreen/WaitBattleZone"));
  EXPECT_FLOAT_EQ(run.Find("UI/NavBar")->GetTransform()->LocalScale().x, 0)
      << "the home menu is hidden";
  h.StepSeconds(1.2);
  EXPECT_FALSE(ropefall::LoadingBlackPanel::isShow()) << "the curtain opened over the battle";
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace e2e
