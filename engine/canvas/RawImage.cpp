/*
 * Draws a sprite repeated across the rectangle, with the UV rectangle telling where in the texture
 * to start and how many repeats to show. Populate has one repeat prepared at its size in pixels,
 * then emits a quad for each visible part, cutting the repeats at the edges. The setters mark the
 * graphic changed.
 */
#include "engine/canvas/RawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/detail/GraphicBuilder.h"
#include "engine/canvas/detail/SpriteRaster.h"
#include "engine/content/Reflection.h"

namespace eng {

void RawImage::SetTexture(std::string spriteId) {
  _texture.Set(std::move(spriteId));
  MarkChanged();
}

void RawImage::SetTexture(const Sprite* sprite) {
  _texture.Set(sprite);
  MarkChanged();
}

void RawImage::SetUvRect(Rect uv) {
  if (uv == _uv) return;
  _uv = uv;
  MarkChanged();
}

void RawImage::Populate(detail::GraphicBuilder& out) {
  const Rect rect = out.LocalRect();
  const IntRect px = out.PixelRect(rect);
  // Leaves before the sprite is looked up when nothing would be seen.
  if (px.Empty() || !out.Shows(px)) return;
  const Sprite* sprite = _texture.Get();
  if (!sprite) {
    out.Fill(rect, GetColor());
    return;
  }
  // Only the magnitude counts, so -2 repeats like 2; the cap bounds the number of quads.
  const float uw = std::min(std::fabs(_uv.width), kMaxRepeats);
  const float uh = std::min(std::fabs(_uv.height), kMaxRepeats);
  // Written as a negation so that NaN is turned away too.
  if (!(uw > 0 && uh > 0)) return;
  // Repeats are alike, so only where the rectangle starts inside one matters; a position that
  // scrolled far keeps its precision this way.
  const float u0 = _uv.x - std::floor(_uv.x), v0 = _uv.y - std::floor(_uv.y);
  // An infinite position becomes NaN in the subtraction above and must not reach the integer
  // conversions below.
  if (!std::isfinite(u0) || !std::isfinite(v0)) return;
  const float repeatW = rect.width / uw, repeatH = rect.height / uh;
  const int pw = static_cast<int>(std::lround(repeatW * out.PixelScale().x));
  const int ph = static_cast<int>(std::lround(repeatH * out.PixelScale().y));
  if (pw < 1 || ph < 1) return;
  const detail::TextureStore::Entry* texture = detail::SpriteTexture(out, *sprite, pw, ph);
  if (!texture) return;
  // Starting at 0.25 with 2 repeats ends at 2.25, which takes three columns: [0.25, 1), [1, 2) and
  // [2, 2.25).
  const int columns = static_cast<int>(std::ceil(u0 + uw)),
            rows = static_cast<int>(std::ceil(v0 + uh));
  for (int i = 0; i < columns; ++i) {
    // The part [a, b) of repeat i that the rectangle shows, in texture units.
    const float a = std::max(static_cast<float>(i), u0);
    const float b = std::min(static_cast<float>(i + 1), u0 + uw);
    for (int j = 0; j < rows; ++j) {
      const float c = std::max(static_cast<float>(j), v0);
      const float d = std::min(static_cast<float>(j + 1), v0 + uh);
      if (b <= a || d <= c) continue;
      const Rect local{rect.x + (a - u0) * repeatW, rect.y + (c - v0) * repeatH, (b - a) * repeatW,
                       (d - c) * repeatH};
      // Texture rows run top down while v runs up.
      const int x0 = static_cast<int>(std::lround((a - i) * pw));
      const int x1 = static_cast<int>(std::lround((b - i) * pw));
      // With ph = 100, the part of v from 0 to 0.25 in row 0 comes from texture rows 75 to 100.
      const int y0 = static_cast<int>(std::lround((j + 1 - d) * ph));
      const int y1 = static_cast<int>(std::lround((j + 1 - c) * ph));
      // A sliver that rounds to no texture pixels is skipped.
      if (x1 > x0 && y1 > y0) out.Quad(local, texture, {x0, y0, x1 - x0, y1 - y0}, GetColor());
    }
  }
}

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
  t.Base<Graphic>();
  t.Property("texture", &RawImage::TextureId,
             [](RawImage& r, std::string id) { r.SetTexture(std::move(id)); });
  // Position and size are two properties over one rectangle; each setter passes the other half on
  // unchanged.
  t.Property(
      "uvPosition",
      [](const RawImage& r) {
        return Vec2{r._uv.x, r._uv.y};
      },
      [](RawImage& r, Vec2 p) {
        r.SetUvRect({p.x, p.y, r._uv.width, r._uv.height});
      });
  t.Property(
      "uvSize",
      [](const RawImage& r) {
        return Vec2{r._uv.width, r._uv.height};
      },
      [](RawImage& r, Vec2 s) {
        r.SetUvRect({r._uv.x, r._uv.y, s.x, s.y});
      });
}

}  // namespace eng
