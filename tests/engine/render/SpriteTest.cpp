#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using eng::Sprite;
using eng::SpriteSheet;

// A 40x40 ball, as the puzzle draws them.
std::unique_ptr<SpriteSheet> BallSheet() {
  return SpriteSheet::Parse(
      R"({"sprites": [{"name": "ball", "size": [40, 40], "shapes": [
           {"kind": "circle", "center": [20, 20], "radius": 18, "fill": "#e04040",
            "stroke": {"width": 2, "color": "#802020"}}]}]})",
      "t", "t.json", nullptr);
}

struct RasterSizeCase {
  const char* name;
  float scale;
  std::optional<Sprite::Size> expected;
};

class RasterSizeTest : public ::testing::TestWithParam<RasterSizeCase> {};

TEST_P(RasterSizeTest, RoundsTheShownSizeToWholePixels) {
  auto sheet = BallSheet();
  ASSERT_TRUE(sheet && sheet->Find("ball"));
  EXPECT_EQ(sheet->Find("ball")->RasterSize(GetParam().scale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, RasterSizeTest,
    ::testing::Values(
        // 960 pixels / (2 * 4.8) is 99.999996 pixels per unit: still the sprite's own size.
        RasterSizeCase{"GameCamera", 960.0f / (2 * 4.8f) / 100, Sprite::Size{40, 40}},
        RasterSizeCase{"HalfSizeCanvas", 0.5f, Sprite::Size{20, 20}},
        RasterSizeCase{"NonRoundFactor", 1000.0f / 960.0f, Sprite::Size{42, 42}},
        RasterSizeCase{"NeverBelowOnePixel", 0.001f, Sprite::Size{1, 1}},
        RasterSizeCase{"PastTheLargestRaster", 200.0f, std::nullopt},
        RasterSizeCase{"Zero", 0.0f, std::nullopt}, RasterSizeCase{"Negative", -1.0f, std::nullopt},
        RasterSizeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), std::nullopt},
        RasterSizeCase{"Infinite", std::numeric_limits<float>::infinity(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteRasterTest, OwnSizeIsItsOwnPixelsAndPixelSpritesCannotBeRasterised) {
  auto sheet = BallSheet();
  ASSERT_TRUE(sheet && sheet->Find("ball"));
  const Sprite& ball = *sheet->Find("ball");
  EXPECT_TRUE(ball.HasShapes());
  EXPECT_EQ(ball.Rasterise({40, 40}), ball.Pixels());
  EXPECT_EQ(ball.Rasterise({20, 20}).size(), 20u * 20u * 4u);
  EXPECT_TRUE(ball.Rasterise({0, 20}).empty());

  auto solid = rendertest::SolidSprite("t/solid", 8, 8, 0xffffffff);
  EXPECT_FALSE(solid->HasShapes());
  EXPECT_EQ(solid->RasterSize(2), std::nullopt);
  EXPECT_EQ(solid->Rasterise({8, 8}), solid->Pixels());
  EXPECT_TRUE(solid->Rasterise({16, 16}).empty());
}

// Pixels are drawn when first asked for and the last size is kept for the next canvas: whatever
// the order of the requests, each size comes out as a sprite asked for it alone draws it.
TEST(SpriteRasterTest, SamePixelsWhateverOrderTheSizesAreAskedIn) {
  const std::vector<Sprite::Size> order = {{20, 20}, {20, 20}, {30, 30}, {40, 40},
                                           {20, 20}, {30, 30}, {30, 30}, {40, 40}};
  auto sheet = BallSheet();
  ASSERT_TRUE(sheet && sheet->Find("ball"));
  const Sprite& ball = *sheet->Find("ball");
  EXPECT_EQ(ball.ShownSize(), (Sprite::Size{40, 40}));
  EXPECT_GT(ball.AlphaAt(0.5f, 0.5f), 0.99f);  // its own pixels, drawn for the hit test
  for (const Sprite::Size& size : order) {
    auto fresh = BallSheet();
    EXPECT_EQ(ball.Rasterise(size), fresh->Find("ball")->Rasterise(size))
        << size.width << "x" << size.height;
  }
  auto fresh = BallSheet();
  const Sprite& alone = *fresh->Find("ball");
  EXPECT_EQ(ball.Pixels(), alone.Pixels());
  EXPECT_EQ(ball.PixelAt(20, 20), alone.PixelAt(20, 20));
  EXPECT_EQ(alone.Pixels().size(), 40u * 40u * 4u);
}

// A sheet parsed without fonts makes its own for its glyphs; they must still be there when a
// sprite is rasterised again at another size, long after the parse.
TEST(SpriteRasterTest, GlyphsRasteriseAgainAfterTheLoad) {
  auto sheet = SpriteSheet::Parse(
      R"({"sprites": [{"name": "star", "size": [20, 20], "shapes": [
           {"kind": "glyph", "text": "█", "size": 16, "center": [10, 10], "fill": "#fff"}]}]})",
      "t", "t.json", nullptr);
  ASSERT_TRUE(sheet && sheet->Find("star"));
  const std::vector<uint8_t> big = sheet->Find("star")->Rasterise({40, 40});
  ASSERT_EQ(big.size(), 40u * 40u * 4u);
  EXPECT_EQ(rendertest::PixelOf(big, 40, 20, 20) & 0xff, 0xffu);  // the block, twice as big
  EXPECT_EQ(rendertest::PixelOf(big, 40, 0, 0) & 0xff, 0u);
}

}  // namespace
