#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

void SpriteRenderer::SetSprite(std::string spriteId) {
  _spriteId = std::move(spriteId);
  _direct = nullptr;
  _resolvedGeneration = 0;
}

void SpriteRenderer::SetSprite(const Sprite* sprite) {
  _direct = sprite;
  _spriteId = sprite ? sprite->id() : std::string();
  _resolvedGeneration = 0;
}

const Sprite* SpriteRenderer::sprite() const {
  if (_direct) return _direct;
  if (_spriteId.empty()) return nullptr;
  SpriteLibrary* library = SpriteLibrary::Current();
  if (!library) return nullptr;
  if (_resolvedGeneration != library->generation()) {
    _resolved = library->Find(_spriteId);
    _resolvedGeneration = library->generation();
  }
  return _resolved;
}

Vec2 SpriteRenderer::size() const {
  const Sprite* s = sprite();
  return s ? s->WorldSize() : Vec2{};
}

Rect SpriteRenderer::WorldBounds() const {
  const Sprite* s = sprite();
  Transform* t = transform();
  if (!s || !t) return {};
  Rect local = s->LocalBounds();
  if (_flipX) local.x = -local.xMax();
  if (_flipY) local.y = -local.yMax();
  Affine2D m = t->LocalToWorld();
  Vec3 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.xMax(), local.y}),
                     m.Apply({local.x, local.yMax()}), m.Apply({local.xMax(), local.yMax()})};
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
  const Sprite* s = sprite();
  Transform* t = transform();
  if (!s || !t) return false;
  Vec3 local = t->InverseTransformPoint(worldPoint);
  if (_flipX) local.x = -local.x;
  if (_flipY) local.y = -local.y;
  float alpha = s->AlphaAtLocal(local.xy());
  return alpha > 0 && alpha >= threshold;
}

void SpriteRenderer::Draw(RenderContext& context) {
  const Sprite* s = sprite();
  if (!s || !transform()) return;
  context.DrawSprite(*s, transform()->LocalToWorld(), _color, _flipX, _flipY);
}

}  // namespace eng
