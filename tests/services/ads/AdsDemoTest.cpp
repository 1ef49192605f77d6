// The ad test panel of content/prefabs/ads, clicked by object path: each button names itself in
// the debug log and drives the ads as its label says; the panel places its buttons from its table.

#include "services/ads/AdsDemo.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "sdk/ads/AdScreen.h"
#include "tests/support/AdsFixture.h"
#include "tests/support/RowNames.h"

namespace {

using adstest::AdsFixture;
using ropefall::AdsDemo;
using sdk::AdFormat;
using Action = AdsDemo::Action;

// Buttons to click and what must follow. The show counts are read from the direct network, the
// banner from the mediation network.
struct PressCase {
  const char* name;
  std::vector<Action> presses;
  std::vector<const char*> lines;  // debug lines, in order, among others
  int rewardedShows;
  int interstitialShows;
  int appOpenShows;
  bool bannerVisible;
};

// LoadInterstitial starts no show and only logs. The two banner rows differ by one more press, so
// the second proves that the banner was taken down again.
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

// The button objects are named by their labels, so the table gives the path too: ShowAOA becomes
// "AdsDemo/Show AOA". An action without a button gives an empty path.
std::string PathOf(Action action) {
  for (const AdsDemo::ButtonSpec& b : AdsDemo::Buttons())
    if (b.action == action) return std::string("AdsDemo/") + b.label;
  return {};
}

// The panel's prefab over the ads layer, with the event system that delivers its clicks.
class PanelFixture : public AdsFixture {
 protected:
  // An ASSERT leaves only the function it stands in, so callers wrap this in
  // ASSERT_NO_FATAL_FAILURE to stop as well. The content root has to be set before the prefab is
  // loaded by its relative path.
  void Open() {
    eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir);
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    prefab = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/ads/AdsDemo");
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(prefab->Instantiate(), nullptr);
    harness.Step();
  }
  std::shared_ptr<eng::Prefab> prefab;
};

class AdsDemoTest : public PanelFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(AdsDemoTest, Click) {
  const PressCase& c = GetParam();
  // A default instead of a queued script, so it holds for every show in the row.
  direct->SetDefaultShow(sdk::SandboxAdNetwork::ShowScript::Earned);
  Build(ropefall::LoggerType::NoLog);
  LoadAll();
  ASSERT_NO_FATAL_FAILURE(Open());
  // Starts after the set-up, so lines logged while building and opening the panel are not matched.
  test::LogCapture log;
  for (Action a : c.presses) {
    ASSERT_TRUE(harness.Click(PathOf(a)));
    // One frame between presses, so that DestroyBanner meets a banner that is already shown.
    harness.Step();
  }
  // Runs a full-screen ad to its end and leaves 2 seconds for the callbacks that follow.
  harness.StepSeconds(adstest::kAdSeconds + 2);
  std::vector<std::string> lines;
  // Gathers the wanted texts in log order. Unrelated lines are skipped, but a wanted text logged
  // twice is added twice and fails the comparison.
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

using AdsDemoPrefabTest = PanelFixture;

// 540 x 960 pixels: each button where its fractions put it, labelled, in an 18-pixel font.
TEST_F(AdsDemoPrefabTest, ButtonsArePlacedLabelledAndSizedFromTheTable) {
  ASSERT_NO_FATAL_FAILURE(Open());
  for (const AdsDemo::ButtonSpec& b : AdsDemo::Buttons()) {
    // Adds the button's label to any failure inside the loop.
    SCOPED_TRACE(b.label);
    eng::GameObject* go = harness.Find(PathOf(b.action));
    ASSERT_NE(go, nullptr);
    eng::Vec3 corners[4];
    go->GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
    // Corner 1 is the top left and corner 3 the bottom right; the two are enough for a rectangle
    // that is not rotated.
    const eng::Vec2 topLeft = eng::CanvasWorldToScreen({corners[1].x, corners[1].y});
    const eng::Vec2 bottomRight = eng::CanvasWorldToScreen({corners[3].x, corners[3].y});
    // The table holds fractions of the screen, so they are scaled by 540 across and 960 down.
    EXPECT_NEAR(topLeft.x, b.left * 540, 0.5f);
    EXPECT_NEAR(topLeft.y, b.top * 960, 0.5f);
    EXPECT_NEAR(bottomRight.x, (b.left + b.width) * 540, 0.5f);
    EXPECT_NEAR(bottomRight.y, (b.top + b.height) * 960, 0.5f);
    const auto* label = go->GetComponentInChildren<eng::Text>();
    EXPECT_EQ(label->GetText(), b.label);
    // The size is truncated in pixels first: 540 * 0.035 = 18.9 gives 18, and 18 / 0.5 = 36 canvas
    // units. Working from the canvas width of 1080 would give 37.
    EXPECT_EQ(label->FontSize(), 36) << "18 pixels at half a pixel per canvas unit";
  }
}

TEST(AdsDemoLayoutTest, FontIsThreeAndAHalfPercentOfTheWidthTruncated) {
  EXPECT_EQ(AdsDemo::FontSize(540), 18);  // 18.9
  // 1080 * 0.035 = 37.8, cut to 37 where rounding would give 38.
  EXPECT_EQ(AdsDemo::FontSize(1080), 37);
  // Stops the test before index 5 is read from a shorter table.
  ASSERT_EQ(AdsDemo::Buttons().size(), 6u);
  EXPECT_STREQ(AdsDemo::Buttons()[0].label, "Show Rewarded Video");
  EXPECT_FLOAT_EQ(AdsDemo::Buttons()[5].top, 0.45f);
}

}  // namespace
