#include "engine/render/detail/Rasteriser.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/FontCache.h"

namespace eng::detail {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = Vec2::Dot(ab, ab);
  float t = len2 > 0 ? math::Clamp01(Vec2::Dot(p - a, ab) / len2) : 0;
  return Vec2::Distance(p, a + ab * t);
}

float RoundedRectDistance(const Rect& rect, float radius, Vec2 p) {
  Vec2 half{rect.width / 2, rect.height / 2};
  Vec2 c = rect.Center();
  float r = math::Clamp(radius, 0, std::min(half.x, half.y));
  Vec2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Exact for circles; for ellipses the usual first-order estimate, good near the outline,
// which is all anti-aliasing needs.
float EllipseDistance(Vec2 center, Vec2 radii, Vec2 p) {
  Vec2 d = p - center;
  if (radii.x <= 0 || radii.y <= 0) return 1e9f;
  if (radii.x == radii.y) return d.Length() - radii.x;
  float k0 = Vec2{d.x / radii.x, d.y / radii.y}.Length();
  float k1 = Vec2{d.x / (radii.x * radii.x), d.y / (radii.y * radii.y)}.Length();
  if (k1 <= 0) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1) / k1;
}

float PolygonDistance(const std::vector<Vec2>& pts, Vec2 p) {
  if (pts.size() < 2) return 1e9f;
  float best = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Vec2 a = pts[j], b = pts[i];
    best = std::min(best, SegmentDistance(p, a, b));
    // Even-odd rule.
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
      inside = !inside;
  }
  return inside ? -best : best;
}

float PolylineDistance(const std::vector<Vec2>& pts, float width, Vec2 p) {
  if (pts.empty()) return 1e9f;
  float best = Vec2::Distance(p, pts[0]);
  for (size_t i = 1; i < pts.size(); ++i)
    best = std::min(best, SegmentDistance(p, pts[i - 1], pts[i]));
  return best - width / 2;
}

Rect Bounds(const VectorShape& s) {
  switch (s.kind) {
    case VectorShape::Kind::Rect:
      return s.rect;
    case VectorShape::Kind::Ellipse:
      return {s.center.x - s.radii.x, s.center.y - s.radii.y, 2 * s.radii.x, 2 * s.radii.y};
    case VectorShape::Kind::Polygon:
    case VectorShape::Kind::Polyline: {
      if (s.points.empty()) return {};
      float x0 = s.points[0].x, y0 = s.points[0].y, x1 = x0, y1 = y0;
      for (Vec2 p : s.points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      float grow = s.kind == VectorShape::Kind::Polyline ? s.width / 2 : 0;
      return {x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow};
    }
    case VectorShape::Kind::Glyph:
      return {};
  }
  return {};
}

// Where a rectangle or circle is surely covered: a pixel centre at least half a pixel of ramp
// (and the stroke's half width, so the stroke adds nothing) inside the outline, with a margin
// for rounding. Such pixels come out of the distance test at full cover; the rest still take it.
struct Interior {
  enum class Form { None, Box, Circle } form = Form::None;
  Rect box;  // Box: centres within it are inside
  Vec2 center;
  float radius = 0;  // Circle: centres within this of `center` are inside

  // The pixels [from, to) of row y within [x0, x1) known to be inside; empty when none.
  void Row(int y, Vec2 scale, int x0, int x1, int& from, int& to) const {
    from = to = x1;
    const float py = (static_cast<float>(y) + 0.5f) / scale.y;
    float left = 0, right = 0;
    if (form == Form::Box) {
      if (py < box.y || py > box.YMax()) return;
      left = box.x, right = box.XMax();
    } else if (form == Form::Circle) {
      const float dy = py - center.y;
      if (std::fabs(dy) >= radius) return;
      const float half = std::sqrt(radius * radius - dy * dy);
      left = center.x - half, right = center.x + half;
    } else {
      return;
    }
    // A pixel to spare each side: the edges are left to the exact test.
    const int a = std::max(x0, static_cast<int>(std::ceil(left * scale.x - 0.5f)) + 1);
    const int b = std::min(x1, static_cast<int>(std::floor(right * scale.x - 0.5f)));
    if (a < b) from = a, to = b;
  }
};

Interior InteriorOf(const VectorShape& s, float halfStrokePixels, float distanceScale) {
  Interior in;
  if (!s.fill || distanceScale <= 0) return in;
  const float need = (halfStrokePixels + 0.5f + 0.01f) / distanceScale;  // in shape pixels
  if (s.kind == VectorShape::Kind::Rect) {
    const Vec2 half{s.rect.width / 2, s.rect.height / 2};
    const float t = std::max(math::Clamp(s.radius, 0, std::min(half.x, half.y)), need);
    if (half.x <= t || half.y <= t) return in;
    const Vec2 c = s.rect.Center();
    in.form = Interior::Form::Box;
    in.box = {c.x - (half.x - t), c.y - (half.y - t), 2 * (half.x - t), 2 * (half.y - t)};
  } else if (s.kind == VectorShape::Kind::Ellipse && s.radii.x == s.radii.y && s.radii.x > need) {
    in.form = Interior::Form::Circle;
    in.center = s.center;
    in.radius = s.radii.x - need;
  }
  return in;
}

}  // namespace

Color Paint::At(Vec2 p) const {
  if (kind == Kind::Solid || stops.empty()) return stops.empty() ? color : stops.front().color;
  float t = 0;
  if (kind == Kind::Linear) {
    Vec2 d = to - from;
    float len2 = Vec2::Dot(d, d);
    t = len2 > 0 ? Vec2::Dot(p - from, d) / len2 : 0;
  } else {
    t = radius > 0 ? Vec2::Distance(p, center) / radius : 1;
  }
  t = math::Clamp01(t);
  if (t <= stops.front().t) return stops.front().color;
  for (size_t i = 1; i < stops.size(); ++i) {
    const GradientStop& a = stops[i - 1];
    const GradientStop& b = stops[i];
    if (t <= b.t) {
      float span = b.t - a.t;
      return Color::Lerp(a.color, b.color, span > 0 ? (t - a.t) / span : 1);
    }
  }
  return stops.back().color;
}

Rasteriser::Rasteriser(int width, int height, Vec2 scale)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _scale(scale.x > 0 && scale.y > 0 ? scale : Vec2{1, 1}),
      _distanceScale((_scale.x + _scale.y) / 2),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height)) {}

float Rasteriser::Distance(const VectorShape& shape, Vec2 p) {
  switch (shape.kind) {
    case VectorShape::Kind::Rect:
      return RoundedRectDistance(shape.rect, shape.radius, p);
    case VectorShape::Kind::Ellipse:
      return EllipseDistance(shape.center, shape.radii, p);
    case VectorShape::Kind::Polygon:
      return PolygonDistance(shape.points, p);
    case VectorShape::Kind::Polyline:
      return PolylineDistance(shape.points, shape.width, p);
    case VectorShape::Kind::Glyph:
      return 1e9f;
  }
  return 1e9f;
}

void Rasteriser::Blend(int x, int y, Color color, float coverage) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  float s = math::Clamp01(color.a * coverage);
  if (s <= 0) return;
  Premul& d =
      _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
  float keep = 1 - s;
  d.r = color.r * s + d.r * keep;
  d.g = color.g * s + d.g * keep;
  d.b = color.b * s + d.b * keep;
  d.a = s + d.a * keep;
}

void Rasteriser::BlendRow(int y, int from, int to, Color color, float coverage) {
  // As Blend, pixel by pixel, with the colour's share worked out once.
  if (y < 0 || y >= _height) return;
  from = std::max(from, 0);
  to = std::min(to, _width);
  const float s = math::Clamp01(color.a * coverage);
  if (s <= 0 || from >= to) return;
  const float keep = 1 - s;
  Premul* d = &_pixels[static_cast<size_t>(y) * static_cast<size_t>(_width)];
  for (int x = from; x < to; ++x) {
    d[x].r = color.r * s + d[x].r * keep;
    d[x].g = color.g * s + d[x].g * keep;
    d[x].b = color.b * s + d[x].b * keep;
    d[x].a = s + d[x].a * keep;
  }
}

void Rasteriser::Draw(const VectorShape& shape, FontCache* fonts) {
  if (shape.kind == VectorShape::Kind::Glyph) {
    DrawGlyph(shape, fonts);
    return;
  }
  // Bounds in shape pixels, grown by the stroke and a canvas pixel of anti-aliasing ramp.
  Rect b = Bounds(shape);
  const float halfStroke = shape.stroke ? shape.stroke->width / 2 : 0;
  const float growX = halfStroke * _scale.x + 1;
  const float growY = halfStroke * _scale.y + 1;
  int x0 = std::max(0, static_cast<int>(std::floor(b.x * _scale.x - growX)));
  int y0 = std::max(0, static_cast<int>(std::floor(b.y * _scale.y - growY)));
  int x1 = std::min(_width, static_cast<int>(std::ceil(b.XMax() * _scale.x + growX)));
  int y1 = std::min(_height, static_cast<int>(std::ceil(b.YMax() * _scale.y + growY)));
  const float opacity = math::Clamp01(shape.opacity);
  const float halfStrokeHere = halfStroke * _distanceScale;
  auto pixel = [&](int x, int y) {
    // The canvas pixel's centre in shape space; distances come back in canvas pixels.
    Vec2 p{(static_cast<float>(x) + 0.5f) / _scale.x, (static_cast<float>(y) + 0.5f) / _scale.y};
    float d = Distance(shape, p) * _distanceScale;
    if (shape.fill) {
      float cover = math::Clamp01(0.5f - d);
      if (cover > 0) Blend(x, y, shape.fill->At(p), cover * opacity);
    }
    if (shape.stroke) {
      float cover = math::Clamp01(0.5f - (std::fabs(d) - halfStrokeHere));
      if (cover > 0) Blend(x, y, shape.stroke->paint.At(p), cover * opacity);
    }
  };
  const Interior inside = InteriorOf(shape, halfStrokeHere, _distanceScale);
  const bool flat =
      shape.fill && (shape.fill->kind == Paint::Kind::Solid || shape.fill->stops.empty());
  const Color flatColor = flat ? shape.fill->At({}) : Color{};
  // A vertical gradient has one colour along a row (its x term is exactly zero).
  const bool byRow = shape.fill && !flat && shape.fill->kind == Paint::Kind::Linear &&
                     shape.fill->from.x == shape.fill->to.x;
  for (int y = y0; y < y1; ++y) {
    int from = x1, to = x1;  // the row's pixels surely wholly filled, the stroke clear of them
    inside.Row(y, _scale, x0, x1, from, to);
    for (int x = x0; x < from; ++x) pixel(x, y);
    // There the distance would only say "covered": the fill is blended at full cover without
    // working it out.
    const float py = (static_cast<float>(y) + 0.5f) / _scale.y;
    if (flat || (byRow && from < to))
      BlendRow(
          y, from, to,
          flat ? flatColor : shape.fill->At({(static_cast<float>(from) + 0.5f) / _scale.x, py}),
          opacity);
    else
      for (int x = from; x < to; ++x)
        Blend(x, y, shape.fill->At({(static_cast<float>(x) + 0.5f) / _scale.x, py}), opacity);
    for (int x = to; x < x1; ++x) pixel(x, y);
  }
}

void Rasteriser::DrawGlyph(const VectorShape& shape, FontCache* fonts) {
  if (!fonts || !shape.fill) return;
  std::vector<uint8_t> mask;
  int w = 0, h = 0;
  const std::string& font = shape.font.empty() ? std::string(FontCache::kDefaultFont) : shape.font;
  const int size = std::max(
      1, static_cast<int>(std::lround(static_cast<float>(shape.fontSize) * _distanceScale)));
  if (!fonts->Rasterise(shape.text, font, size, Color::White(), TextAlignment::Center, mask, w, h))
    return;
  // Centre the ink, not the font's line box, so symbols sit where they are placed.
  int ix0 = w, iy0 = h, ix1 = -1, iy1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (mask[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] >
          0) {
        ix0 = std::min(ix0, x);
        iy0 = std::min(iy0, y);
        ix1 = std::max(ix1, x);
        iy1 = std::max(iy1, y);
      }
  if (ix1 < 0) return;  // a blank glyph
  float inkCx = (static_cast<float>(ix0) + static_cast<float>(ix1) + 1) / 2;
  float inkCy = (static_cast<float>(iy0) + static_cast<float>(iy1) + 1) / 2;
  int ox = static_cast<int>(std::lround(shape.center.x * _scale.x - inkCx));
  int oy = static_cast<int>(std::lround(shape.center.y * _scale.y - inkCy));
  const float opacity = math::Clamp01(shape.opacity);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      uint8_t a =
          mask[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3];
      if (a == 0) continue;
      Vec2 p{(static_cast<float>(ox + x) + 0.5f) / _scale.x,
             (static_cast<float>(oy + y) + 0.5f) / _scale.y};
      Blend(ox + x, oy + y, shape.fill->At(p), a / 255.0f * opacity);
    }
}

bool Rasteriser::FillsCanvas(const std::vector<VectorShape>& shapes, int width, int height,
                             Vec2 scale, std::vector<uint8_t>& rgba) {
  if (shapes.size() != 1 || width <= 0 || height <= 0) return false;
  const VectorShape& shape = shapes.front();
  if (shape.kind != VectorShape::Kind::Rect || !(shape.radius <= 0) || shape.stroke ||
      !shape.fill || !(shape.fill->kind == Paint::Kind::Solid || shape.fill->stops.empty()))
    return false;
  // As Draw works them out. Inside the rectangle its distance is the larger of the distances to
  // its sides along x and along y, so a pixel's cover is the smaller of its column's and its
  // row's: both are taken through Distance at the rectangle's middle line, bit for bit.
  const Rasteriser shaped(0, 0, scale);
  const Vec2 middle = shape.rect.Center();
  std::vector<float> columns(static_cast<size_t>(width)), rows(static_cast<size_t>(height));
  for (int x = 0; x < width; ++x) {
    const float d = Distance(shape, {(static_cast<float>(x) + 0.5f) / shaped._scale.x, middle.y});
    if (!(d <= 0)) return false;  // a pixel centre outside, or NaN
    columns[static_cast<size_t>(x)] = math::Clamp01(0.5f - d * shaped._distanceScale);
  }
  for (int y = 0; y < height; ++y) {
    const float d = Distance(shape, {middle.x, (static_cast<float>(y) + 0.5f) / shaped._scale.y});
    if (!(d <= 0)) return false;
    rows[static_cast<size_t>(y)] = math::Clamp01(0.5f - d * shaped._distanceScale);
  }
  const Color color = shape.fill->At({});
  const float opacity = math::Clamp01(shape.opacity);
  // A pixel blended once onto clear, then unpremultiplied, as Blend and ToRgba do.
  auto pixel = [&](float cover, uint8_t* out) {
    const float s = math::Clamp01(color.a * (cover * opacity));
    if (s <= 0) {
      std::fill_n(out, 4, uint8_t{0});
      return;
    }
    const float r = color.r * s, g = color.g * s, b = color.b * s;
    auto byte = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
    out[0] = byte(r / s);
    out[1] = byte(g / s);
    out[2] = byte(b / s);
    out[3] = byte(s);
  };
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  rgba.assign(rowBytes * static_cast<size_t>(height), 0);
  int last = -1;  // the row drawn last, copied for every following row of the same cover
  for (int y = 0; y < height; ++y) {
    uint8_t* row = &rgba[static_cast<size_t>(y) * rowBytes];
    const float rowCover = rows[static_cast<size_t>(y)];
    if (last >= 0 && rows[static_cast<size_t>(last)] == rowCover) {
      std::copy_n(&rgba[static_cast<size_t>(last) * rowBytes], rowBytes, row);
      continue;
    }
    float lastCover = -1;
    for (int x = 0; x < width; ++x) {
      const float cover = std::min(columns[static_cast<size_t>(x)], rowCover);
      if (cover == lastCover)
        std::copy_n(row + (x - 1) * 4, 4, row + x * 4);
      else
        pixel(cover, row + x * 4);
      lastCover = cover;
    }
    last = y;
  }
  return true;
}

std::vector<uint8_t> Rasteriser::ToRgba() const {
  std::vector<uint8_t> out(_pixels.size() * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
  // Flat fills give long runs of one value: each is converted once.
  Premul last;
  uint8_t lastOut[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < _pixels.size(); ++i) {
    const Premul& p = _pixels[i];
    if (p.a <= 0) continue;
    if (!(p.r == last.r && p.g == last.g && p.b == last.b && p.a == last.a)) {
      last = p;
      lastOut[0] = byte(p.r / p.a);
      lastOut[1] = byte(p.g / p.a);
      lastOut[2] = byte(p.b / p.a);
      lastOut[3] = byte(p.a);
    }
    std::copy_n(lastOut, 4, &out[i * 4]);
  }
  return out;
}

}  // namespace eng::detail
