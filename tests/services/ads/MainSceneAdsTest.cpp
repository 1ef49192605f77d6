// The services as the main scene holds them, on the authored sandbox settings: a headless run
// that asks for a rewarded ad from the ad test panel, closes one early on the ad overlay and
// watches the next to its end, every press through the canvas, leaving pictures of the panel and
// the overlay beside the build.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/canvas/Text.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "foundation/content/SceneName.h"
#include "sdk/ads/AdScreen.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsRules.h"
#include "services/ads/SandboxNetworkAds.h"
#include "services/analytics/AnalyticsService.h"
#include "services/remoteconfig/RemoteConfigService.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::AdsManager;

// Object paths from the root of the hierarchy, used for both finding and clicking.
constexpr const char* kShowRewarded = "AdsDemo/Show Rewarded Video";
constexpr const char* kClose = "AdOverlay/Ad/Close";
constexpr const char* kCountdown = "AdOverlay/Ad/Countdown";

class MainSceneAdsTest : public ::testing::Test {
 protected:
  MainSceneAdsTest() { eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir); }

  std::string Countdown() const {
    eng::GameObject* go = h.Find(kCountdown);
    // The placeholder text makes a missing overlay show up as a readable mismatch instead of a
    // null access.
    return go ? go->GetComponent<eng::Text>()->GetText() : "(no overlay)";
  }
  // For a person to look at, beside the build.
  void Screenshot(const char* name) {
    std::filesystem::path dir = std::filesystem::path(ROPEFALL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    h.GetEngine().Render().RequestScreenshot(dir / name);
    // The request is carried out during a frame, so the result can be read only after this step.
    h.Step();
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(h.GetEngine().Render().LastScreenshot()->ok);
  }

  test::Harness h;
  test::LogCapture log;
};

TEST_F(MainSceneAdsTest, RewardedAdClosedEarlyGrantsNothingAndWatchedGrantsOnce) {
  ASSERT_TRUE(h.GetEngine().Scenes().LoadScene(ropefall::SceneName::MAIN_SCENE));
  h.Step(2);
  ASSERT_TRUE(ropefall::AnalyticsService::Instance()->IsInitialized());
  AdsManager* manager = AdsManager::Instance();
  ASSERT_EQ(manager->Networks().size(), 2u);
  auto* first = dynamic_cast<ropefall::SandboxNetworkAds*>(manager->Networks()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->networkName, "SandboxDirect");
  // Ads load over several frames, so the test steps until one is ready, with a limit so that a
  // load that never comes fails instead of hanging.
  ASSERT_TRUE(h.StepUntil([&] { return manager->IsRewardedVideoAvailable(); }, 60 * 30));
  EXPECT_TRUE(ropefall::RemoteConfigService::Instance()->IsLoaded());

  auto panel = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/ads/AdsDemo");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->Instantiate(), nullptr);
  h.Step();
  EXPECT_EQ(h.Find("AdOverlay/Ad"), nullptr) << "no ad, no overlay";
  ASSERT_NO_FATAL_FAILURE(Screenshot("ads_test_panel.png"));
  // Counts over the whole test, so the final 1 covers both the ad closed early and the one watched
  // to its end.
  const auto earned = [&] { return log.Count("Rewarded video callback: earned"); };

  ASSERT_TRUE(h.Click(kShowRewarded));
  ASSERT_TRUE(h.StepUntil([] { return sdk::AdScreen::Current() != nullptr; }, 60 * 10));
  h.Step();
  const float full = sdk::AdScreen::Current()->Remaining();
  // The label rounds up, so 4.2 s left reads "Reward in 5 s" and 0 does not appear while time
  // remains.
  EXPECT_EQ(Countdown(), "Reward in " + std::to_string(static_cast<int>(std::ceil(full))) + " s");
  h.StepSeconds(2);
  EXPECT_NEAR(sdk::AdScreen::Current()->Remaining(), full - 2, 0.05) << "the overlay counts down";
  EXPECT_EQ(Countdown(),
            "Reward in " +
                std::to_string(static_cast<int>(std::ceil(sdk::AdScreen::Current()->Remaining()))) +
                " s");
  ASSERT_NO_FATAL_FAILURE(Screenshot("ad_overlay_rewarded.png"));
  // The click itself is delivered, but the overlay lies over the button. The press count staying
  // at 1 proves the panel beneath did not get it.
  ASSERT_TRUE(h.Click(kShowRewarded));
  EXPECT_EQ(log.Count("Pressed Show Rewarded Video"), 1) << "the overlay takes the touch";
  ASSERT_TRUE(h.Click(kClose));
  // Time passes before the check so that a reward granted late would be caught too.
  h.StepSeconds(1.1);
  EXPECT_EQ(earned(), 0) << "closed early: nothing";
  EXPECT_FALSE(AdsManager::isOnShowAd);
  EXPECT_EQ(h.Find("AdOverlay/Ad"), nullptr);

  // The first ad is used up, so another has to be ready before the button can show one.
  ASSERT_TRUE(h.StepUntil([&] { return manager->IsRewardedVideoAvailable(); }, 60 * 30));
  ASSERT_TRUE(h.Click(kShowRewarded));
  ASSERT_TRUE(h.StepUntil([] { return sdk::AdScreen::Current() != nullptr; }, 60 * 10));
  // Nothing closes the ad during this wait, so Current() can be read without a null test.
  ASSERT_TRUE(h.StepUntil([] { return sdk::AdScreen::Current()->rewardEarned; }, 60 * 30));
  // One more frame lets the overlay's text catch up with the flag.
  h.Step();
  EXPECT_EQ(Countdown(), "Reward earned");
  ASSERT_NO_FATAL_FAILURE(Screenshot("ad_overlay_earned.png"));
  ASSERT_TRUE(h.Click(kClose));
  // The grant is checked after the close and a wait, which would also expose a second one.
  h.StepSeconds(2);
  EXPECT_EQ(earned(), 1) << "granted once";
  EXPECT_FALSE(AdsManager::isOnShowAd);
}

}  // namespace
