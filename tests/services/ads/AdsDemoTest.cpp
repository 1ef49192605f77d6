// The ad test panel's buttons, pressed without drawing: each names itself in the debug log and
// drives the ads as its label says.

#include "services/ads/AdsDemo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "sdk/ads/AdScreen.h"
#include "tests/services/ads/AdsFixture.h"
#include "tests/support/RowNames.h"

namespace {

using adstest::AdsFixture;
using ropefall::AdsDemo;
using sdk::AdFormat;
using Action = AdsDemo::Action;

struct PressCase {
  const char* name;
  std::vector<Action> presses;
  std::vector<const char*> lines;  // debug lines, in order, among others
  int rewardedShows;
  int interstitialShows;
  int appOpenShows;
  bool bannerVisible;
};

const PressCase kPresses[] = {
    {"ShowRewardedVideo",
     {Action::ShowRewardedVideo},
     {"Pressed Show Rewarded Video", "Rewarded video callback: earned"},
     1,
     0,
     0,
     false},
    {"LoadInterstitialOnlyLogs",
     {Action::LoadInterstitial},
     {"Pressed Load Interstitial"},
     0,
     0,
     0,
     false},
    // Straight to the manager: neither the cooldown nor the chapter gate is asked.
    {"ShowInterstitialSkipsTheRules",
     {Action::ShowInterstitial},
     {"Pressed Show Interstitial"},
     0,
     1,
     0,
     false},
    {"LoadBannerShowsIt", {Action::LoadBanner}, {"Pressed Load Banner"}, 0, 0, 0, true},
    {"DestroyBannerHidesIt",
     {Action::LoadBanner, Action::DestroyBanner},
     {"Pressed Load Banner", "Pressed Destroy Banner"},
     0,
     0,
     0,
     false},
    // Straight to the manager: the launch count is not asked.
    {"ShowAOA", {Action::ShowAOA}, {"Pressed Show AOA"}, 0, 0, 1, false},
};

class AdsDemoTest : public AdsFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(AdsDemoTest, Press) {
  const PressCase& c = GetParam();
  direct->SetDefaultShow(sdk::SandboxAdNetwork::ShowScript::Earned);
  Build(ropefall::LoggerType::NoLog);
  LoadAll();
  auto* panel = eng::GameObject::Create("AdsDemo")->AddComponent<AdsDemo>();
  test::LogCapture log;
  for (Action a : c.presses) {
    panel->Press(a);
    harness.Step();
  }
  harness.StepSeconds(adstest::kAdSeconds + 2);
  std::vector<std::string> lines;
  for (const auto& [level, text] : log.Lines())
    for (const char* wanted : c.lines)
      if (text.find(wanted) != std::string::npos) lines.push_back(wanted);
  EXPECT_EQ(lines, std::vector<std::string>(c.lines.begin(), c.lines.end()));
  EXPECT_EQ(direct->Shows(AdFormat::Rewarded), c.rewardedShows);
  EXPECT_EQ(direct->Shows(AdFormat::Interstitial), c.interstitialShows);
  EXPECT_EQ(direct->Shows(AdFormat::AppOpen), c.appOpenShows);
  EXPECT_EQ(mediation->IsVisible(AdFormat::Banner, "med_banner"), c.bannerVisible);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsDemoTest, ::testing::ValuesIn(kPresses), test::RowName());

TEST(AdsDemoLayoutTest, FontIsThreeAndAHalfPercentOfTheWidthTruncated) {
  EXPECT_EQ(AdsDemo::FontSize(540), 18);  // 18.9
  EXPECT_EQ(AdsDemo::FontSize(1080), 37);
  ASSERT_EQ(AdsDemo::Buttons().size(), 6u);
  EXPECT_STREQ(AdsDemo::Buttons()[0].label, "Show Rewarded Video");
  EXPECT_FLOAT_EQ(AdsDemo::Buttons()[5].top, 0.45f);
}

}  // namespace
