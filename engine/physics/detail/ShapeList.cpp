/*
 * Fills a pool of reusable shape slots from outlines in collider space. Points are mapped to body
 * space and checked before Next claims a slot, so a refused shape leaves no half-built entry.
 * AddPolygon splits its outline in local space and hands each piece to AddConvex, while the other
 * adds fill their slots directly. A refusal overwrites the one problem text and leaves shapes
 * added earlier in place.
 */
#include "engine/physics/detail/ShapeList.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Bounds.h"
#include "engine/physics/detail/PolygonDecomposition.h"

namespace eng::detail {
namespace {

constexpr int kMaxPolygonPoints = 256;  // ear clipping is quadratic and more is no outline
constexpr int kMaxPathPoints = 4096;
constexpr float kMinArea = 1e-5f;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 Map(const Affine2D& m, Vec2 p) { return m.Apply(Vec3(p)).XY(); }
// Finite and inside the world: Box2D asserts on what is not, and overflows on what is far out.
bool Finite(Vec2 v) { return InWorld(v.x, v.y); }

}  // namespace

// The longer axis wins: a circle scaled 2 by 1 doubles its radius instead of becoming an ellipse.
// Lengths carry no sign, so mirroring still gives a positive factor.
float MaxScale(const Affine2D& m) {
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  return std::max(sx, sy);
}

std::vector<Vec2> Shifted(const std::vector<Vec2>& points, Vec2 offset) {
  std::vector<Vec2> out(points);
  for (Vec2& p : out) p += offset;
  return out;
}

float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

// A reused slot keeps its old contents apart from the type, so callers must write every field that
// type uses. The reference holds only until the next call, which may grow the vector.
ShapeList::Shape& ShapeList::Next(Type type) {
  if (static_cast<size_t>(_count) == _shapes.size()) _shapes.emplace_back();
  Shape& s = _shapes[static_cast<size_t>(_count++)];
  s.type = type;
  return s;
}

void ShapeList::AddCircle(const Affine2D& toBody, Vec2 center, float radius) {
  Vec2 c = Map(toBody, center);
  float r = radius * MaxScale(toBody);
  // The sign test is on the unscaled radius, so a radius of 0.5 at scale 0 passes and is raised to
  // b2_linearSlop below. Writing it as !(radius > 0) also catches NaN.
  if (!Finite(c) || !std::isfinite(r) || r > kWorldLimit || !(radius > 0)) {
    Skip("a circle needs a radius greater than 0");
    return;
  }
  // A ball grown from nothing (scale 0 and up) stays in the world as a speck meanwhile.
  r = std::max(r, b2_linearSlop);
  Shape& s = Next(Type::Circle);
  s.circle.m_p = B2(c);
  s.circle.m_radius = r;
}

// All or nothing: one bad point refuses the whole piece.
void ShapeList::AddConvex(const Affine2D& toBody, const Vec2* points, int count, float radius) {
  // Also guards the fixed array v further down, which has room for just this many points.
  if (count > b2_maxPolygonVertices) {
    Skip("a convex piece has more than " + std::to_string(b2_maxPolygonVertices) + " points");
    return;
  }
  std::vector<Vec2> mapped;
  for (int i = 0; i < count; ++i) {
    Vec2 p = Map(toBody, points[i]);
    if (!Finite(p)) {
      Skip("a point is not a number or lies beyond the world");
      return;
    }
    // Box2D welds points closer than half its slop; so do we, to see what it would keep.
    bool near = false;
    for (Vec2 q : mapped)
      near = near || (p - q).SqrMagnitude() < 0.25f * b2_linearSlop * b2_linearSlop;
    if (!near) mapped.push_back(p);
  }
  // Measured after mapping, since scale can flatten a good piece: a unit square with y scaled to 0
  // welds down to 2 points and is refused.
  if (mapped.size() < 3 || std::fabs(SignedArea2(mapped)) * 0.5f < kMinArea) {
    Skip("a polygon piece encloses no area after scaling");
    return;
  }
  // A mirroring map flips the winding, even of pieces that were counter-clockwise in local space,
  // and IsConvex accepts only counter-clockwise.
  if (SignedArea2(mapped) < 0) std::reverse(mapped.begin(), mapped.end());
  if (!IsConvex(mapped)) {
    Skip("a piece is not convex");
    return;
  }
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < mapped.size(); ++i) v[i] = B2(mapped[i]);
  Shape& s = Next(Type::Polygon);
  s.polygon.m_count = 0;
  s.polygon.Set(v, static_cast<int32>(mapped.size()));
  // Written each time because the slot may hold an earlier shape's radius. A negative or NaN extra
  // counts as 0.
  s.polygon.m_radius = b2_polygonRadius + std::max(0.f, radius * MaxScale(toBody));
}

void ShapeList::AddPolygon(const Affine2D& toBody, const Vec2* points, int count) {
  if (count > kMaxPolygonPoints) {
    Skip("a polygon has more than " + std::to_string(kMaxPolygonPoints) + " points");
    return;
  }
  // Splitting comes before mapping, so its welding distances are in local units. If it fails
  // nothing is added, but a piece refused later by AddConvex does not take back the others.
  Decomposition d =
      DecomposePolygon(std::vector<Vec2>(points, points + count), b2_maxPolygonVertices);
  if (!d.error.empty()) {
    Skip(d.error);
    return;
  }
  for (const auto& piece : d.pieces)
    AddConvex(toBody, piece.data(), static_cast<int>(piece.size()));
}

// Yields up to count - 1 separate shapes. A bad point loses only the segments that use it, whereas
// AddChain refuses the whole path.
void ShapeList::AddEdges(const Affine2D& toBody, const Vec2* points, int count, float radius) {
  if (count < 2 || count > kMaxPathPoints) {
    Skip("an edge path needs 2 to " + std::to_string(kMaxPathPoints) + " points");
    return;
  }
  float r = b2_polygonRadius + std::max(0.f, radius * MaxScale(toBody));
  for (int i = 0; i + 1 < count; ++i) {
    Vec2 a = Map(toBody, points[i]), b = Map(toBody, points[i + 1]);
    if (!Finite(a) || !Finite(b) || !std::isfinite(r)) {
      Skip("a point is not a number or lies beyond the world");
      continue;
    }
    if ((b - a).SqrMagnitude() < b2_linearSlop * b2_linearSlop)
      continue;  // nothing to collide with
    Shape& s = Next(Type::Edge);
    s.edge.SetTwoSided(B2(a), B2(b));
    s.edge.m_radius = r;
  }
}

void ShapeList::AddChain(const Affine2D& toBody, const Vec2* points, int count, bool loop,
                         float radius) {
  if (count > kMaxPathPoints) {
    Skip("a chain has more than " + std::to_string(kMaxPathPoints) + " points");
    return;
  }
  std::vector<b2Vec2> v;
  for (int i = 0; i < count; ++i) {
    Vec2 p = Map(toBody, points[i]);
    if (!Finite(p)) {
      Skip("a point is not a number or lies beyond the world");
      return;
    }
    // Box2D asserts that neighbouring chain vertices are more than b2_linearSlop apart.
    if (!v.empty() && b2DistanceSquared(v.back(), B2(p)) <= b2_linearSlop * b2_linearSlop) continue;
    v.push_back(B2(p));
  }
  // Box2D joins the last vertex to the first itself, so a path closed by repeating its start must
  // lose the repeat.
  if (loop && v.size() > 1 &&
      b2DistanceSquared(v.front(), v.back()) <= b2_linearSlop * b2_linearSlop)
    v.pop_back();
  // Counted after thinning, so points that lie too close together do not help reach the minimum.
  if (v.size() < (loop ? 3u : 2u)) {
    Skip(loop ? "a closed chain needs 3 distinct points" : "a chain needs 2 distinct points");
    return;
  }
  // Only vertices are stored; a b2ChainShape has to be built from them by the reader of the slot.
  Shape& s = Next(Type::Chain);
  s.chain = std::move(v);
  s.loop = loop;
  s.chainRadius = b2_polygonRadius + std::max(0.f, radius * MaxScale(toBody));
}

}  // namespace eng::detail
