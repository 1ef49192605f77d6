#include "engine/render/detail/Rasteriser.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RowNames.h"

namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;
using eng::detail::Paint;
using eng::detail::Rasteriser;
using eng::detail::VectorShape;

// One shape on a clear canvas, every pixel taken through its distance: what the rasteriser's
// shortcut for pixels deep inside a shape must reproduce to the bit.
std::vector<uint8_t> PixelByPixel(const VectorShape& shape, int w, int h, Vec2 scale) {
  const float ds = (scale.x + scale.y) / 2;
  const float halfStroke = shape.stroke ? shape.stroke->width / 2 * ds : 0;
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  auto byte = [](float v) { return static_cast<uint8_t>(eng::math::Clamp01(v) * 255.0f + 0.5f); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Vec2 p{(static_cast<float>(x) + 0.5f) / scale.x,
                   (static_cast<float>(y) + 0.5f) / scale.y};
      const float d = Rasteriser::Distance(shape, p) * ds;
      float r = 0, g = 0, b = 0, a = 0;
      auto blend = [&](Color c, float cover) {
        const float s = eng::math::Clamp01(c.a * cover);
        if (s <= 0) return;
        const float keep = 1 - s;
        r = c.r * s + r * keep, g = c.g * s + g * keep, b = c.b * s + b * keep, a = s + a * keep;
      };
      const float opacity = eng::math::Clamp01(shape.opacity);
      if (shape.fill) {
        const float cover = eng::math::Clamp01(0.5f - d);
        if (cover > 0) blend(shape.fill->At(p), cover * opacity);
      }
      if (shape.stroke) {
        const float cover = eng::math::Clamp01(0.5f - (std::fabs(d) - halfStroke));
        if (cover > 0) blend(shape.stroke->paint.At(p), cover * opacity);
      }
      if (a <= 0) continue;
      uint8_t* px = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4];
      px[0] = byte(r / a), px[1] = byte(g / a), px[2] = byte(b / a), px[3] = byte(a);
    }
  return out;
}

Paint Solid(Color c) {
  Paint p;
  p.color = c;
  return p;
}

// Top to bottom unless `to` says otherwise.
Paint Gradient(Vec2 to = {0, 120}) {
  Paint p;
  p.kind = Paint::Kind::Linear;
  p.from = {0, 0};
  p.to = to;
  p.stops = {{0, Color{0.2f, 0.25f, 0.48f, 1}}, {1, Color{0.11f, 0.14f, 0.28f, 1}}};
  return p;
}

VectorShape RectShape(Rect r, float radius, Paint fill) {
  VectorShape s;
  s.kind = VectorShape::Kind::Rect;
  s.rect = r;
  s.radius = radius;
  s.fill = fill;
  return s;
}

VectorShape Circle(Vec2 c, Vec2 radii, Paint fill) {
  VectorShape s;
  s.kind = VectorShape::Kind::Ellipse;
  s.center = c;
  s.radii = radii;
  s.fill = fill;
  return s;
}

VectorShape Stroked(VectorShape s, float width) {
  s.stroke = eng::detail::Stroke{width, Solid({0.9f, 0.75f, 0.35f, 1})};
  return s;
}

VectorShape Faded(VectorShape s, float opacity) {
  s.opacity = opacity;
  return s;
}

struct InteriorCase {
  std::string name;
  VectorShape shape;
  int width, height;  // the canvas, the shapes' 120x120 pixel space scaled onto it
};

class RasteriserInteriorTest : public ::testing::TestWithParam<InteriorCase> {};

TEST_P(RasteriserInteriorTest, MatchesThePixelByPixelDistanceTest) {
  const InteriorCase& c = GetParam();
  const Vec2 scale{static_cast<float>(c.width) / 120, static_cast<float>(c.height) / 120};
  Rasteriser raster(c.width, c.height, scale);
  raster.Draw(c.shape, nullptr);
  const std::vector<uint8_t> got = raster.ToRgba();
  const std::vector<uint8_t> want = PixelByPixel(c.shape, c.width, c.height, scale);
  ASSERT_EQ(got.size(), want.size());
  size_t wrong = 0;
  for (size_t i = 0; i < got.size(); ++i) wrong += got[i] != want[i];
  EXPECT_EQ(wrong, 0u);
}

const Color kWhite{1, 1, 1, 1};
const Color kHalfRed{0.9f, 0.2f, 0.2f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Shapes, RasteriserInteriorTest,
    ::testing::Values(
        InteriorCase{"WholeSquareAtScreenSize", RectShape({0, 0, 120, 120}, 0, Solid(kWhite)), 540,
                     960},
        InteriorCase{"SquareShrunk", RectShape({0, 0, 120, 120}, 0, Solid(kWhite)), 7, 5},
        InteriorCase{"InsetSquareAtAnOddScale",
                     RectShape({3.3f, 2.7f, 110, 100}, 0, Solid(kHalfRed)), 173, 219},
        InteriorCase{"RoundedGradientWithStroke",
                     Stroked(RectShape({3, 3, 114, 114}, 40, Gradient()), 6), 225, 175},
        InteriorCase{"RadiusPastHalfTheSide", RectShape({10, 10, 30, 80}, 100, Solid(kWhite)), 96,
                     96},
        InteriorCase{"ThinRectHasNoInside", RectShape({0, 59.7f, 120, 0.6f}, 0, Solid(kWhite)), 120,
                     120},
        InteriorCase{"StrokeWiderThanTheShape",
                     Stroked(RectShape({50, 50, 20, 20}, 0, Solid(kWhite)), 30), 240, 240},
        InteriorCase{"FadedSquare", Faded(RectShape({0, 0, 120, 120}, 0, Solid(kWhite)), 0.4f), 64,
                     64},
        InteriorCase{"CircleWithStroke", Stroked(Circle({60, 60}, {54, 54}, Solid(kHalfRed)), 4),
                     85, 85},
        InteriorCase{"CircleStretched", Circle({60, 60}, {59, 59}, Gradient()), 300, 90},
        InteriorCase{"SlantedGradient", RectShape({5, 5, 110, 110}, 12, Gradient({120, 90})), 150,
                     150},
        InteriorCase{"Ellipse", Circle({60, 60}, {50, 30}, Solid(kWhite)), 120, 120}),
    test::RowName());

// A plain rectangle over the whole canvas is filled a row at a time; whatever it fills must be
// what drawing it makes, and anything else is left to drawing.
struct WholeFillCase {
  std::string name;
  std::vector<VectorShape> shapes;
  int width, height;  // the canvas, the shapes' 120x120 pixel space scaled onto it
  bool fills;
};

class RasteriserWholeFillTest : public ::testing::TestWithParam<WholeFillCase> {};

TEST_P(RasteriserWholeFillTest, FillsOnlyWhatItDrawsTheSame) {
  const WholeFillCase& c = GetParam();
  const Vec2 scale{static_cast<float>(c.width) / 120, static_cast<float>(c.height) / 120};
  std::vector<uint8_t> filled;
  ASSERT_EQ(Rasteriser::FillsCanvas(c.shapes, c.width, c.height, scale, filled), c.fills);
  if (!c.fills) return;
  Rasteriser raster(c.width, c.height, scale);
  for (const VectorShape& shape : c.shapes) raster.Draw(shape, nullptr);
  const std::vector<uint8_t> drawn = raster.ToRgba();
  ASSERT_EQ(filled.size(), drawn.size());
  size_t wrong = 0;
  for (size_t i = 0; i < filled.size(); ++i) wrong += filled[i] != drawn[i];
  EXPECT_EQ(wrong, 0u);
}

const VectorShape kWhole = RectShape({0, 0, 120, 120}, 0, Solid(kWhite));

INSTANTIATE_TEST_SUITE_P(
    Shapes, RasteriserWholeFillTest,
    ::testing::Values(
        // Stretched unevenly, its top and bottom rows come out softened: kept as drawn.
        WholeFillCase{"ScreenSize", {kWhole}, 540, 960, true},
        WholeFillCase{"Wide", {kWhole}, 960, 105, true},
        WholeFillCase{"Shrunk", {kWhole}, 7, 5, true},
        WholeFillCase{"OnePixel", {kWhole}, 1, 1, true},
        WholeFillCase{"OwnSize", {kWhole}, 120, 120, true},
        WholeFillCase{
            "SeeThroughColour", {RectShape({0, 0, 120, 120}, 0, Solid(kHalfRed))}, 333, 77, true},
        WholeFillCase{"Faded", {Faded(kWhole, 0.4f)}, 64, 200, true},
        WholeFillCase{"Clear", {Faded(kWhole, 0)}, 16, 16, true},
        WholeFillCase{"LargerThanTheCanvas",
                      {RectShape({-10, -5, 140, 130}, 0, Solid(kHalfRed))},
                      250,
                      90,
                      true},
        WholeFillCase{
            "Inset", {RectShape({3.3f, 2.7f, 110, 100}, 0, Solid(kWhite))}, 173, 219, false},
        WholeFillCase{"Rounded", {RectShape({0, 0, 120, 120}, 8, Solid(kWhite))}, 50, 50, false},
        WholeFillCase{"Stroked", {Stroked(kWhole, 4)}, 50, 50, false},
        WholeFillCase{"Gradient", {RectShape({0, 0, 120, 120}, 0, Gradient())}, 50, 50, false},
        WholeFillCase{"TwoShapes", {kWhole, kWhole}, 50, 50, false},
        WholeFillCase{"Circle", {Circle({60, 60}, {90, 90}, Solid(kWhite))}, 50, 50, false}),
    test::RowName());

}  // namespace
