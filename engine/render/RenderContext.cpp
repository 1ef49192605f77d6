#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace eng {

void RenderContext::DrawSprite(const Sprite& sprite, const Affine2D& localToWorld, Color color,
                               bool flipX, bool flipY) {
  if (color.a <= 0) return;
  const RenderSystem::SpriteTexture t =
      _system.TextureFor(sprite, _view.PixelsPerUnit() / sprite.PixelsPerUnit());
  if (t.texture == kNoTexture) return;
  // A raster made at the shown size has the view's own pixels per unit: it is drawn 1:1.
  const float ppu = t.atScale ? _view.PixelsPerUnit() : sprite.PixelsPerUnit();
  DrawTexture(t.texture, t.width, t.height, ppu, sprite.Pivot(), localToWorld, color, flipX, flipY);
}

void RenderContext::DrawTexture(TextureId texture, int width, int height, float pixelsPerUnit,
                                Vec2 pivot, const Affine2D& m, Color color, bool flipX, bool flipY,
                                IntRect source) {
  if (texture == kNoTexture || width <= 0 || height <= 0 || pixelsPerUnit <= 0 || color.a <= 0)
    return;
  // Split the matrix into rotation and scale; a mirror shows up as a negative y scale. Most
  // sprites are not turned, and need no square root or arc tangent.
  const bool turned = m.b != 0;
  float sx = turned ? std::sqrt(m.a * m.a + m.b * m.b) : std::fabs(m.a);
  if (sx <= 1e-12f) return;
  float sy = (m.a * m.d - m.b * m.c) / sx;
  if (sy < 0) {
    flipY = !flipY;
    sy = -sy;
  }
  if (sy <= 1e-12f) return;
  float degrees = turned ? std::atan2(m.b, m.a) * math::kRad2Deg : (m.a < 0 ? 180.0f : 0.0f);

  const float toScreen = _view.PixelsPerUnit() / pixelsPerUnit;
  const float textureW = static_cast<float>(width);
  const float textureH = static_cast<float>(height);
  float w = textureW * sx * toScreen;
  float h = textureH * sy * toScreen;
  // A hair off the texture's size is float noise (a camera of 99.999996 pixels per unit, the
  // cos² + sin² of a turn), not a scale: SDL would truncate 39.999996 to 39 and resample.
  const bool oneToOne = std::fabs(w - textureW) <= kWholePixelTolerance &&
                        std::fabs(h - textureH) <= kWholePixelTolerance;
  if (oneToOne) {
    w = textureW;
    h = textureH;
  }
  // Flips mirror about the pivot, so the pivot moves to the mirrored spot of the rectangle.
  const float px = flipX ? 1 - pivot.x : pivot.x;
  const float py = flipY ? 1 - pivot.y : pivot.y;
  const Vec2 anchor = _view.WorldToScreen({m.tx, m.ty});
  const Vec2 center{px * w, (1 - py) * h};

  // Cull against the frame with a circle that holds the quad at any angle.
  const float reach = std::sqrt(w * w + h * h);
  if (anchor.x + reach < 0 || anchor.y + reach < 0 ||
      anchor.x - reach > static_cast<float>(_view.pixelWidth) ||
      anchor.y - reach > static_cast<float>(_view.pixelHeight))
    return;

  QuadDraw quad;
  quad.texture = texture;
  quad.source = source;
  quad.dest = {anchor.x - center.x, anchor.y - center.y, w, h};
  quad.angle = -(degrees - _view.rotation);
  if (std::fabs(quad.angle) < 1e-3f) {
    // Whole-pixel edges: a 1:1 quad at an integer position is a plain copy, and a scaled one
    // keeps its size instead of losing the fraction SDL truncates.
    quad.angle = 0;
    const float x0 = std::round(quad.dest.x);
    const float y0 = std::round(quad.dest.y);
    quad.dest =
        oneToOne ? Rect{x0, y0, w, h}
                 : Rect{x0, y0, std::round(quad.dest.x + w) - x0, std::round(quad.dest.y + h) - y0};
  }
  quad.center = center;
  quad.flipX = flipX;
  quad.flipY = flipY;
  quad.color = color;
  _renderer.DrawQuad(quad);
  ++_drawCalls;
}

void RenderContext::DrawSpriteRegion(const Sprite& sprite, const Affine2D& localToWorld,
                                     Color color, IntRect source) {
  const int w = sprite.Width(), h = sprite.Height();
  const int x0 = std::max(source.x, 0), y0 = std::max(source.y, 0);
  const int x1 = std::min(source.x + source.w, w), y1 = std::min(source.y + source.h, h);
  if (x1 <= x0 || y1 <= y0 || color.a <= 0) return;
  const RenderSystem::SpriteTexture t =
      _system.TextureFor(sprite, _view.PixelsPerUnit() / sprite.PixelsPerUnit());
  if (t.texture == kNoTexture) return;
  // The region in the raster's pixels (a raster made at the shown size is larger or smaller).
  const float kx = static_cast<float>(t.width) / static_cast<float>(w);
  const float ky = static_cast<float>(t.height) / static_cast<float>(h);
  const int rx0 = static_cast<int>(std::lround(static_cast<float>(x0) * kx));
  const int rx1 = std::max(rx0 + 1, static_cast<int>(std::lround(static_cast<float>(x1) * kx)));
  const int ry0 = static_cast<int>(std::lround(static_cast<float>(y0) * ky));
  const int ry1 = std::max(ry0 + 1, static_cast<int>(std::lround(static_cast<float>(y1) * ky)));
  // The region's own pivot puts it where it lies in the whole sprite.
  const float pivotX = sprite.Pivot().x * static_cast<float>(t.width);
  const float pivotY = sprite.Pivot().y * static_cast<float>(t.height);
  const float bottom = static_cast<float>(t.height - ry1);
  const Vec2 pivot{(pivotX - static_cast<float>(rx0)) / static_cast<float>(rx1 - rx0),
                   (pivotY - bottom) / static_cast<float>(ry1 - ry0)};
  const float ppu = t.atScale ? _view.PixelsPerUnit() : sprite.PixelsPerUnit();
  DrawTexture(t.texture, rx1 - rx0, ry1 - ry0, ppu, pivot, localToWorld, color, false, false,
              {rx0, ry0, rx1 - rx0, ry1 - ry0});
}

void RenderContext::DrawPolyline(const Vec2* points, int count, float width, Color color,
                                 bool closed) {
  Strip(points, count, closed, width, nullptr, color, nullptr);
}

void RenderContext::DrawStrip(const Vec2* points, const float* widths, const Color* colors,
                              int count, bool closed) {
  Strip(points, count, closed, 0, widths, Color::White(), colors);
}

void RenderContext::Strip(const Vec2* points, int count, bool closed, float width,
                          const float* widths, Color color, const Color* colors) {
  if (!points || count < 2 || (!colors && color.a <= 0)) return;
  auto wrap = [&](int i) { return closed ? (i % count + count) % count : i; };
  auto halfAt = [&](int i) {
    const float wi = widths ? widths[wrap(i)] : width;
    return std::fmax(wi * _view.PixelsPerUnit(), 1.0f) / 2;
  };
  auto colorAt = [&](int i) { return colors ? colors[wrap(i)] : color; };
  const int n = closed ? count + 1 : count;
  // Each point's place on screen and each segment's direction, worked out once: screen[i + 1]
  // is point i and directions[i + 1] runs from point i to i + 1 (a closed strip wraps round).
  std::vector<Vec2>& screen = _buffers.screen;
  std::vector<Vec2>& directions = _buffers.directions;
  screen.resize(static_cast<size_t>(n) + 2);
  directions.resize(static_cast<size_t>(n) + 1);
  const int from = closed ? -1 : 0;
  for (int i = from; i < (closed ? n + 1 : n); ++i)
    screen[static_cast<size_t>(i + 1)] = _view.WorldToScreen(points[wrap(i)]);
  for (int i = from; i < (closed ? n : n - 1); ++i)
    directions[static_cast<size_t>(i + 1)] =
        (screen[static_cast<size_t>(i + 2)] - screen[static_cast<size_t>(i + 1)]).Normalized();
  std::vector<GeometryVertex>& vertices = _buffers.vertices;
  std::vector<int>& indices = _buffers.indices;
  vertices.clear();
  indices.clear();
  for (int i = 0; i < n; ++i) {
    const Vec2 p = screen[static_cast<size_t>(i + 1)];
    Vec2 prev = (i > 0 || closed) ? directions[static_cast<size_t>(i)] : Vec2{};
    Vec2 next = (i < n - 1 || closed) ? directions[static_cast<size_t>(i + 1)] : Vec2{};
    if (prev == Vec2{}) prev = next;
    if (next == Vec2{}) next = prev;
    Vec2 tangent = (prev + next).Normalized();
    if (tangent == Vec2{}) tangent = next;
    Vec2 normal{-tangent.y, tangent.x};
    // Mitre length, capped so a hairpin does not shoot a spike across the screen.
    float cosHalf = Vec2::Dot(normal, Vec2{-prev.y, prev.x});
    float len = halfAt(i) / std::fmax(std::fabs(cosHalf), 0.5f);
    const Color c = colorAt(i);
    vertices.push_back({p + normal * len, c, {}});
    vertices.push_back({p - normal * len, c, {}});
    if (i > 0) {
      int b = 2 * (i - 1);
      indices.insert(indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
  }
  _renderer.DrawGeometry(kNoTexture, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
  ++_drawCalls;
}

}  // namespace eng
