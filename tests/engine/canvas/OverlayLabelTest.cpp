/*
 * Checks labels drawn over the canvases and the scaling of the safe area. A recording renderer
 * takes the place of a real one, so the label test can read a frame's quads after a step: first
 * with a component asking for a label in its Update, then with that component disabled.
 */
#include "engine/canvas/OverlayLabel.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/canvas/Image.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using canvastest::CanvasFixture;
using canvastest::Fill;

class OverlayLabelTest : public CanvasFixture {
 public:
  OverlayLabelTest() {
    auto renderer = std::make_unique<rendertest::RecordingRenderer>();
    // Taken before the move, which hands the renderer over and leaves the local pointer null.
    recorder = renderer.get();
    h.GetEngine().Render().SetRenderer(std::move(renderer));
    h.GetEngine().Render().SetDrawEveryFrame(true);
  }
  rendertest::RecordingRenderer* recorder = nullptr;
};

// Asks for the label from its Update, as a frame-time readout does.
struct Readout : eng::Behaviour {
  void Update() override {
    eng::OverlayStyle style;
    style.fontSize = 28;
    style.color = {0, 1, 0, 1};
    style.alignment = eng::TextAnchor::UpperRight;
    eng::OverlayLabel::Draw({0, 0, 540, 19}, "16.7 ms (60 fps)", style);
  }
};

TEST_F(OverlayLabelTest, DrawnOverTheCanvasesInTheFrameItWasAskedFor) {
  Rect("Backdrop", Fill())->GetGameObject()->AddComponent<eng::Image>()->SetSprite("ui/panel");
  auto* readout = root->AddComponent<Readout>();
  h.Step();
  ASSERT_GE(recorder->quads.size(), 2u);
  // The label has to be the last quad, which puts it above the backdrop.
  const eng::QuadDraw& label = recorder->quads.back();
  EXPECT_EQ(label.dest.x + label.dest.width, 540) << "right-aligned in its rectangle";
  EXPECT_EQ(label.dest.y, 0);
  EXPECT_EQ(eng::OverlayLabel::Pending(), 0) << "forgotten once drawn";
  readout->SetEnabled(false);
  h.Step();
  EXPECT_EQ(recorder->quads.size(), 1u) << "only the backdrop: labels last one frame";
}

TEST_F(CanvasFixture, ASafeAreaSetOnTheDeviceScalesToTheFrame) {
  EXPECT_EQ(eng::Canvas::SafeArea(), (eng::Rect{0, 0, 540, 960})) << "the whole window on desktop";
  eng::Device& device = h.GetEngine().GetPlatform().GetDevice();
  device.SetScreenSize(1080, 2340);
  device.SetSafeArea({0, 96, 1080, 2184});
  const eng::Rect area = eng::Canvas::SafeArea();
  // Each axis scales by its own ratio, 540 / 1080 across and 960 / 2340 down. So y 96 becomes
  // about 39.4 and the far edge, 96 + 2184 = 2280, about 935.4, while the full width gives 540.
  EXPECT_FLOAT_EQ(area.y / 960, 96.0f / 2340);
  EXPECT_FLOAT_EQ(area.YMax() / 960, (96.0f + 2184) / 2340);
  EXPECT_FLOAT_EQ(area.width, 540);
}

}  // namespace
