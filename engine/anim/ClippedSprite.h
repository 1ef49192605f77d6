#pragma once
// A sprite cut from the right: a clip fraction of 0 shows all of it, 1 nothing, 0.25 hides its
// right quarter (a health bar's fill). The cut falls on whole pixels of the sprite.

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace eng {

class ClippedSprite : public SpriteRenderer {
 public:
  ClippedSprite() = default;
  explicit ClippedSprite(std::string spriteId) : SpriteRenderer(std::move(spriteId)) {}
  ClippedSprite(const ClippedSprite& other) = default;

  float ClipRight() const { return _clipRight; }
  // Clamped to [0, 1].
  void SetClipRight(float fraction);
  // A tween of the clip fraction, bound to this renderer (KillTarget(this) stops it).
  Tween TweenClipRight(float to, float duration);

  void Draw(RenderContext& context) override;

 private:
  float _clipRight = 0;
};

}  // namespace eng
