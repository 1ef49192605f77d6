#pragma once
// A small anti-aliased rasteriser for sprite shapes. Coverage comes from each shape's signed
// distance at the pixel centre (half a pixel of ramp either side of the edge); shapes are
// painted in order with source-over onto a premultiplied canvas. The shapes may be drawn at a
// scale, so a sprite shown bigger or smaller than its own size is rasterised at the size shown.

#include <cstdint>
#include <vector>

#include "engine/render/detail/VectorShape.h"

namespace eng::detail {

class FontCache;

class Rasteriser {
 public:
  // `scale` maps the shapes' pixel space onto the canvas (2: each shape pixel covers 2x2).
  Rasteriser(int width, int height, Vec2 scale = {1, 1});

  // Glyphs need `fonts`; without it they are skipped.
  void Draw(const VectorShape& shape, FontCache* fonts);
  // Straight-alpha RGBA8, top row first.
  std::vector<uint8_t> ToRgba() const;

  // When `shapes` are one flat, unstroked, square-cornered rectangle over every pixel centre of
  // a width x height canvas (a plain panel stretched to a full screen), its pixels as drawing it
  // would make them, worked out a row at a time instead of over a canvas of floats. Nothing (and
  // false) for any other shapes.
  static bool FillsCanvas(const std::vector<VectorShape>& shapes, int width, int height, Vec2 scale,
                          std::vector<uint8_t>& rgba);

  // Signed distance (negative inside) from p to the shape's outline; exposed for tests.
  static float Distance(const VectorShape& shape, Vec2 p);

 private:
  struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
  };
  void Blend(int x, int y, Color color, float coverage);
  // Blend over the pixels [from, to) of row y.
  void BlendRow(int y, int from, int to, Color color, float coverage);
  void DrawGlyph(const VectorShape& shape, FontCache* fonts);

  int _width;
  int _height;
  Vec2 _scale;
  float _distanceScale;  // shape pixels to canvas pixels, for coverage ramps and strokes
  std::vector<Premul> _pixels;
};

}  // namespace eng::detail
