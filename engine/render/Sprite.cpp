#include "engine/render/Sprite.h"

#include <cmath>

namespace eng {

Sprite::Sprite(std::string id, int width, int height, float pixelsPerUnit, Vec2 pivot,
               std::vector<uint8_t> rgba)
    : _id(std::move(id)),
      _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      _pivot(pivot),
      _rgba(std::move(rgba)) {
  _rgba.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
}

std::string_view Sprite::Name() const {
  std::string_view id = _id;
  size_t slash = id.rfind('/');
  return slash == std::string_view::npos ? id : id.substr(slash + 1);
}

Rect Sprite::LocalBounds() const {
  Vec2 size = WorldSize();
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Color Sprite::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  const uint8_t* p =
      &_rgba[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

float Sprite::AlphaAt(float u, float v) const {
  if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;  // also refuses NaN
  int x = static_cast<int>(std::floor(u * static_cast<float>(_width)));
  int y = static_cast<int>(std::floor((1 - v) * static_cast<float>(_height)));
  if (y >= _height) y = _height - 1;
  return PixelAt(x, y).a;
}

float Sprite::AlphaAtLocal(Vec2 local) const {
  Rect b = LocalBounds();
  if (b.width <= 0 || b.height <= 0) return 0;
  return AlphaAt((local.x - b.x) / b.width, (local.y - b.y) / b.height);
}

}  // namespace eng
