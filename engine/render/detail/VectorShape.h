#pragma once
// The vector shapes a sprite sheet describes, in the sprite's pixel space: origin at the top
// left, y down, pixel centres at half coordinates.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng::detail {

class FontCache;

struct GradientStop {
  float t = 0;
  Color color;
};

struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color;    // Solid
  Vec2 from, to;  // Linear: t runs 0 at `from` to 1 at `to`
  Vec2 center;    // Radial: t runs 0 at the centre to 1 at `radius`
  float radius = 0;
  std::vector<GradientStop> stops;  // sorted by t, at least one

  Color At(Vec2 p) const;
};

struct Stroke {
  float width = 1;  // centred on the outline
  Paint paint;
};

struct VectorShape {
  enum class Kind { Rect, Ellipse, Polygon, Polyline, Glyph };
  Kind kind = Kind::Rect;
  Rect rect;                 // Rect
  float radius = 0;          // Rect: corner radius
  Vec2 center;               // Ellipse, Glyph: the centre of the glyph's box
  Vec2 radii;                // Ellipse
  std::vector<Vec2> points;  // Polygon (closed), Polyline (open)
  float width = 1;           // Polyline thickness
  std::string text;          // Glyph
  int fontSize = 16;
  std::string font;
  std::optional<Paint> fill;  // a polyline's colour is its fill
  std::optional<Stroke> stroke;
  float opacity = 1;
};

// A sprite's shapes, kept so that it can be rasterised again at the size it is shown at.
// `fonts` draws its glyphs; it is borrowed and must outlive the sprite (null skips glyphs).
struct SpriteShapes {
  std::vector<VectorShape> shapes;
  FontCache* fonts = nullptr;
};

}  // namespace eng::detail
