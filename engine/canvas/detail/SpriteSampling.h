#pragma once
// Reading sprite pixels between their centres, for masks and hit tests.

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace eng {
class Sprite;
}

namespace eng::detail {

// The alpha at (u, v) in 0..1 (v up) of straight-alpha RGBA pixels, w x h, top row first,
// filtered between their centres; 0 outside. Inline: a cut-out reads it for every pixel it covers.
inline float SampleAlpha(const uint8_t* rgba, int w, int h, float u, float v) {
  if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return 0;  // also refuses NaN
  if (w <= 0 || h <= 0) return 0;
  const float x = u * static_cast<float>(w) - 0.5f;
  const float y = (1 - v) * static_cast<float>(h) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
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

// The sprite's alpha at (u, v), read from its own pixels.
float SampleAlpha(const Sprite& sprite, float u, float v);

}  // namespace eng::detail
