/*
 * Hands a sprite's stored pixels and size to the buffer overload of SampleAlpha; an empty sprite
 * gives 0.
 */
#include "engine/canvas/detail/SpriteSampling.h"

#include "engine/render/Sprite.h"

namespace eng::detail {

float SampleAlpha(const Sprite& sprite, float u, float v) {
  const int w = sprite.Width(), h = sprite.Height();
  if (w <= 0 || h <= 0) return 0;
  return SampleAlpha(sprite.Pixels().data(), w, h, u, v);
}

}  // namespace eng::detail
