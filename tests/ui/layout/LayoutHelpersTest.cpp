/*
 * Checks the helpers that fit the interface to a screen, together with two small canvas helpers.
 * The safe area test sets up a device and activates a component, then reads the anchors it wrote;
 * the fitter test calls static functions with plain numbers and needs no scene. The remaining
 * tests press on a panel that hides itself and send a text to a group of labels, some of which no
 * longer exist.
 */
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/UiCanvas.h"
#include "ui/layout/LayoutHelpers.h"

namespace uitest {
namespace {

struct SafeAreaCase {
  const char* name;
  bool includeBottom, includeTop;
  // Anchors are fractions of the screen, with 0 at the bottom and 1 at the top.
  eng::Vec2 minAnchor, maxAnchor;
};

// The safe area starts at 96 and is 2184 high, so it ends at 96 + 2184 = 2280 of 2340. Including
// an edge moves its anchor to the very end of the screen, 0 or 1, and leaves the other edge alone.
const SafeAreaCase kSafeAreas[] = {
    {"NotchAndBar", false, false, {0, 96.f / 2340}, {1, 2280.f / 2340}},
    {"BottomIncluded", true, false, {0, 0}, {1, 2280.f / 2340}},
    {"TopIncluded", false, true, {0, 96.f / 2340}, {1, 1}},
};

class SafeAreaTest : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaTest, AnchorsFollowTheDevicesSafeArea) {
  const SafeAreaCase& c = GetParam();
  test::Harness h;
  eng::Device& device = h.GetEngine().GetPlatform().GetDevice();
  device.SetScreenSize(1080, 2340);
  device.SetSafeArea({0, 96, 1080, 2184});
  eng::GameObject* go = eng::GameObject::Create("Safe");
  // Inactive until the flags are set, so that the component already finds them when it is switched
  // on.
  go->SetActive(false);
  auto* rect = go->AddComponent<eng::RectTransform>();
  // Offsets other than zero, so the last check can tell kept offsets from cleared ones.
  rect->SetOffsetMin({10, 20});
  auto* safe = go->AddComponent<ropefall::SafeArea>();
  safe->includeBottom = c.includeBottom;
  safe->includeTop = c.includeTop;
  go->SetActive(true);
  EXPECT_NEAR(rect->AnchorMin().x, c.minAnchor.x, 1e-4f);
  EXPECT_NEAR(rect->AnchorMin().y, c.minAnchor.y, 1e-4f);
  EXPECT_NEAR(rect->AnchorMax().x, c.maxAnchor.x, 1e-4f);
  EXPECT_NEAR(rect->AnchorMax().y, c.maxAnchor.y, 1e-4f);
  EXPECT_EQ(rect->OffsetMin(), (eng::Vec2{10, 20})) << "its offsets stay as authored";
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeAreaTest, ::testing::ValuesIn(kSafeAreas), test::RowName());

struct FitCase {
  const char* name;
  float width, height;
  float scale;  // ScaleResolution with its defaults
  float match;  // MultiResolution against 1920 x 1080
};

// On the wide screen the factor is 2.1667 / 1.7778, about 1.219. Narrower screens stay at 1 and
// are not shrunk: 1024 x 768 has an aspect of 1.333, below 1.778. The match is 1 for height on the
// wide screen and 0 for width on the rest.
const FitCase kFits[] = {
    {"WideScreenGrows", 2340, 1080, (2340.f / 1080) / (1920.f / 1080), 1},
    {"FourByThreeKeepsScaleAndMatchesWidth", 1024, 768, 1, 0},
    {"NarrowerLandscapeKeepsScale", 1920, 1440, 1, 0},
    {"PortraitMatchesWidth", 1080, 1920, 1, 0},
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, ResolutionFittersFollowTheAspect) {
  const FitCase& c = GetParam();
  EXPECT_NEAR(ropefall::ScaleResolution::FactorFor(c.width, c.height, 1920, 1080), c.scale, 1e-4f);
  EXPECT_EQ(ropefall::MultiResolution::MatchFor(c.width, c.height, {1920, 1080}), c.match);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitTest, ::testing::ValuesIn(kFits), test::RowName());

TEST(UIAutoCloseTest, AnyPressHidesItEvenOnItself) {
  test::Harness h;
  test::UiCanvas ui;
  eng::GameObject* panel = ui.Box("Panel", {400, 400});
  panel->AddComponent<ropefall::UIAutoClose>();
  h.Step();
  ASSERT_TRUE(h.Click("Canvas/Panel"));
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST(TextUiGroupTest, EveryLabelThatExistsShowsTheText) {
  test::Harness h;
  ropefall::TextUiGroup group;
  group.ShowText("nothing to show");  // an empty group does nothing
  auto* a = eng::GameObject::Create("A")->AddComponent<eng::Text>();
  auto* gone = eng::GameObject::Create("B")->AddComponent<eng::Text>();
  group.textList = {a, gone, nullptr};
  // Destroyed after it was put in the list, so the group meets a dead entry as well as a plain
  // null and must skip both.
  eng::DestroyImmediate(gone->GetGameObject());
  group.ShowText("Hero King");
  EXPECT_EQ(a->GetText(), "Hero King");
}

}  // namespace
}  // namespace uitest
