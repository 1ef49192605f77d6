/*
 * Draws the left part of a sprite and leaves out a fraction at its right. The tween goes through
 * the setter, so its values are bounded like those set by hand.
 */
#include "engine/anim/ClippedSprite.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"

namespace eng {

// NaN becomes 0, so the whole sprite shows.
void ClippedSprite::SetClipRight(float fraction) {
  _clipRight = std::isnan(fraction) ? 0 : math::Clamp01(fraction);
}

Tween ClippedSprite::TweenClipRight(float to, float duration) {
  return Tweens::To(
      this, [](ClippedSprite& s) { return s.ClipRight(); },
      [](ClippedSprite& s, float v) { s.SetClipRight(v); }, to, duration);
}

void ClippedSprite::Draw(RenderContext& context) {
  if (_clipRight <= 0) {
    SpriteRenderer::Draw(context);
    return;
  }
  const Sprite* s = GetSprite();
  if (!s || !GetTransform() || _clipRight >= 1) return;
  // Rounds to the nearest pixel: 10 pixels clipped by 0.25 leave 7.5, drawn as 8.
  const int shown =
      static_cast<int>(std::lround(static_cast<float>(s->Width()) * (1 - _clipRight)));
  if (shown <= 0) return;
  context.DrawSpriteRegion(*s, GetTransform()->LocalToWorld(), GetColor(),
                           {0, 0, shown, s->Height()});
}

}  // namespace eng
