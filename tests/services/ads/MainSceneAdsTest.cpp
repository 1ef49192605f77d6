// The services as the main scene holds them, on the authored sandbox settings: a headless run
// that asks for a rewarded ad, closes one early and watches the next to its end.

#include <vector>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/SceneManager.h"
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

class MainSceneAdsTest : public ::testing::Test {
 protected:
  MainSceneAdsTest() { eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir); }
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
  ASSERT_TRUE(h.StepUntil([&] { return manager->IsRewardedVideoAvailable(); }, 60 * 30));
  EXPECT_TRUE(ropefall::RemoteConfigService::Instance()->IsLoaded());

  std::vector<bool> granted;
  auto ask = [&] {
    ropefall::AdsRules::Instance()->ShowRewardedVideo([&](bool b) { granted.push_back(b); },
                                                      "x2_reward");
  };
  ask();
  ASSERT_TRUE(h.StepUntil([] { return sdk::AdScreen::Current() != nullptr; }, 60 * 10));
  const float full = sdk::AdScreen::Current()->Remaining();
  h.StepSeconds(2);
  EXPECT_NEAR(sdk::AdScreen::Current()->Remaining(), full - 2, 0.05) << "the overlay counts down";
  sdk::AdScreen::Close();
  h.StepSeconds(1.1);
  EXPECT_TRUE(granted.empty());
  EXPECT_FALSE(AdsManager::isOnShowAd);

  ASSERT_TRUE(h.StepUntil([&] { return manager->IsRewardedVideoAvailable(); }, 60 * 30));
  ask();
  ASSERT_TRUE(h.StepUntil([] { return sdk::AdScreen::Current() != nullptr; }, 60 * 10));
  ASSERT_TRUE(h.StepUntil([] { return sdk::AdScreen::Current()->rewardEarned; }, 60 * 30));
  EXPECT_EQ(granted, std::vector<bool>{true});
  sdk::AdScreen::Close();
  h.StepSeconds(2);
  EXPECT_EQ(granted, std::vector<bool>{true}) << "granted once";
  EXPECT_FALSE(AdsManager::isOnShowAd);
}

}  // namespace
