/*
 * Holds a sprite's pixels and answers size, colour and alpha queries, rasterising shapes on
 * demand. Pixels at the sprite's own size live in _own, which Own() fills late for sprites made
 * from shapes. Other sizes have two separate caches: RasterOf keeps a raster per size, while
 * Rasterise remembers just its latest result. Const methods fill these caches, so reading a sprite
 * can change it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/Rasteriser.h"
#include "engine/render/detail/VectorShape.h"

namespace eng {
namespace {

float AlphaOf(const std::vector<uint8_t>& rgba, Sprite::Size size, int x, int y) {
  if (x < 0 || y < 0 || x >= size.width || y >= size.height) return 0;
  return rgba[(static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x)) *
                  4 +
              3] /
         255.0f;
}

}  // namespace

Sprite::Sprite(std::string id, int width, int height, float pixelsPerUnit, Vec2 pivot,
               std::vector<uint8_t> rgba)
    : _id(std::move(id)),
      _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      _pivot(pivot) {
  _own.size = {_width, _height};
  _own.rgba = std::move(rgba);
  // Makes the buffer fit the size, so later indexing stays in range. A 2x2 sprite needs 16 bytes;
  // given 12, its last pixel becomes transparent black.
  _own.rgba.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
}

Sprite::Sprite(std::string id, int width, int height, float pixelsPerUnit, Vec2 pivot,
               detail::SpriteShapes shapes)
    : Sprite(std::move(id), width, height, pixelsPerUnit, pivot, std::vector<uint8_t>()) {
  _shapes = std::make_unique<const detail::SpriteShapes>(std::move(shapes));
  // The delegated constructor left zeroed pixels in _own; this flag makes Own() replace them on
  // first use.
  _ownDrawn = false;
}

Sprite::~Sprite() = default;

std::string_view Sprite::Name() const {
  std::string_view id = _id;
  size_t slash = id.rfind('/');
  return slash == std::string_view::npos ? id : id.substr(slash + 1);
}

Rect Sprite::LocalBounds() const {
  Vec2 size = WorldSize();
  // A 100x50 sprite at 100 pixels per unit with pivot (0.5, 0) gives x -0.5, y 0, width 1 and
  // height 0.5.
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::optional<Sprite::Size> Sprite::RasterSize(float scale) const {
  if (!_shapes || !(scale > 0)) return std::nullopt;
  const float w = std::round(static_cast<float>(_width) * scale);
  const float h = std::round(static_cast<float>(_height) * scale);
  // Tested while still floats, because converting an out-of-range float to int is undefined.
  if (!(w <= kMaxRasterSide && h <= kMaxRasterSide)) return std::nullopt;  // NaN too
  return Size{std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}

std::vector<uint8_t> Sprite::Rasterise(Size size) const {
  if (size == _own.size) return Own().rgba;
  if (!_shapes) return {};
  if (!(size == _lastSize) || _lastRgba.empty()) {
    _lastRgba = RasteriseShapes(size);
    _lastSize = size;
  }
  return _lastRgba;
}

Sprite::Raster& Sprite::Own() const {
  if (!_ownDrawn) {
    _ownDrawn = true;
    _own.rgba = RasteriseShapes(_own.size);
  }
  return _own;
}

std::vector<uint8_t> Sprite::RasteriseShapes(Size size) const {
  if (!_shapes || size.width <= 0 || size.height <= 0 || _width <= 0 || _height <= 0) return {};
  // Each axis has its own scale because the sides are rounded separately: 10x3 shown at 1.5
  // becomes 15x5, so y is stretched by 1.67.
  const Vec2 scale{static_cast<float>(size.width) / static_cast<float>(_width),
                   static_cast<float>(size.height) / static_cast<float>(_height)};
  if (std::vector<uint8_t> rgba;
      detail::Rasteriser::FillsCanvas(_shapes->shapes, size.width, size.height, scale, rgba))
    return rgba;
  detail::Rasteriser raster(size.width, size.height, scale);
  for (const detail::VectorShape& s : _shapes->shapes) raster.Draw(s, _shapes->fonts);
  return raster.ToRgba();
}

Sprite::Raster* Sprite::RasterOf(Size size) const {
  if (size == _own.size) return &Own();
  for (auto& r : _scaled)
    if (r->size == size) return r.get();
  auto made = std::make_unique<Raster>();
  made->size = size;
  made->rgba = RasteriseShapes(size);
  // Held by pointer so that a raster's address survives growth of the vector; _shown may point at
  // one.
  _scaled.push_back(std::move(made));
  return _scaled.back().get();
}

Color Sprite::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  const uint8_t* p =
      &Own().rgba[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) *
                  4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

float Sprite::AlphaAt(float u, float v) const {
  if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;  // also refuses NaN
  // Only _own can still be undrawn; scaled rasters get their pixels when they are made.
  if (_shown == &_own) Own();
  const Size size = _shown->size;
  int x = static_cast<int>(std::floor(u * static_cast<float>(size.width)));
  // Rows are stored top first while v runs upwards. With height 4, v 0.9 lands in row 0, and v 0
  // gives 4, which the clamp below turns into the bottom row 3.
  int y = static_cast<int>(std::floor((1 - v) * static_cast<float>(size.height)));
  if (x >= size.width) x = size.width - 1;
  if (y >= size.height) y = size.height - 1;
  return AlphaOf(_shown->rgba, size, x, y);
}

float Sprite::AlphaAtLocal(Vec2 local) const {
  Rect b = LocalBounds();
  if (b.width <= 0 || b.height <= 0) return 0;
  return AlphaAt((local.x - b.x) / b.width, (local.y - b.y) / b.height);
}

}  // namespace eng
