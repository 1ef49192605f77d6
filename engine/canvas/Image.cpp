/*
 * Draws a sprite, or a plain colour without one, and answers pointer hits and layout from the same
 * sprite. ActiveSprite chooses between the sprite and its override, and drawing, hit testing and
 * the native size go through it. Populate fits the rectangle, drops what would not show, gets a
 * raster at the pixel size needed, then emits nine cells, one quad, a cropped quad or a triangle
 * fan by image type. Hit testing repeats the fitting and the slicing in reverse, so a change to
 * how the image is laid out has to be made in both.
 */
#include "engine/canvas/Image.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/detail/FillGeometry.h"
#include "engine/canvas/detail/GraphicBuilder.h"
#include "engine/canvas/detail/SpriteRaster.h"
#include "engine/canvas/detail/SpriteSampling.h"
#include "engine/content/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {
namespace {

constexpr float kReferencePixelsPerUnit = 100;

// Canvas units per pixel of the sprite's own.
float UnitsPerPixel(const Sprite& sprite) {
  // A sprite at 100 pixels per unit takes one canvas unit per pixel, and one at 50 takes two.
  return kReferencePixelsPerUnit / sprite.PixelsPerUnit();
}

// A sliced sprite drawn as its nine cells, each its own texture at its own size: panels of any
// size share their corners, and a panel that grows or shrinks makes only the cells whose size
// changes. Drawn 1:1 side by side, the cells show the same pixels as the whole slice in one piece.
void DrawCells(detail::GraphicBuilder& out, const Sprite& sprite,
               const detail::SpriteBorder& border, float cornerScale, int scaleKey, bool fillCenter,
               const IntRect& px, Color color) {
  const detail::SliceLayout layout(sprite, border, cornerScale, px.w, px.h);
  const uint64_t generation = detail::SpriteGeneration();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      const IntRect cell = layout.Cell(col, row);
      // Cells are laid out from the panel's own corner, so the panel's position is added here.
      const IntRect on{px.x + cell.x, px.y + cell.y, cell.w, cell.h};
      if (cell.Empty() || !out.Shows(on)) continue;
      // The variant tells apart cells of equal size: column 0, row 2 at a corner scale of 1.5
      // gives "c02s1500". The panel's size stays out of the key, since adding it would stop panels
      // of different sizes from sharing corners.
      const std::string variant =
          "c" + std::to_string(col) + std::to_string(row) + "s" + std::to_string(scaleKey);
      const detail::TextureStore::Entry* texture =
          out.Texture(detail::RasterKey(sprite, generation, cell.w, cell.h, variant),
                      [&](std::vector<uint8_t>& rgba, int& width, int& height) {
                        // A clear cell (a frame's empty middle) makes no texture.
                        if (layout.Clear(col, row)) return false;
                        width = cell.w;
                        height = cell.h;
                        rgba = layout.Pixels(col, row);
                        return true;
                      });
      out.PixelQuad(on, texture, color);
    }
  }
}

}  // namespace

void Image::SetSprite(std::string spriteId) {
  _sprite.Set(std::move(spriteId));
  MarkChanged();
}

void Image::SetSprite(const Sprite* sprite) {
  _sprite.Set(sprite);
  MarkChanged();
}

const Sprite* Image::GetSprite() const { return _sprite.Get(); }

void Image::SetOverrideSprite(std::string spriteId) {
  if (spriteId == _override.Id()) return;
  _override.Set(std::move(spriteId));
  MarkChanged();
}

const Sprite* Image::ActiveSprite() const {
  // An override that is not empty wins outright: if its Get gives null, the result is null and
  // there is no return to the ordinary sprite.
  return _override.Empty() ? _sprite.Get() : _override.Get();
}

void Image::SetType(ImageType type) {
  _type = type;
  MarkChanged();
}
void Image::SetPreserveAspect(bool value) {
  _preserveAspect = value;
  MarkChanged();
}
void Image::SetFillCenter(bool value) {
  _fillCenter = value;
  MarkChanged();
}
void Image::SetFillMethod(FillMethod method) {
  _fillMethod = method;
  MarkChanged();
}
void Image::SetFillOrigin(int origin) {
  _fillOrigin = origin;
  MarkChanged();
}
void Image::SetFillAmount(float amount) {
  // Clamping comes before the comparison, so setting 1.5 on an image that is already at 1 counts
  // as no change.
  amount = math::Clamp01(amount);
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  MarkChanged();
}
void Image::SetFillClockwise(bool value) {
  _fillClockwise = value;
  MarkChanged();
}
void Image::SetAlphaHitTestMinimumThreshold(float threshold) {
  _alphaHitThreshold = threshold;
  MarkChanged();
}

Vec2 Image::NativeSize() const {
  const Sprite* sprite = ActiveSprite();
  if (!sprite) return {};
  const float k = UnitsPerPixel(*sprite);
  return {sprite->Width() * k, sprite->Height() * k};
}

void Image::SetNativeSize() {
  if (!ActiveSprite()) return;
  if (RectTransform* rect = GetRectTransform()) {
    // Bringing both anchors to one point takes the parent's size out of the rectangle, so that the
    // size delta alone sets it.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(NativeSize());
  }
}

Rect Image::DrawRect(const Rect& rect) const {
  const Sprite* sprite = ActiveSprite();
  // A sliced image fills the rectangle even when the aspect is to be kept, as its middle stretches
  // anyway. The size checks keep zero out of the divisions below.
  if (!_preserveAspect || !sprite || _type == ImageType::Sliced || sprite->Height() <= 0 ||
      rect.width <= 0 || rect.height <= 0)
    return rect;
  const float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
  Rect out = rect;
  // A rectangle wider than the sprite is limited by its height, otherwise by its width, and the
  // spare room is split evenly. A square sprite in 200 by 100 becomes 100 by 100, moved right by
  // 50.
  if (rect.width / rect.height > aspect) {
    out.width = rect.height * aspect;
    out.x = rect.x + (rect.width - out.width) / 2;
  } else {
    out.height = rect.width / aspect;
    out.y = rect.y + (rect.height - out.height) / 2;
  }
  return out;
}

void Image::Populate(detail::GraphicBuilder& out) {
  const Sprite* sprite = ActiveSprite();
  const Rect rect = DrawRect(out.LocalRect());
  const IntRect px = out.PixelRect(rect);
  // A clear image (a cut-out's shape, a faded view) or one off the screen would raster its
  // sprite for nothing; it is built again when it moves into view.
  if (px.Empty() || out.ShowsNothing(GetColor()) || !out.Shows(px)) return;
  // Stays null without a sprite, and the draws below then produce the shape in plain colour.
  detail::TextureStore::Entry* texture = nullptr;
  if (sprite) {
    const detail::SpriteBorder border = detail::BorderOf(*sprite);
    if (_type == ImageType::Sliced && !border.Empty()) {
      // Output pixels per sprite pixel, taken from the vertical scale for both axes so that
      // corners keep their proportions. The key rounds it to thousandths: 1.25 becomes 1250.
      const float cornerScale = out.PixelScale().y * UnitsPerPixel(*sprite);
      const int scaleKey = static_cast<int>(std::lround(cornerScale * 1000));
      const bool fillCenter = _fillCenter;
      if (out.DrawsPlainQuads()) {
        DrawCells(out, *sprite, border, cornerScale, scaleKey, fillCenter, px, GetColor());
        return;
      }
      // When plain quads are not in use, the whole slice becomes one raster. Its key has to carry
      // the corner scale and whether the centre is filled, because both change the pixels at an
      // unchanged size.
      texture = out.Texture(
          detail::RasterKey(*sprite, detail::SpriteGeneration(), px.w, px.h,
                            "s" + std::to_string(scaleKey) + (fillCenter ? "f" : "h")),
          [&](std::vector<uint8_t>& rgba, int& width, int& height) {
            width = px.w;
            height = px.h;
            rgba = detail::SliceSprite(*sprite, border, cornerScale, fillCenter, px.w, px.h);
            return true;
          });
    } else {
      // Sliced images whose sprite has no border also come here and are simply stretched.
      texture = detail::SettlingSpriteTexture(out, _settling, *sprite, px.w, px.h);
    }
    // A sprite without a texture draws nothing; going on with null would paint a solid rectangle
    // in its place.
    if (!texture) return;
  }
  if (_type != ImageType::Filled) {
    out.Quad(rect, texture, {}, GetColor());
    return;
  }
  if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
    const Rect shown = detail::LinearFillRect(rect, _fillMethod, _fillOrigin, _fillAmount);
    if (shown.width <= 0 || shown.height <= 0) return;
    IntRect source{};
    if (texture) {
      // The same share of the raster, counted from the same side.
      const float u0 = (shown.x - rect.x) / rect.width, u1 = (shown.XMax() - rect.x) / rect.width;
      // Canvas y grows upwards while raster rows count from the top, so v is measured down from
      // the upper edge. Showing the lower half of a 100 high rectangle gives v from 0.5 to 1,
      // which is rows 64 to 128 of a 128 high raster.
      const float v0 = (rect.YMax() - shown.YMax()) / rect.height;
      const float v1 = (rect.YMax() - shown.y) / rect.height;
      const int x0 = static_cast<int>(std::lround(u0 * texture->width));
      const int x1 = static_cast<int>(std::lround(u1 * texture->width));
      const int y0 = static_cast<int>(std::lround(v0 * texture->height));
      const int y1 = static_cast<int>(std::lround(v1 * texture->height));
      // Both edges of a thin share can round to the same pixel, so the source is kept at least one
      // pixel wide and high.
      source = {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
    }
    out.Quad(shown, texture, source, GetColor());
    return;
  }
  const std::vector<Vec2> fan =
      detail::FillPolygon(rect, _fillMethod, _fillOrigin, _fillAmount, _fillClockwise);
  // Fewer than three points enclose no area, so there is nothing to draw.
  if (fan.size() < 3) return;
  std::vector<Vec2> uvs;
  if (texture)
    for (const Vec2& p : fan)
      uvs.push_back({(p.x - rect.x) / rect.width, 1 - (p.y - rect.y) / rect.height});
  std::vector<int> indices;
  // Triangles fan out from point 0: five points give (0,1,2), (0,2,3) and (0,3,4). This relies on
  // point 0 seeing the whole outline.
  for (size_t i = 1; i + 1 < fan.size(); ++i)
    indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  out.Mesh(texture, fan.data(), texture ? uvs.data() : nullptr, static_cast<int>(fan.size()),
           indices.data(), static_cast<int>(indices.size()), GetColor());
}

bool Image::HitsLocalPoint(Vec2 local, const Rect& rectIn) const {
  const Sprite* sprite = ActiveSprite();
  if (_alphaHitThreshold <= 0 || !sprite) return true;
  const Rect rect = DrawRect(rectIn);
  if (rect.width <= 0 || rect.height <= 0) return false;
  float u = (local.x - rect.x) / rect.width;
  float v = (local.y - rect.y) / rect.height;
  const detail::SpriteBorder border = detail::BorderOf(*sprite);
  if (_type == ImageType::Sliced && !border.Empty()) {
    // Borders keep their own size (in canvas units); the middle maps linearly.
    const float k = UnitsPerPixel(*sprite);
    // Turns a position along one axis into a fraction of the sprite. With a 30 wide sprite,
    // borders of 10 and a size of 100, 5 gives 5/30, 95 gives 25/30, and 50 lies halfway through
    // the middle and gives 15/30. If the borders leave no middle, the sprite's centre is used.
    auto axis = [](float p, float lo, float size, float bLo, float bHi, float pixels) {
      const float t = p - lo;
      if (t < bLo) return t / pixels;
      if (t > size - bHi) return (pixels - (size - t)) / pixels;
      const float mid = size - bLo - bHi;
      return mid > 0 ? (bLo + (t - bLo) / mid * (pixels - bLo - bHi)) / pixels : 0.5f;
    };
    u = axis(local.x, rect.x, rect.width, border.left * k, border.right * k,
             static_cast<float>(sprite->Width()) * k);
    // Here v counts from the bottom, so the bottom border is the low one.
    v = axis(local.y, rect.y, rect.height, border.bottom * k, border.top * k,
             static_cast<float>(sprite->Height()) * k);
  }
  return detail::SampleAlpha(*sprite, u, v) >= _alphaHitThreshold;
}

LayoutSizes Image::GetLayoutSizes(int axis, float) const {
  const Vec2 native = NativeSize();
  // The native size is only preferred: the minimum and flexible sizes are zero, so a layout may
  // shrink the image. Without a sprite the preferred size is zero too.
  return {0, axis == 0 ? native.x : native.y, 0};
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>();
  // SetSprite is overloaded, and the lambda picks the version that takes an id.
  t.Property("sprite", &Image::SpriteId,
             [](Image& i, std::string id) { i.SetSprite(std::move(id)); });
  // "type" names the component in content, so the image type goes by another name.
  t.Property("imageType", &Image::Type, &Image::SetType);
  t.Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect);
  t.Property("fillCenter", &Image::FillCenter, &Image::SetFillCenter);
  t.Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod);
  t.Property("fillOrigin", &Image::FillOriginIndex, &Image::SetFillOrigin);
  t.Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
  t.Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise);
  t.Property("alphaHitTestMinimumThreshold", &Image::AlphaHitTestMinimumThreshold,
             &Image::SetAlphaHitTestMinimumThreshold);
}

}  // namespace eng
