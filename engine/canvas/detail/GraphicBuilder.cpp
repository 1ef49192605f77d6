/*
 * Turns shapes given in a graphic's own y-up space into draw commands appended to the frame, in
 * call order, which is also draw order. Begin sets the map, tint, clip, cutout and material that
 * the later calls share until the next Begin. Quad tints the colour and applies wipes, then hands
 * over to CircleHole, CutOut or EmitQuad; meshes end in AppendMesh, while PixelQuad and QuadAt
 * append their commands directly. Nothing is drawn here.
 */
#include "engine/canvas/detail/GraphicBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Material.h"
#include "engine/canvas/detail/Hash.h"
#include "engine/canvas/detail/SpriteSampling.h"
#include "engine/render/Sprite.h"

namespace eng::detail {
namespace {

// Stands for no clip where a rectangle is needed. It runs from -2^24 to 2^24 on both axes, so
// adding position and size stays well within an int.
constexpr IntRect kEverywhere{-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};
constexpr int kCircleSegments = 48;

// True when the shape's alpha is exactly 1 at every pixel centre of `box`: every texel the
// filter can read there (with a texel to spare for rounding) is opaque and inside the sprite.
// The cover is then cut away entirely, so there is nothing to make or draw.
bool ClearsAll(const CutoutShape& shape, const IntRect& box) {
  const Sprite& sprite = *shape.sprite;
  const int w = sprite.Width(), h = sprite.Height();
  if (w <= 0 || h <= 0) return false;
  // The outermost pixel centres, not the box's edges: for x 10 and width 4 they are 10.5 and 13.5.
  const float xs[2] = {static_cast<float>(box.x) + 0.5f, static_cast<float>(box.x + box.w) - 0.5f};
  const float ys[2] = {static_cast<float>(box.y) + 0.5f, static_cast<float>(box.y + box.h) - 0.5f};
  // An affine map takes a rectangle's extremes to its corners.
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (float sx : xs)
    for (float sy : ys) {
      const Vec2 uv = shape.screenToUv.Apply(Vec3{sx, sy, 0}).XY();
      // Texel coordinates with whole numbers at texel centres: u 0.5 in a sprite 8 wide gives 3.5,
      // midway between texels 3 and 4. The row is flipped because v runs up and pixel rows run
      // down.
      const float tx = uv.x * static_cast<float>(w) - 0.5f;
      const float ty = (1 - uv.y) * static_cast<float>(h) - 0.5f;
      // Converting a NaN or infinite value to int further down would be undefined, so such a map
      // takes the slower path.
      if (!(std::isfinite(tx) && std::isfinite(ty))) return false;
      x0 = std::min(x0, tx), x1 = std::max(x1, tx), y0 = std::min(y0, ty), y1 = std::max(y1, ty);
    }
  // Outside the sprite the shape reads as clear.
  if (!(x0 >= 0.5f && y0 >= 0.5f && x1 <= static_cast<float>(w) - 1.5f &&
        y1 <= static_cast<float>(h) - 1.5f))
    return false;
  // Samples from 3.5 to 5.2 lie between texels 3 and 6; the range checked is 2 to 7, one wider at
  // both ends. Near the border it can step one texel outside, hence the clamps in the loops.
  const int tx0 = static_cast<int>(std::floor(x0)) - 1, tx1 = static_cast<int>(std::floor(x1)) + 2;
  const int ty0 = static_cast<int>(std::floor(y0)) - 1, ty1 = static_cast<int>(std::floor(y1)) + 2;
  const std::vector<uint8_t>& rgba = sprite.Pixels();
  for (int y = std::max(ty0, 0); y <= std::min(ty1, h - 1); ++y)
    for (int x = std::max(tx0, 0); x <= std::min(tx1, w - 1); ++x)
      if (rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
               3] != 255)
        return false;
  return true;
}

}  // namespace

IntRect Intersect(const IntRect& a, const IntRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that merely touch count as not overlapping. The zero size keeps a negative width or
  // height from reaching callers.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool ClipContains(const CanvasFrame& frame, int clip, Vec2 p) {
  if (clip < 0) return true;
  const IntRect& r = frame.clips[static_cast<size_t>(clip)];
  // The right and bottom edges are outside, so a point on the line between two adjoining clips
  // belongs to one of them.
  return p.x >= static_cast<float>(r.x) && p.y >= static_cast<float>(r.y) &&
         p.x < static_cast<float>(r.x + r.w) && p.y < static_cast<float>(r.y + r.h);
}

void GraphicBuilder::Begin(const Affine2D& localToScreen, const Rect& rect, float alpha, int clip,
                           int cutout, const Material* material, Color tint) {
  _toScreen = localToScreen;
  _tint = tint;
  _rect = rect;
  _alpha = alpha;
  _clip = clip;
  _cutout = cutout;
  _material = material;
  // The length of the mapped x axis is the horizontal scale; dividing the area factor by it gives
  // the height across that axis, which also holds for a sheared map. With a 2, d -3 and no b or c,
  // the scales are 2 and 3.
  const float sx = std::hypot(_toScreen.a, _toScreen.b);
  const float det = _toScreen.a * _toScreen.d - _toScreen.b * _toScreen.c;
  const float sy = sx > 1e-12f ? std::fabs(det) / sx : 0.0f;
  _scale = {sx, sy};
  // The tolerance grows with the scale, so rounding noise in b and c does not count as a rotation.
  // A half turn is not one either: it shows up as negated a and d, which EmitQuad handles by
  // flipping.
  _rotated = std::fabs(_toScreen.b) > 1e-4f * sx || std::fabs(_toScreen.c) > 1e-4f * sy;
}

bool GraphicBuilder::Shows(const IntRect& px) const {
  // PixelRect gives a rotated shape's box before turning, which may miss the screen or clip while
  // the turned shape is visible, so it can't be used to reject it.
  if (_rotated) return true;
  const IntRect& clip = _clip >= 0 ? _frame.clips[static_cast<size_t>(_clip)] : _screen;
  return !Intersect(Intersect(px, _screen), clip).Empty();
}

Vec2 GraphicBuilder::ToScreen(Vec2 p) const { return _toScreen.Apply(Vec3{p.x, p.y, 0}).XY(); }

IntRect GraphicBuilder::PixelRect(const Rect& local) const {
  if (_rotated) {
    // The size is rounded apart from the position and laid around the mapped centre, since the
    // renderer is given the box unturned plus an angle.
    const Vec2 c = ToScreen(local.Center());
    const int w = static_cast<int>(std::lround(local.width * _scale.x));
    const int h = static_cast<int>(std::lround(local.height * _scale.y));
    return {static_cast<int>(std::lround(c.x - w / 2.0f)),
            static_cast<int>(std::lround(c.y - h / 2.0f)), w, h};
  }
  const Vec2 p0 = ToScreen({local.x, local.y});
  const Vec2 p1 = ToScreen({local.XMax(), local.YMax()});
  // Edges are rounded, not the width, so neighbours sharing an edge meet without a gap: edges at
  // 10.4 and 20.6 become 10 and 21, and the next shape starts at 21 too. The min and max cover
  // flipped axes.
  const int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x)));
  const int x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
  const int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y)));
  const int y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
  return {x0, y0, x1 - x0, y1 - y0};
}

TextureStore::Entry* GraphicBuilder::Texture(const std::string& key,
                                             const TextureStore::Maker& make) {
  TextureStore::Entry* entry = _store.Acquire(_renderer, key, make);
  // The frame takes one reference per successful call, so a key asked for twice is listed twice. A
  // null entry is passed on for the caller to handle.
  if (entry) _frame.textures.push_back(entry);
  return entry;
}

Color GraphicBuilder::Tint(Color c) const {
  // Callers tint once, at their entry point; EmitQuad, AppendMesh, CircleHole and CutOut take the
  // finished colour and must not tint it again.
  c = {c.r * _tint.r, c.g * _tint.g, c.b * _tint.b, c.a * _tint.a * _alpha};
  if (_material) {
    const Color m = _material->GetColor();
    c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    if (_material->Effect() == MaterialEffect::Fade) c.a *= 1 - _material->Progress();
  }
  return c;
}

int GraphicBuilder::PushClip(const IntRect& rect) {
  _frame.clips.push_back(rect);
  return static_cast<int>(_frame.clips.size()) - 1;
}

void GraphicBuilder::EmitQuad(const Rect& local, const TextureStore::Entry* texture, IntRect source,
                              Color color, int clip) {
  const IntRect px = PixelRect(local);
  if (px.Empty()) return;
  DrawCommand cmd;
  cmd.clip = clip;
  if (!texture && _rotated) {
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.XMax(), local.y},
                             {local.XMax(), local.YMax()},
                             {local.x, local.YMax()}};
    // A fill command carries just a box and a colour, with no angle, so a rotated fill goes out as
    // two triangles whose corners are already turned.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    AppendMesh(nullptr, corners, nullptr, 4, indices, 6, color, clip);
    return;
  }
  cmd.kind = texture ? DrawCommand::Kind::Quad : DrawCommand::Kind::Fill;
  cmd.quad.texture = texture ? texture->texture : kNoTexture;
  cmd.quad.source = source;
  cmd.quad.dest = {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                   static_cast<float>(px.h)};
  cmd.quad.color = color;
  if (_rotated) {
    cmd.quad.angle = std::atan2(_toScreen.b, _toScreen.a) * math::kRad2Deg;
    cmd.quad.center = {px.w / 2.0f, px.h / 2.0f};
    const float det = _toScreen.a * _toScreen.d - _toScreen.b * _toScreen.c;
    cmd.quad.flipY = det > 0;  // a mirrored map: the flip to screen's y-down is undone
  } else {
    // The usual map has a positive and d negative, as local y runs up and screen y down. A half
    // turn reverses both signs and so flips both ways.
    cmd.quad.flipX = _toScreen.a < 0;
    cmd.quad.flipY = _toScreen.d > 0;
  }
  _frame.commands.push_back(cmd);
}

void GraphicBuilder::Quad(const Rect& localIn, const TextureStore::Entry* texture, IntRect source,
                          Color color) {
  const Color c = Tint(color);
  if (c.a <= 0 || localIn.width <= 0 || localIn.height <= 0) return;
  Rect local = localIn;
  if (texture && source.Empty()) source = {0, 0, texture->width, texture->height};
  const MaterialEffect effect = _material ? _material->Effect() : MaterialEffect::None;
  // This range test relies on the four wipe effects standing next to each other in the enum, from
  // WipeLeft to WipeDown.
  if (effect >= MaterialEffect::WipeLeft && effect <= MaterialEffect::WipeDown) {
    const float keep = 1 - _material->Progress();
    if (keep <= 0) return;
    // The source shrinks with the rectangle so the picture is cut, not squeezed. At progress 0.25,
    // a width of 200 with a source 64 wide keeps 150 and 48; WipeRight also moves the left edge by
    // 50 and the source by 16.
    const int sw = static_cast<int>(std::lround(source.w * keep));
    const int sh = static_cast<int>(std::lround(source.h * keep));
    switch (effect) {
      case MaterialEffect::WipeLeft:
        local.width *= keep;
        source.w = sw;
        break;
      case MaterialEffect::WipeRight:
        local.x += local.width * (1 - keep);
        local.width *= keep;
        source.x += source.w - sw;
        source.w = sw;
        break;
      case MaterialEffect::WipeUp:
        local.y += local.height * (1 - keep);
        local.height *= keep;
        source.h = sh;  // texture rows run top down
        break;
      default:
        local.height *= keep;
        source.y += source.h - sh;
        source.h = sh;
        break;
    }
  } else if (effect == MaterialEffect::Circle) {
    CircleHole(local, texture, source, c);
    return;
  }
  // CutOut returns false before emitting anything, so drawing the whole quad afterwards can't
  // double it.
  if (_cutout >= 0 && CutOut(local, texture, source, c)) return;
  EmitQuad(local, texture, source, c, _clip);
}

bool GraphicBuilder::DrawsPlainQuads() const {
  const MaterialEffect effect = _material ? _material->Effect() : MaterialEffect::None;
  // The conditions under which Quad emits one upright, unmirrored and uncut quad. PixelQuad looks
  // at neither flips, wipes nor cutouts, so it matches Quad just in this case. Fade is allowed
  // because Tint already puts it into the alpha.
  return !_rotated && _toScreen.a > 0 && _toScreen.d < 0 && _cutout < 0 &&
         (effect == MaterialEffect::None || effect == MaterialEffect::Fade);
}

void GraphicBuilder::PixelQuad(const IntRect& px, const TextureStore::Entry* texture, Color color) {
  const Color c = Tint(color);
  if (!texture || c.a <= 0 || px.Empty()) return;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Quad;
  cmd.clip = _clip;
  cmd.quad.texture = texture->texture;
  cmd.quad.source = {0, 0, texture->width, texture->height};
  cmd.quad.dest = {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                   static_cast<float>(px.h)};
  cmd.quad.color = c;
  _frame.commands.push_back(cmd);
}

void GraphicBuilder::Fill(const Rect& local, Color color) { Quad(local, nullptr, {}, color); }

void GraphicBuilder::QuadAt(Vec2 topLeft, const TextureStore::Entry* texture, Color color) {
  const Color c = Tint(color);
  if (!texture || c.a <= 0) return;
  DrawCommand cmd;
  cmd.clip = _clip;
  cmd.quad.texture = texture->texture;
  cmd.quad.color = c;
  const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  if (_rotated) {
    // Half the texture's size turned from pixels into local units, going down from the top left:
    // 100 pixels wide at scale 2 gives 25. The texture itself is drawn at its own pixel size,
    // whatever the map's scale.
    const Vec2 half{w / 2 / _scale.x, -h / 2 / _scale.y};
    const Vec2 center = ToScreen(topLeft + half);
    cmd.quad.dest = {std::round(center.x - w / 2), std::round(center.y - h / 2), w, h};
    cmd.quad.angle = std::atan2(_toScreen.b, _toScreen.a) * math::kRad2Deg;
    cmd.quad.center = {w / 2, h / 2};
  } else {
    const Vec2 p = ToScreen(topLeft);
    // Whole pixel positions keep the texture's texels lined up with the screen's pixels.
    cmd.quad.dest = {std::round(p.x), std::round(p.y), w, h};
  }
  _frame.commands.push_back(cmd);
}

void GraphicBuilder::Mesh(const TextureStore::Entry* texture, const Vec2* local, const Vec2* uvs,
                          int count, const int* indices, int indexCount, Color color) {
  const Color c = Tint(color);
  if (c.a > 0) AppendMesh(texture, local, uvs, count, indices, indexCount, c, _clip);
}

void GraphicBuilder::AppendMesh(const TextureStore::Entry* texture, const Vec2* local,
                                const Vec2* uvs, int count, const int* indices, int indexCount,
                                Color c, int clip) {
  if (count <= 0 || indexCount <= 0) return;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Geometry;
  cmd.clip = clip;
  cmd.quad.texture = texture ? texture->texture : kNoTexture;
  // The starts are read before anything is appended, so they point at this mesh's own data.
  cmd.firstVertex = static_cast<int>(_frame.vertices.size());
  cmd.vertexCount = count;
  cmd.firstIndex = static_cast<int>(_frame.indices.size());
  cmd.indexCount = indexCount;
  for (int i = 0; i < count; ++i)
    _frame.vertices.push_back({ToScreen(local[i]), c, uvs ? uvs[i] : Vec2{}});
  // Indices are copied unshifted: they count from the command's firstVertex, not from the start of
  // the frame's vertices.
  _frame.indices.insert(_frame.indices.end(), indices, indices + indexCount);
  _frame.commands.push_back(cmd);
}

void GraphicBuilder::CircleHole(const Rect& local, const TextureStore::Entry* texture,
                                IntRect source, Color color) {
  const float p = _material->Progress();
  if (p >= 1) return;
  if (p <= 0) {
    EmitQuad(local, texture, source, color, _clip);
    return;
  }
  const Vec2 centre = local.Center();
  // Half the diagonal reaches the corners. The two extra pixels make up for the flat sides between
  // the ring's points, which lie inside the circle: at a radius of 500 pixels they fall about 1.1
  // short.
  const float outer = std::hypot(local.width, local.height) / 2 + 2 / std::max(_scale.y, 1e-6f);
  const float inner = outer * p;
  Vec2 points[2 * (kCircleSegments + 1)];
  Vec2 uvs[2 * (kCircleSegments + 1)];
  int indices[6 * kCircleSegments];
  // The last pair repeats the first direction, giving 49 pairs for 48 segments, so the ring closes
  // without wrapping indices.
  for (int i = 0; i <= kCircleSegments; ++i) {
    const float angle = 2 * math::kPi * static_cast<float>(i) / kCircleSegments;
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    points[2 * i] = centre + dir * inner;
    points[2 * i + 1] = centre + dir * outer;
  }
  for (int i = 0; i < 2 * (kCircleSegments + 1); ++i) {
    const float u = (points[i].x - local.x) / local.width;
    const float v = 1 - (points[i].y - local.y) / local.height;
    if (texture)
      uvs[i] = {(source.x + u * source.w) / texture->width,
                (source.y + v * source.h) / texture->height};
  }
  for (int i = 0; i < kCircleSegments; ++i) {
    const int a = 2 * i, b = 2 * i + 1, c = 2 * i + 3, d = 2 * i + 2;
    // Two triangles per segment between the inner and outer circle; the first uses points 0, 1, 3
    // and 0, 3, 2.
    int* out = indices + 6 * i;
    out[0] = a, out[1] = b, out[2] = c, out[3] = a, out[4] = c, out[5] = d;
  }
  // The ring reaches beyond the rectangle, where its texture coordinates leave the source area, so
  // a clip of its own cuts it back.
  const int clip = PushClip(Intersect(
      _clip >= 0 ? _frame.clips[static_cast<size_t>(_clip)] : kEverywhere, PixelRect(local)));
  AppendMesh(texture, points, texture ? uvs : nullptr, 2 * (kCircleSegments + 1), indices,
             6 * kCircleSegments, color, clip);
}

bool GraphicBuilder::CutOut(const Rect& local, const TextureStore::Entry* texture, IntRect source,
                            Color color) {
  if (_rotated) return false;
  const CutoutShape& shape = _frame.cutouts[static_cast<size_t>(_cutout)];
  const IntRect dest = PixelRect(local);
  const IntRect box = Intersect(dest, shape.bounds);
  if (box.Empty() || !shape.sprite) return false;
  // A copy, not a reference: PushClip below grows the clips vector and may move its contents.
  const IntRect current = _clip >= 0 ? _frame.clips[static_cast<size_t>(_clip)] : kEverywhere;
  // Around the shape's box the cover is drawn as it is.
  const IntRect around[4] = {
      {dest.x, dest.y, dest.w, box.y - dest.y},
      {dest.x, box.y + box.h, dest.w, dest.y + dest.h - box.y - box.h},
      {dest.x, box.y, box.x - dest.x, box.h},
      {box.x + box.w, box.y, dest.x + dest.w - box.x - box.w, box.h},
  };
  // For a cover of 100 by 100 at 0, 0 and a box of 40 by 50 at 20, 30 the parts are 30 rows above,
  // 20 below, and strips 20 wide on the left and 40 on the right. They don't overlap, so a
  // translucent cover is not blended twice.
  for (const IntRect& part : around) {
    if (part.Empty()) continue;
    const IntRect clip = Intersect(current, part);
    // The full quad is emitted for each part under a narrower clip, which keeps the texture's
    // scaling the same as in an uncut cover.
    if (!clip.Empty()) EmitQuad(local, texture, source, color, PushClip(clip));
  }
  if (ClearsAll(shape, box)) return true;
  // Inside it, each pixel keeps what the shape leaves of it.
  uint64_t h = Mix(0, reinterpret_cast<uintptr_t>(shape.sprite));
  // The colour belongs in the key because it is multiplied into the pixels below; a cover that
  // fades therefore gets another texture at each new alpha.
  for (float f : {shape.screenToUv.a, shape.screenToUv.b, shape.screenToUv.c, shape.screenToUv.d,
                  shape.screenToUv.tx, shape.screenToUv.ty, color.r, color.g, color.b, color.a})
    h = Mix(h, Bits(f));
  for (int v : {box.x, box.y, box.w, box.h, dest.w, dest.h, source.x, source.y, source.w, source.h})
    h = Mix(h, static_cast<uint64_t>(v));
  h = Mix(h, texture ? static_cast<uint64_t>(texture->texture) : 0);
  const TextureStore::Entry* cover = texture;
  const CutoutShape* s = &shape;
  const uint8_t* holeRgba = shape.sprite->Pixels().data();
  const int holeW = shape.sprite->Width(), holeH = shape.sprite->Height();
  TextureStore::Entry* cut = Texture("~cut:" + std::to_string(h), [&](std::vector<uint8_t>& rgba,
                                                                      int& w, int& hgt) {
    w = box.w;
    hgt = box.h;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(hgt) * 4, 0);
    for (int y = 0; y < hgt; ++y) {
      for (int x = 0; x < w; ++x) {
        // Sampling at pixel centres matches the points ClearsAll tests.
        const float sxp = static_cast<float>(box.x + x) + 0.5f;
        const float syp = static_cast<float>(box.y + y) + 0.5f;
        const Vec2 uv = s->screenToUv.Apply(Vec3{sxp, syp, 0}).XY();
        const float hole = SampleAlpha(holeRgba, holeW, holeH, uv.x, uv.y);
        // White is the starting point, so a cover without a texture shows the tinted colour alone.
        float r = 1, g = 1, b = 1, a = 1;
        if (cover && !cover->rgba.empty() && source.w > 0 && source.h > 0) {
          // Picks the nearest texel: with dest 50 wide at 100 and a source 100 wide from 0, the
          // pixel centre 110.5 reads texel 21. The clamp keeps rounding or an odd source from
          // reading past the texture.
          const int tx = std::clamp(source.x + static_cast<int>((sxp - dest.x) * source.w / dest.w),
                                    0, cover->width - 1);
          const int ty = std::clamp(source.y + static_cast<int>((syp - dest.y) * source.h / dest.h),
                                    0, cover->height - 1);
          const uint8_t* px =
              &cover->rgba[(static_cast<size_t>(ty) * static_cast<size_t>(cover->width) +
                            static_cast<size_t>(tx)) *
                           4];
          r = px[0] / 255.0f, g = px[1] / 255.0f, b = px[2] / 255.0f, a = px[3] / 255.0f;
        }
        uint8_t* out =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        auto byte = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255 + 0.5f); };
        out[0] = byte(r * color.r);
        out[1] = byte(g * color.g);
        out[2] = byte(b * color.b);
        // The hole takes away alpha and leaves the colour: 0.8 with a hole of 0.25 keeps 0.6,
        // stored as 153.
        out[3] = byte(a * color.a * (1 - hole));
      }
    }
    return true;
  });
  if (cut) {
    DrawCommand cmd;
    // No colour is set on this command, since the tint is already in the pixels and would
    // otherwise count twice.
    cmd.clip = _clip;
    cmd.quad.texture = cut->texture;
    cmd.quad.dest = {static_cast<float>(box.x), static_cast<float>(box.y),
                     static_cast<float>(box.w), static_cast<float>(box.h)};
    _frame.commands.push_back(cmd);
  }
  // True even when no texture could be made: the parts around the box are already in the frame,
  // and Quad would draw the cover over them again.
  return true;
}

}  // namespace eng::detail
