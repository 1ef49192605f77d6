#pragma once
// Sprite pixels at the size a canvas shows them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas/detail/TextureStore.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng::detail {

class GraphicBuilder;

// The sprite's border for slicing, in its own pixels: left, bottom, right, top.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};
SpriteBorder BorderOf(const Sprite& sprite);

// The sprite filling width x height pixels (straight alpha, top row first).
std::vector<uint8_t> RasteriseSprite(const Sprite& sprite, int width, int height);

// A nine-slice laid out at width x height pixels: the sprite's corners at `cornerScale` screen
// pixels per sprite pixel, its edges stretched along them and its middle over the rest; corners
// that do not fit shrink together. Shapes are drawn at the corners' scale, so the corners are
// their pixels 1:1. Cells are counted from the top-left, columns then rows, 0 to 2.
class SliceLayout {
 public:
  SliceLayout(const Sprite& sprite, const SpriteBorder& border, float cornerScale, int width,
              int height);
  // Where the cell lies in the width x height output; empty when it covers nothing.
  IntRect Cell(int col, int row) const;
  // True when nothing of the cell's source shows: it would draw clear pixels only.
  bool Clear(int col, int row) const;
  // The cell's pixels at its size in the output (straight alpha, top row first).
  std::vector<uint8_t> Pixels(int col, int row) const;

 private:
  IntRect Source(int col, int row) const;
  const uint8_t* SourcePixels() const;

  const Sprite* _sprite;
  int _width, _height;
  int _sw = 0, _sh = 0;  // the source's size: the sprite's own, or drawn at the corners' scale
  bool _drawn = false;   // the source is the shapes drawn at the corners' scale
  mutable std::vector<uint8_t> _raster;
  float _srcX[4] = {}, _srcY[4] = {}, _dstX[4] = {}, _dstY[4] = {};
};

// Nine-slice: the sprite's corners at `cornerScale` screen pixels per sprite pixel, its edges
// stretched along them and its middle (when `fillCenter`) over the rest, into width x height.
// Corners that do not fit shrink together.
std::vector<uint8_t> SliceSprite(const Sprite& sprite, const SpriteBorder& border,
                                 float cornerScale, bool fillCenter, int width, int height);

// The texture key of a sprite raster: the sprite, its library's generation and the variant.
std::string RasterKey(const Sprite& sprite, uint64_t generation, int width, int height,
                      const std::string& variant = {});

// The current sprite library's generation (0 without one): rasters of an older one are stale.
uint64_t SpriteGeneration();

// The canvas's shared texture of the whole sprite at width x height pixels.
TextureStore::Entry* SpriteTexture(GraphicBuilder& out, const Sprite& sprite, int width,
                                   int height);

// The size a graphic rasterises its sprite at. While the size it is shown at moves from one
// frame to the next (a scale or size animation) it keeps the raster it has, drawn scaled, as
// long as that is no more than a little smaller than the size shown, and asks for one more
// build; once the size holds for a frame it is rasterised at that size again. An animation then
// rasterises its sprite at a few sizes instead of at every size it passes through, and looks
// the same once it comes to rest.
class SettlingRaster {
 public:
  // Grown past this share of the raster kept, a moving graphic is rasterised again: a raster
  // stretched much larger looks soft.
  static constexpr float kMaxStretch = 1.1f;

  // The size to rasterise `sprite` at, shown at width x height in the frame `out` builds.
  Sprite::Size Pick(GraphicBuilder& out, const Sprite& sprite, int width, int height);

 private:
  const Sprite* _sprite = nullptr;
  uint64_t _generation = 0;
  Sprite::Size _raster;  // the size rasterised at
  Sprite::Size _shown;   // the size shown last
  int64_t _frame = -2;
};

// The canvas's shared texture of the whole sprite, rasterised at the size `settling` picks.
TextureStore::Entry* SettlingSpriteTexture(GraphicBuilder& out, SettlingRaster& settling,
                                           const Sprite& sprite, int width, int height);

// Resamples straight-alpha RGBA (top row first) to another size: box-filtered when shrinking,
// bilinear when growing.
std::vector<uint8_t> Resample(const uint8_t* rgba, int width, int height, int toWidth,
                              int toHeight);

}  // namespace eng::detail
