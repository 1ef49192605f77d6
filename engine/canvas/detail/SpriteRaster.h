#pragma once
// Sprite pixels at the size a canvas shows them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas/detail/TextureStore.h"
#include "engine/core/Math.h"

namespace eng {
class Sprite;
}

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

// Resamples straight-alpha RGBA (top row first) to another size: box-filtered when shrinking,
// bilinear when growing.
std::vector<uint8_t> Resample(const uint8_t* rgba, int width, int height, int toWidth,
                              int toHeight);

}  // namespace eng::detail
