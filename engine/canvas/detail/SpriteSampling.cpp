#include "engine/canvas/detail/SpriteSampling.h"

#include <cmath>

#include "engine/render/Sprite.h"

namespace eng::detail {

float SampleAlpha(const Sprite& sprite, float u, float v) {
  if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return 0;  // also refuses NaN
  const int w = sprite.Width(), h = sprite.Height();
  if (w <= 0 || h <= 0) return 0;
  const float x = u * static_cast<float>(w) - 0.5f;
  const float y = (1 - v) * static_cast<float>(h) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto& rgba = sprite.Pixels();
  auto alpha = [&](int px, int py) -> float {
    if (px < 0) px = 0;
    if (py < 0) py = 0;
    if (px >= w) px = w - 1;
    if (py >= h) py = h - 1;
    return rgba[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4 +
                3] /
           255.0f;
  };
  const float top = alpha(x0, y0) + (alpha(x0 + 1, y0) - alpha(x0, y0)) * fx;
  const float bottom = alpha(x0, y0 + 1) + (alpha(x0 + 1, y0 + 1) - alpha(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

}  // namespace eng::detail
