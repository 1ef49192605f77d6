#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

void SpriteRenderer::SetSprite(std::string spriteId) { _sprite.Set(std::move(spriteId)); }

void SpriteRenderer::SetSprite(const Sprite* sprite) { _sprite.Set(sprite); }

const Sprite* SpriteRenderer::GetSprite() const { return _sprite.Get(); }

Vec2 SpriteRenderer::Size() const {
  const Sprite* s = GetSprite();
  return s ? s->WorldSize() : Vec2{};
}

Rect SpriteRenderer::WorldBounds() const {
  const Sprite* s = GetSprite();
  Transform* t = GetTransform();
  if (!s || !t) return {};
  Rect local = s->LocalBounds();
  if (_flipX) local.x = -local.XMax();
  if (_flipY) local.y = -local.YMax();
  Affine2D m = t->LocalToWorld();
  Vec3 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.XMax(), local.y}),
                     m.Apply({local.x, local.YMax()}), m.Apply({local.XMax(), local.YMax()})};
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vec3& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteRenderer::HitTest(Vec2 worldPoint, float threshold) const {
  const Sprite* s = GetSprite();
  Transform* t = GetTransform();
  if (!s || !t) return false;
  Vec3 local = t->InverseTransformPoint(worldPoint);
  if (_flipX) local.x = -local.x;
  if (_flipY) local.y = -local.y;
  float alpha = s->AlphaAtLocal(local.XY());
  return alpha > 0 && alpha >= threshold;
}

void SpriteRenderer::Draw(RenderContext& context) {
  const Sprite* s = GetSprite();
  if (!s || !GetTransform()) return;
  context.DrawSprite(*s, GetTransform()->LocalToWorld(), _color, _flipX, _flipY);
}

}  // namespace eng
