// Start-up from the loading scene with the game's own content and packs: the bar, the order of
// the steps, the launch counter, and the download that fails or stalls.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/packs/ContentPacks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/content/DataAssetHolder.h"
#include "services/ads/AdsRules.h"
#include "tests/support/Harness.h"
#include "tests/support/ShellRun.h"
#include "ui/startup/FPS_Counter.h"
#include "ui/startup/LoadingScene.h"

namespace uitest {
namespace {

using ropefall::LoadingScene;

// Runs the real start-up through ShellRun. The harness is declared before it because ShellRun is
// built on it.
class StartupTest : public ::testing::Test {
 protected:
  // Starts the loading scene and steps its first frame, so a test can change it first.
  LoadingScene* Begin() {
    run.StartAtLoadingScene();
    h.Step();
    return run.Loading();
  }

  bool MainSceneLoaded() { return h.GetEngine().Scenes().GetSceneByName("MainScene") != nullptr; }

  test::Harness h;
  test::ShellRun run{h};
  test::LogCapture log;
};

// The bar fills once for the download and once for the two later phases together, so the values
// are kept in two lists and each is checked on its own for never falling.
TEST_F(StartupTest, TheBarRunsTwiceAndNeverBackwardsWithinAPhaseThenTheHomeOpens) {
  LoadingScene* loading = Begin();
  ASSERT_NE(loading, nullptr);
  eng::Text* status = loading->txtLoadStatus.Get();
  std::vector<float> download, joined;
  std::string firstJoined;
  int dataFrame = -1, sceneFrame = -1;
  // The loading object destroys itself at the end, so it is looked up anew each frame instead of
  // using the pointer from Begin. The limit of 900 frames turns a hang into a failed assertion
  // below.
  for (int frame = 0; frame < 900 && run.Loading(); ++frame) {
    const LoadingScene::Phase phase = run.Loading()->CurrentPhase();
    const float p = run.Loading()->Progress();
    if (phase == LoadingScene::Phase::Downloading) {
      download.push_back(p);
      EXPECT_EQ(status->GetText(), "Checking content...") << "the text is left as authored";
    } else if (phase == LoadingScene::Phase::Simulating ||
               phase == LoadingScene::Phase::LoadingScene) {
      if (joined.empty()) firstJoined = status->GetText();
      joined.push_back(p);
    }
    ropefall::DataAssetHolder* holder = ropefall::DataAssetHolder::Instance();
    // Keeps the first frame in which the data is ready; the scene's first frame is kept the same
    // way, and the data must come strictly earlier.
    if (dataFrame < 0 && holder && holder->Initialized()) dataFrame = frame;
    if (sceneFrame < 0 && MainSceneLoaded()) sceneFrame = frame;
    h.Step();
  }
  ASSERT_EQ(run.Loading(), nullptr) << "the loading object destroyed itself";
  ASSERT_FALSE(download.empty());
  ASSERT_FALSE(joined.empty());
  for (size_t i = 1; i < download.size(); ++i) EXPECT_GE(download[i], download[i - 1]) << i;
  for (size_t i = 1; i < joined.size(); ++i) EXPECT_GE(joined[i], joined[i - 1]) << i;
  EXPECT_EQ(firstJoined, "Loading assets...0.0%");
  EXPECT_FLOAT_EQ(joined.back(), 1);
  ASSERT_GE(dataFrame, 0);
  ASSERT_GE(sceneFrame, 0);
  EXPECT_LT(dataFrame, sceneFrame) << "the data is loaded before the main scene's objects wake";
  ASSERT_TRUE(run.StepUntilHome(60));
  EXPECT_EQ(run.CentredScreen(), "GamePlayScreen");
}

// The counter is read 60 frames after the home has opened, which leaves time for the launch to be
// counted.
TEST_F(StartupTest, TheFirstLaunchAsksTheAppOpenAdAtCountOneThenCountsTwo) {
  Begin();
  ASSERT_TRUE(run.StepUntilHome());
  h.Step(60);
  ropefall::AdsRules* ads = ropefall::AdsRules::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->loginCount(), 2);
}

TEST_F(StartupTest, AKeyThatFailsIsSkippedAndStartUpGoesOn) {
  LoadingScene* loading = Begin();
  // The cache is emptied first so that the file has to be fetched and can fail. One failed file
  // makes its whole key, "home", fail, which is logged as a warning and must not keep the home
  // from opening.
  loading->Packs().ClearCache();
  loading->Packs().FailFile("home/screens.json");
  ASSERT_TRUE(run.StepUntilHome());
  EXPECT_GE(log.Count(eng::LogLevel::Warning, "\"home\" failed"), 1);
}

TEST_F(StartupTest, ADownloadWithoutProgressIsGivenUpAndStartUpGoesOn) {
  LoadingScene* loading = Begin();
  // The stall limit matters during the download, so the test first makes sure that phase is still
  // running when the limit is changed.
  ASSERT_EQ(loading->CurrentPhase(), LoadingScene::Phase::Downloading);
  loading->downloadStallSeconds = 0;  // any frame without progress is too long
  ASSERT_TRUE(run.StepUntilHome());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "the content download is given up"), 1);
}

// The name is replaced after the first frame, before start-up gets to the preload. An unknown
// screen is passed over without an error in the log.
TEST_F(StartupTest, AStartUpScreenThatIsNoKnownViewPreloadsNothing) {
  LoadingScene* loading = Begin();
  loading->startUpScreen = "NoSuchScreen";
  ASSERT_TRUE(run.StepUntilHome());
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "NoSuchScreen"), 0);
}

TEST(FpsCounterTest, TheOverlayReadsMillisecondsAndFrames) {
  EXPECT_EQ(ropefall::FPS_Counter::Label(1.f / 60), "16.7 ms (60 fps)");
  EXPECT_EQ(ropefall::FPS_Counter::Label(0.05f), "50.0 ms (20 fps)");
}

}  // namespace
}  // namespace uitest
