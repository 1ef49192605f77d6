#include "engine/render/RenderContext.h"

#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace eng {

void RenderContext::DrawSprite(const Sprite& sprite, const Affine2D& localToWorld, Color color,
                               bool flipX, bool flipY) {
  TextureId texture = _system.SpriteTexture(sprite);
  if (texture == kNoTexture) return;
  DrawTexture(texture, sprite.Width(), sprite.Height(), sprite.PixelsPerUnit(), sprite.Pivot(),
              localToWorld, color, flipX, flipY);
}

void RenderContext::DrawTexture(TextureId texture, int width, int height, float pixelsPerUnit,
                                Vec2 pivot, const Affine2D& m, Color color, bool flipX,
                                bool flipY) {
  if (texture == kNoTexture || width <= 0 || height <= 0 || pixelsPerUnit <= 0 || color.a <= 0)
    return;
  // Split the matrix into rotation and scale; a mirror shows up as a negative y scale.
  float sx = std::hypot(m.a, m.b);
  if (sx <= 1e-12f) return;
  float sy = (m.a * m.d - m.b * m.c) / sx;
  if (sy < 0) {
    flipY = !flipY;
    sy = -sy;
  }
  if (sy <= 1e-12f) return;
  float degrees = std::atan2(m.b, m.a) * math::kRad2Deg;

  const float toScreen = _view.PixelsPerUnit() / pixelsPerUnit;
  const float w = static_cast<float>(width) * sx * toScreen;
  const float h = static_cast<float>(height) * sy * toScreen;
  // Flips mirror about the pivot, so the pivot moves to the mirrored spot of the rectangle.
  const float px = flipX ? 1 - pivot.x : pivot.x;
  const float py = flipY ? 1 - pivot.y : pivot.y;
  const Vec2 anchor = _view.WorldToScreen({m.tx, m.ty});
  const Vec2 center{px * w, (1 - py) * h};

  // Cull against the frame with a circle that holds the quad at any angle.
  const float reach = std::hypot(w, h);
  if (anchor.x + reach < 0 || anchor.y + reach < 0 ||
      anchor.x - reach > static_cast<float>(_view.pixelWidth) ||
      anchor.y - reach > static_cast<float>(_view.pixelHeight))
    return;

  QuadDraw quad;
  quad.texture = texture;
  quad.dest = {anchor.x - center.x, anchor.y - center.y, w, h};
  quad.angle = -(degrees - _view.rotation);
  if (std::fabs(quad.angle) < 1e-3f) {
    // Unrotated quads snap to whole pixels so same-size sprites blit without resampling.
    quad.angle = 0;
    quad.dest.x = std::round(quad.dest.x);
    quad.dest.y = std::round(quad.dest.y);
  }
  quad.center = center;
  quad.flipX = flipX;
  quad.flipY = flipY;
  quad.color = color;
  _renderer.DrawQuad(quad);
  ++_drawCalls;
}

void RenderContext::DrawPolyline(const Vec2* points, int count, float width, Color color,
                                 bool closed) {
  if (!points || count < 2 || color.a <= 0) return;
  const float half = std::fmax(width * _view.PixelsPerUnit(), 1.0f) / 2;
  const int n = closed ? count + 1 : count;
  auto at = [&](int i) {
    return _view.WorldToScreen(points[closed ? (i % count + count) % count : i]);
  };
  _vertices.clear();
  _indices.clear();
  for (int i = 0; i < n; ++i) {
    Vec2 p = at(i);
    Vec2 prev = (i > 0 || closed) ? (p - at(i - 1)).Normalized() : Vec2{};
    Vec2 next = (i < n - 1 || closed) ? (at(i + 1) - p).Normalized() : Vec2{};
    if (prev == Vec2{}) prev = next;
    if (next == Vec2{}) next = prev;
    Vec2 tangent = (prev + next).Normalized();
    if (tangent == Vec2{}) tangent = next;
    Vec2 normal{-tangent.y, tangent.x};
    // Mitre length, capped so a hairpin does not shoot a spike across the screen.
    float cosHalf = Vec2::Dot(normal, Vec2{-prev.y, prev.x});
    float len = half / std::fmax(std::fabs(cosHalf), 0.5f);
    _vertices.push_back({p + normal * len, color, {}});
    _vertices.push_back({p - normal * len, color, {}});
    if (i > 0) {
      int b = 2 * (i - 1);
      _indices.insert(_indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
  }
  _renderer.DrawGeometry(kNoTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                         _indices.data(), static_cast<int>(_indices.size()));
  ++_drawCalls;
}

}  // namespace eng
