#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Harness.h"

namespace {

using eng::GameObject;
using eng::Sprite;
using eng::SpriteRenderer;

// Sprites drawn through a recording back end under the game camera (orthographic size 4.8 on
// 540x960). "s/ball" is made from shapes; "s/edge" is opaque on its left 21 columns, so the
// column at its middle is half covered once rasterised at half size; "px/solid" is made from
// pixels and can only be scaled.
class ShownScaleTest : public ::testing::Test {
 protected:
  ShownScaleTest() {
    UseRenderer(540, 960);
    Render().SetDrawEveryFrame(true);
    camera = GameObject::Create("Camera")->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(4.8f);
    Render().Sprites().AddSheet(eng::SpriteSheet::Parse(
        R"({"sprites": [
             {"name": "ball", "size": [40, 40], "shapes": [
               {"kind": "circle", "center": [20, 20], "radius": 18, "fill": "#e04040"}]},
             {"name": "edge", "size": [40, 40], "shapes": [
               {"kind": "rect", "rect": [0, 0, 21, 40], "fill": "#ffffff"}]}]})",
        "s", "s.json", nullptr));
    auto pixels = std::make_unique<eng::SpriteSheet>("px");
    pixels->Add(rendertest::SolidSprite("px/solid", 40, 40, 0xffffffff));
    Render().Sprites().AddSheet(std::move(pixels));
  }

  eng::RenderSystem& Render() { return h.GetEngine().Render(); }

  void UseRenderer(int width, int height) {
    auto renderer = std::make_unique<rendertest::RecordingRenderer>(width, height);
    recorder = renderer.get();
    Render().SetRenderer(std::move(renderer));
  }

  SpriteRenderer* Show(const char* sprite) {
    return GameObject::Create(sprite)->AddComponent<SpriteRenderer>(sprite);
  }

  // Steps a frame at `orthographicSize`; the size of the one quad drawn.
  eng::Vec2 DrawnAt(float orthographicSize) {
    camera->SetOrthographicSize(orthographicSize);
    h.Step();
    EXPECT_EQ(recorder->quads.size(), 1u);
    if (recorder->quads.empty()) return {};
    return {recorder->quads[0].dest.width, recorder->quads[0].dest.height};
  }

  int TexturesMade() const { return static_cast<int>(recorder->textures.size()); }
  rendertest::RecordingRenderer::Texture LastTexture() const { return recorder->textures.back(); }

  test::Harness h;
  rendertest::RecordingRenderer* recorder = nullptr;
  eng::Camera* camera = nullptr;
};

TEST_F(ShownScaleTest, RasterisedAgainWhenTheCameraScaleChanges) {
  Show("s/ball");
  EXPECT_EQ(DrawnAt(4.8f), (eng::Vec2{40, 40}));
  ASSERT_EQ(TexturesMade(), 1);
  EXPECT_EQ(LastTexture().width, 40);

  // Zoomed out to half size: a 20-pixel raster, copied 1:1.
  EXPECT_EQ(DrawnAt(9.6f), (eng::Vec2{20, 20}));
  ASSERT_EQ(TexturesMade(), 2);
  EXPECT_EQ(LastTexture().width, 20);
  EXPECT_EQ(LastTexture().height, 20);

  // A non-round scale rounds to whole pixels: 40 x 96/90 = 42.67.
  EXPECT_EQ(DrawnAt(4.5f), (eng::Vec2{43, 43}));
  EXPECT_EQ(LastTexture().width, 43);

  // Scales seen lately are kept, not rasterised again.
  EXPECT_EQ(DrawnAt(4.8f), (eng::Vec2{40, 40}));
  EXPECT_EQ(DrawnAt(9.6f), (eng::Vec2{20, 20}));
  EXPECT_EQ(TexturesMade(), 3);
}

TEST_F(ShownScaleTest, PixelSpritesAreScaledInstead) {
  Show("px/solid");
  EXPECT_EQ(DrawnAt(9.6f), (eng::Vec2{20, 20}));
  ASSERT_EQ(TexturesMade(), 1);
  EXPECT_EQ(LastTexture().width, 40);
}

TEST_F(ShownScaleTest, RastersNoLongerDrawnAreDropped) {
  Show("s/ball");
  DrawnAt(9.6f);
  ASSERT_EQ(TexturesMade(), 1);  // the 20-pixel raster
  DrawnAt(2.4f);                 // then an 80-pixel one
  ASSERT_EQ(TexturesMade(), 2);
  EXPECT_EQ(recorder->TextureCount(), 2);
  h.Step(static_cast<int>(eng::RenderSystem::kKeepRasterFrames) + 1);
  EXPECT_FALSE(recorder->textures[0].live);
  EXPECT_TRUE(recorder->textures[1].live);
  EXPECT_EQ(recorder->TextureCount(), 1);
  // Shown at that scale again, it is rasterised again.
  EXPECT_EQ(DrawnAt(9.6f), (eng::Vec2{20, 20}));
  EXPECT_EQ(TexturesMade(), 3);
  EXPECT_EQ(LastTexture().width, 20);
}

TEST_F(ShownScaleTest, RasterisedForTheFrameOfANewBackEnd) {
  Show("s/ball");
  EXPECT_EQ(DrawnAt(4.8f), (eng::Vec2{40, 40}));
  // A 600x1000 frame shows 104.17 pixels per unit under the same camera.
  UseRenderer(600, 1000);
  EXPECT_EQ(camera->PixelWidth(), 600);
  EXPECT_EQ(camera->PixelHeight(), 1000);
  EXPECT_EQ(DrawnAt(4.8f), (eng::Vec2{42, 42}));
  ASSERT_EQ(TexturesMade(), 1);
  EXPECT_EQ(LastTexture().width, 42);
  EXPECT_EQ(recorder->quads[0].dest.x, 300 - 21);
  EXPECT_EQ(recorder->quads[0].dest.y, 500 - 21);
}

// A tap is tested against the pixels on screen: at half size the middle column of "s/edge" is
// half covered, at full size it is solid.
TEST_F(ShownScaleTest, HitTestsReadThePixelsDrawn) {
  SpriteRenderer* edge = Show("s/edge");
  const Sprite* sprite = edge->GetSprite();
  ASSERT_TRUE(sprite);
  const eng::Vec2 middleColumn{0.005f, 0};  // u = 20.5 / 40
  DrawnAt(4.8f);
  EXPECT_EQ(sprite->ShownSize(), (Sprite::Size{40, 40}));
  EXPECT_TRUE(edge->HitTest(middleColumn, 0.75f));

  DrawnAt(9.6f);
  EXPECT_EQ(sprite->ShownSize(), (Sprite::Size{20, 20}));
  const std::vector<uint8_t> drawn = sprite->Rasterise({20, 20});
  EXPECT_FLOAT_EQ(sprite->AlphaAt(0.5125f, 0.5f),
                  static_cast<float>(rendertest::PixelOf(drawn, 20, 10, 10) & 0xff) / 255.0f);
  EXPECT_NEAR(sprite->AlphaAt(0.5125f, 0.5f), 0.5f, 0.01f);
  EXPECT_FALSE(edge->HitTest(middleColumn, 0.75f));
  EXPECT_TRUE(edge->HitTest(middleColumn, 0.25f));

  DrawnAt(4.8f);
  EXPECT_TRUE(edge->HitTest(middleColumn, 0.75f));
}

}  // namespace
