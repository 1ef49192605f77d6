/*
 * Draws a slanted highlight over a sprite by laying a small mesh on it, textured with a white copy
 * of the sprite. While enabled, AdvanceAnimation moves _clock round a cycle of sweep and pause,
 * and BandPosition turns that clock into a place across the sprite. Draw builds the band there in
 * the sprite's unit square, clips it to the sides, maps it to the screen and submits it. The white
 * copy is cached between draws.
 */
#include "engine/anim/SpriteShine.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// A vertex of the band in the sprite's unit square (u right, v up) with its brightness.
struct BandVertex {
  float u, v, w;
};

// Keeps the part of a convex polygon with lo <= u <= hi.
std::vector<BandVertex> ClipU(const std::vector<BandVertex>& poly, float lo, float hi) {
  // Clips against one vertical line, walking the polygon's edges in order. Where an edge crosses,
  // v and w are interpolated: from u = -0.1 to 0.1 with the line at 0, t is 0.5. A crossing means
  // the two u values differ, so the division is never by zero.
  auto clip = [](const std::vector<BandVertex>& in, float edge, bool keepAbove) {
    std::vector<BandVertex> out;
    for (size_t i = 0; i < in.size(); ++i) {
      const BandVertex& a = in[i];
      const BandVertex& b = in[(i + 1) % in.size()];
      const bool ia = keepAbove ? a.u >= edge : a.u <= edge;
      const bool ib = keepAbove ? b.u >= edge : b.u <= edge;
      if (ia) out.push_back(a);
      if (ia != ib) {
        const float t = (edge - a.u) / (b.u - a.u);
        out.push_back({edge, a.v + (b.v - a.v) * t, a.w + (b.w - a.w) * t});
      }
    }
    return out;
  };
  return clip(clip(poly, lo, true), hi, false);
}

}  // namespace

// The clock, the animation link and the mask are not copied: a clone joins the animation system in
// its own OnEnable and builds its own mask.
SpriteShine::SpriteShine(const SpriteShine& other)
    : Renderer(other),
      detail::AnimationClient(),
      _color(other._color),
      _width(other._width),
      _skew(other._skew),
      _duration(other._duration),
      _interval(other._interval),
      _unscaledTime(other._unscaledTime) {}

SpriteShine::~SpriteShine() = default;

void SpriteShine::OnEnable() {
  _clock = 0;
  _link.Join(this);
}

void SpriteShine::OnDisable() { _link.Leave(); }

void SpriteShine::AdvanceAnimation(float scaledDt, float unscaledDt) {
  _clock += _unscaledTime ? unscaledDt : scaledDt;
  const float cycle = _duration + _interval;
  // Keeps the remainder, so the rhythm survives a long frame: with the default cycle of 0.7 + 1.5
  // = 2.2 seconds, a clock of 2.3 becomes 0.1. SetDuration's minimum keeps the divisor above zero.
  if (_clock >= cycle) _clock = std::fmod(_clock, cycle);
}

float SpriteShine::BandPosition() const {
  if (_clock > _duration) return std::numeric_limits<float>::quiet_NaN();
  // Half the width plus half the lean puts the whole band outside the sprite at both ends. With
  // the defaults this is 0.125 + 0.15 = 0.275, so the centre runs from -0.275 to 1.275.
  const float reach = _width / 2 + std::fabs(_skew) / 2;
  return math::Lerp(-reach, 1 + reach, _clock / _duration);
}

const Sprite* SpriteShine::Mask(const Sprite& source) {
  SpriteLibrary* library = SpriteLibrary::Current();
  const uint64_t generation = library ? library->Generation() : 0;
  // The source's address alone is not enough: a new library generation also forces a rebuild. The
  // returned pointer is owned by _mask and lasts until the next rebuild.
  if (_maskSource == &source && _mask && _maskGeneration == generation) return _mask.get();
  _maskGeneration = generation;
  std::vector<uint8_t> pixels = source.Pixels();
  // Colour goes to white and alpha stays, so the vertex colours alone tint the band while the
  // sprite's outline still cuts it.
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
  _mask = std::make_unique<Sprite>(source.Id() + "#shine", source.Width(), source.Height(),
                                   source.PixelsPerUnit(), source.Pivot(), std::move(pixels));
  _maskSource = &source;
  return _mask.get();
}

void SpriteShine::Draw(RenderContext& context) {
  const float band = BandPosition();
  // NaN means the band is in its pause, so nothing is built.
  if (std::isnan(band) || _color.a <= 0) return;
  auto* renderer = GetGameObject() ? GetGameObject()->GetComponent<SpriteRenderer>() : nullptr;
  const Sprite* sprite = renderer ? renderer->GetSprite() : nullptr;
  if (!sprite || !GetTransform()) return;
  const Sprite* mask = Mask(*sprite);
  const TextureId texture = context.System().TextureFor(*mask, 1).texture;
  if (texture == kNoTexture) return;

  // The sprite's rectangle in world space: an origin and its two edges.
  const Rect local = sprite->LocalBounds();
  const Affine2D m = GetTransform()->LocalToWorld();
  const bool flipX = renderer->FlipX(), flipY = renderer->FlipY();
  auto corner = [&](float u, float v) {
    // Flipping mirrors about the local origin, not the rectangle's middle: with x = -1 and width
    // 3, the left edge moves to 1 and the right edge to -2.
    const float x = flipX ? -(local.x + u * local.width) : local.x + u * local.width;
    const float y = flipY ? -(local.y + v * local.height) : local.y + v * local.height;
    const Vec3 w = m.Apply({x, y});
    return context.View().WorldToScreen({w.x, w.y});
  };

  // The top moves by +lean and the bottom by -lean, so the full skew lies between them and the
  // centre stays at band.
  const float half = _width / 2, lean = _skew / 2;
  auto edge = [&](float u, float w, std::vector<BandVertex>& poly, bool top) {
    poly.push_back(top ? BandVertex{u + lean, 1, w} : BandVertex{u - lean, 0, w});
  };
  std::vector<GeometryVertex> vertices;
  std::vector<int> indices;
  const float stops[3] = {band - half, band, band + half};
  // Two halves share the centre line: the first rises from 0 to 1, the second falls back to 0. The
  // corners go round the outline in order, as ClipU needs.
  for (int side = 0; side < 2; ++side) {
    std::vector<BandVertex> quad;
    edge(stops[side], side == 0 ? 0.f : 1.f, quad, false);
    edge(stops[side + 1], side == 0 ? 1.f : 0.f, quad, false);
    edge(stops[side + 1], side == 0 ? 1.f : 0.f, quad, true);
    edge(stops[side], side == 0 ? 0.f : 1.f, quad, true);
    const std::vector<BandVertex> piece = ClipU(quad, 0, 1);
    // A half that lies wholly beyond a side of the sprite has no area left and is skipped.
    if (piece.size() < 3) continue;
    const int base = static_cast<int>(vertices.size());
    for (const BandVertex& p : piece) {
      Color c = renderer->GetColor();
      // Only the sprite's alpha is taken, so a fading sprite fades its shine but does not tint it.
      c = {_color.r, _color.g, _color.b, _color.a * p.w * c.a};
      vertices.push_back({corner(p.u, p.v), c, {p.u, 1 - p.v}});
    }
    // A fan from the first corner, valid because the clipped piece is convex: four corners give
    // (0, 1, 2) and (0, 2, 3), offset by base.
    for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i)
      indices.insert(indices.end(), {base, base + i, base + i + 1});
  }
  if (indices.empty()) return;
  context.GetRenderer().DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()),
                                     indices.data(), static_cast<int>(indices.size()));
}

}  // namespace eng
