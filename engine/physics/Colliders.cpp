// The concrete colliders: each turns its fields into shapes.

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/detail/ShapeList.h"

namespace eng {
namespace {

// Works on a copy, so the stored points stay as they were set and the offset is applied afresh at
// each build instead of piling up.
std::vector<Vec2> Shifted(const std::vector<Vec2>& points, Vec2 offset) {
  std::vector<Vec2> out(points);
  for (Vec2& p : out) p += offset;
  return out;
}

// Turns NaN, infinity and negatives into 0: -2 gives 0, 3 stays 3. The isfinite test is needed for
// infinity, which would pass the v > 0 test.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace

void CircleCollider2D::SetRadius(float radius) {
  // Stored before ShapeChanged, so shapes built from then on read the new radius; the other
  // setters keep the same order.
  _radius = NonNegative(radius);
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  out.AddCircle(toBody, Offset(), _radius);
}

void BoxCollider2D::SetSize(Vec2 size) {
  // Each side is clamped on its own: (-1, 2) becomes (0, 2).
  _size = {NonNegative(size.x), NonNegative(size.y)};
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  _edgeRadius = NonNegative(radius);
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  Vec2 h = _size * 0.5f, o = Offset();
  // Counter-clockwise from the lower left, in local space. Size (2, 1) with offset (1, 0) gives h
  // = (1, 0.5) and the corners (0, -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
  Vec2 corners[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
  out.AddConvex(toBody, corners, 4, _edgeRadius);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  // The shifted copy ends with this call, so the pointer given to AddPolygon is good only until
  // then.
  auto pts = Shifted(_points, Offset());
  out.AddPolygon(toBody, pts.data(), static_cast<int>(pts.size()));
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  _edgeRadius = NonNegative(radius);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  auto pts = Shifted(_points, Offset());
  out.AddEdges(toBody, pts.data(), static_cast<int>(pts.size()), _edgeRadius);
}

void ChainCollider2D::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void ChainCollider2D::SetLoop(bool loop) {
  _loop = loop;
  ShapeChanged();
}

void ChainCollider2D::SetEdgeRadius(float radius) {
  _edgeRadius = NonNegative(radius);
  ShapeChanged();
}

void ChainCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  auto pts = Shifted(_points, Offset());
  out.AddChain(toBody, pts.data(), static_cast<int>(pts.size()), _loop, _edgeRadius);
}

}  // namespace eng
