#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

using eng::GameObject;
using rendertest::PixelOf;

// A headless engine (the real off-screen back end) with a red camera background and a sheet
// of solid sprites.
class ScreenshotFixture : public ::testing::Test {
 protected:
  ScreenshotFixture() {
    camera = GameObject::Create("Camera")->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(4.8f);
    camera->SetBackgroundColor({1, 0, 0, 1});
    auto sheet = std::make_unique<eng::SpriteSheet>("t");
    sheet->Add(rendertest::SolidSprite("t/green", 40, 40, 0x00ff00ff));
    sheet->Add(rendertest::SolidSprite("t/halfblue", 40, 40, 0x0000ff80));
    // Left half white, right half black: shows which way a mirror went.
    std::vector<uint8_t> px(40 * 40 * 4, 0);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        uint8_t* p = &px[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 4];
        p[0] = p[1] = p[2] = x < 20 ? 255 : 0;
        p[3] = 255;
      }
    sheet->Add(std::make_unique<eng::Sprite>("t/split", 40, 40, 100.0f, eng::Vec2{0.5f, 0.5f},
                                             std::move(px)));
    Render().Sprites().AddSheet(std::move(sheet));
  }

  eng::RenderSystem& Render() { return h.GetEngine().Render(); }

  // Steps one frame with a screenshot and reads the PNG back.
  void Shoot(std::vector<uint8_t>& rgba, int& w, int& hgt) {
    auto file = dir.Path() / "shot.png";
    Render().RequestScreenshot(file);
    h.Step();
    ASSERT_TRUE(Render().LastScreenshot() && Render().LastScreenshot()->ok);
    std::string error;
    ASSERT_TRUE(eng::ReadPng(file, rgba, w, hgt, &error)) << error;
  }

  test::Harness h;
  test::TempDir dir;
  eng::Camera* camera = nullptr;
};

TEST_F(ScreenshotFixture, WritesAPngOfTheFrameSize) {
  auto* s = GameObject::Create("s")->AddComponent<eng::SpriteRenderer>("t/green");
  s->GetTransform()->SetPosition({1, 1, 0});
  std::vector<uint8_t> rgba;
  int w = 0, hgt = 0;
  Shoot(rgba, w, hgt);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(hgt, 960);
  EXPECT_EQ(PixelOf(rgba, w, 0, 0), 0xff0000ffu);      // background
  EXPECT_EQ(PixelOf(rgba, w, 370, 380), 0x00ff00ffu);  // the sprite, one unit right and up
  EXPECT_EQ(PixelOf(rgba, w, 370 - 20, 380 - 20), 0x00ff00ffu);
  EXPECT_EQ(PixelOf(rgba, w, 370 + 20, 380), 0xff0000ffu);  // just past its right edge
  EXPECT_EQ(Render().LastScreenshot()->width, 540);
  EXPECT_EQ(Render().LastScreenshot()->frame, 1);
}

TEST_F(ScreenshotFixture, BlendsTintsAndMirrors) {
  auto* blue = GameObject::Create("b")->AddComponent<eng::SpriteRenderer>("t/halfblue");
  blue->GetTransform()->SetPosition({-1, 0, 0});
  auto* tinted = GameObject::Create("t")->AddComponent<eng::SpriteRenderer>("t/green");
  tinted->GetTransform()->SetPosition({1, 0, 0});
  tinted->SetColor({1, 1, 1, 0});  // fully transparent: not drawn
  auto* mirrored = GameObject::Create("m")->AddComponent<eng::SpriteRenderer>("t/split");
  mirrored->GetTransform()->SetPosition({0, -1, 0});
  mirrored->GetTransform()->SetLocalScale({-1, 1, 1});
  auto* flipped = GameObject::Create("f")->AddComponent<eng::SpriteRenderer>("t/split");
  flipped->GetTransform()->SetPosition({0, -2, 0});
  flipped->SetFlipX(true);
  std::vector<uint8_t> rgba;
  int w = 0, hgt = 0;
  Shoot(rgba, w, hgt);
  // Half-transparent blue over red.
  uint32_t mix = PixelOf(rgba, w, 170, 480);
  EXPECT_NEAR(static_cast<int>(mix >> 24), 127, 3);
  EXPECT_EQ((mix >> 16) & 0xff, 0u);
  EXPECT_NEAR(static_cast<int>((mix >> 8) & 0xff), 128, 3);
  EXPECT_EQ(PixelOf(rgba, w, 370, 480), 0xff0000ffu);
  // Both mirrors put the black half on the left.
  EXPECT_EQ(PixelOf(rgba, w, 260, 580), 0x000000ffu);
  EXPECT_EQ(PixelOf(rgba, w, 280, 580), 0xffffffffu);
  EXPECT_EQ(PixelOf(rgba, w, 260, 680), 0x000000ffu);
  EXPECT_EQ(PixelOf(rgba, w, 280, 680), 0xffffffffu);
}

TEST_F(ScreenshotFixture, HeadlessFramesDrawOnlyForScreenshots) {
  GameObject::Create("s")->AddComponent<eng::SpriteRenderer>("t/green");
  h.Step(5);
  EXPECT_EQ(Render().FramesDrawn(), 0);
  EXPECT_EQ(Render().GetRenderer()->TextureCount(), 0);  // not even uploaded

  Render().RequestScreenshot(dir.Path() / "at3.png", 8);
  h.Step(2);
  EXPECT_TRUE(Render().ScreenshotPending());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "at3.png"));
  h.Step();
  EXPECT_FALSE(Render().ScreenshotPending());
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "at3.png"));
  EXPECT_EQ(Render().LastScreenshot()->frame, 8);
  EXPECT_EQ(Render().FramesDrawn(), 1);
  h.Step(3);
  EXPECT_EQ(Render().FramesDrawn(), 1);
}

TEST_F(ScreenshotFixture, FailureIsReportedAndLogged) {
  dir.Write("file", "not a folder");
  test::LogCapture log;
  Render().RequestScreenshot(dir.Path() / "file" / "shot.png");
  h.Step();
  ASSERT_TRUE(Render().LastScreenshot());
  EXPECT_FALSE(Render().LastScreenshot()->ok);
  EXPECT_FALSE(Render().LastScreenshot()->error.empty());
  EXPECT_TRUE(log.Contains("screenshot"));
  EXPECT_FALSE(Render().ScreenshotPending());  // not retried every frame
}

TEST_F(ScreenshotFixture, CreatesMissingFolders) {
  auto file = dir.Path() / "a" / "b" / "shot.png";
  Render().RequestScreenshot(file);
  h.Step();
  EXPECT_TRUE(Render().LastScreenshot()->ok);
  EXPECT_TRUE(std::filesystem::exists(file));
}

// Green pixels of a screenshot: how many, and the box around them.
struct Coverage {
  int count = 0;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

Coverage GreenCoverage(const std::vector<uint8_t>& rgba, int w, int h) {
  Coverage c{0, w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (PixelOf(rgba, w, x, y) == 0x00ff00ffu) {
        ++c.count;
        c.x0 = std::min(c.x0, x);
        c.y0 = std::min(c.y0, y);
        c.x1 = std::max(c.x1, x);
        c.y1 = std::max(c.y1, y);
      }
  return c;
}

struct WholePixelCase {
  const char* name;
  const char* sprite;
  float rotation;
};

class WholePixelShotTest : public ScreenshotFixture,
                           public ::testing::WithParamInterface<WholePixelCase> {};

// The game camera shows 99.999996 pixels per unit, so a 40-pixel sprite (0.4 units) is asked
// for at 39.999996 pixels. It must still cover exactly 40x40 pixels at its place, whether made
// from pixels or from shapes, turned by quarter turns or not.
TEST_P(WholePixelShotTest, FortyPixelSpriteCoversFortyByFortyPixels) {
  Render().Sprites().AddSheet(eng::SpriteSheet::Parse(
      R"({"sprites": [{"name": "green", "size": [40, 40], "shapes": [
           {"kind": "rect", "rect": [0, 0, 40, 40], "fill": "#00ff00"}]}]})",
      "shapes", "shapes.json", nullptr));
  auto* s = GameObject::Create("s")->AddComponent<eng::SpriteRenderer>(GetParam().sprite);
  s->GetTransform()->SetPosition({-0.5f, 0.5f, 0});  // centre at screen (220, 430)
  s->GetTransform()->SetLocalRotation(GetParam().rotation);
  std::vector<uint8_t> rgba;
  int w = 0, hgt = 0;
  Shoot(rgba, w, hgt);
  const Coverage c = GreenCoverage(rgba, w, hgt);
  EXPECT_EQ(c.Width(), 40);
  EXPECT_EQ(c.Height(), 40);
  EXPECT_EQ(c.count, 40 * 40);
  EXPECT_EQ(c.x0, 200);
  EXPECT_EQ(c.y0, 410);
}

INSTANTIATE_TEST_SUITE_P(Sprites, WholePixelShotTest,
                         ::testing::Values(WholePixelCase{"FromPixels", "t/green", 0},
                                           WholePixelCase{"FromShapes", "shapes/green", 0},
                                           WholePixelCase{"QuarterTurn", "shapes/green", 90},
                                           WholePixelCase{"HalfTurn", "t/green", 180},
                                           WholePixelCase{"QuarterTurnBack", "t/green", -90}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turned by an angle that resamples, a sprite keeps its area: a 40-pixel square at 30 degrees
// is not shrunk to 40 x 39.9999962 and then truncated.
TEST_F(ScreenshotFixture, TurnedSpriteKeepsItsSize) {
  auto* s = GameObject::Create("s")->AddComponent<eng::SpriteRenderer>("t/green");
  s->GetTransform()->SetLocalRotation(30);
  std::vector<uint8_t> rgba;
  int w = 0, hgt = 0;
  Shoot(rgba, w, hgt);
  const Coverage c = GreenCoverage(rgba, w, hgt);
  // The turned square's box is 40 (cos 30 + sin 30) = 54.6 pixels across, less a pixel or so
  // that nearest sampling cuts off the corners; shrunk to 39 pixels first it covered 1,520.
  EXPECT_NEAR(c.Width(), 54, 1);
  EXPECT_NEAR(c.Height(), 54, 1);
  EXPECT_NEAR(c.count, 40 * 40, 16);
}

TEST(PngTest, RoundTripAndBadInput) {
  test::TempDir dir;
  std::vector<uint8_t> px{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
  std::string error;
  ASSERT_TRUE(eng::WritePng(dir.Path() / "p.png", px.data(), 2, 2, &error)) << error;
  std::vector<uint8_t> back;
  int w = 0, hgt = 0;
  ASSERT_TRUE(eng::ReadPng(dir.Path() / "p.png", back, w, hgt, &error)) << error;
  EXPECT_EQ(w, 2);
  EXPECT_EQ(hgt, 2);
  EXPECT_EQ(back, px);
  EXPECT_FALSE(eng::WritePng(dir.Path() / "q.png", nullptr, 2, 2, &error));
  EXPECT_FALSE(eng::ReadPng(dir.Path() / "missing.png", back, w, hgt, &error));
  dir.Write("junk.png", "not a png");
  EXPECT_FALSE(eng::ReadPng(dir.Path() / "junk.png", back, w, hgt, &error));
}

}  // namespace
