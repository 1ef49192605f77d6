#pragma once
// Draws one sprite at its object's transform, tinted by a colour and optionally mirrored about
// its pivot. The sprite is named by id ("sheet/name") and looked up in the current engine's
// sprite library; a missing sprite draws nothing (the library logs it once).

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteReference.h"

namespace eng {

class Sprite;

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spriteId) : _sprite(std::move(spriteId)) {}
  SpriteRenderer(const SpriteRenderer& other) = default;

  const std::string& SpriteId() const { return _sprite.Id(); }
  void SetSprite(std::string spriteId);
  // A sprite made in code; it must outlive this renderer's use of it.
  void SetSprite(const Sprite* sprite);
  // The sprite now drawn, or null.
  const Sprite* GetSprite() const;

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }

  // The sprite's size in world units before the transform's scale; zero without a sprite.
  Vec2 Size() const;
  // The world-space box around the drawn sprite.
  Rect WorldBounds() const;
  // True when the sprite's alpha at `worldPoint` is at least `threshold`.
  bool HitTest(Vec2 worldPoint, float threshold = 0.5f) const;

  void Draw(RenderContext& context) override;

 private:
  SpriteReference _sprite;
  Color _color = Color::White();
  bool _flipX = false;
  bool _flipY = false;
};

}  // namespace eng
