/*
 * Keeps the points and thickness of an open line and hands them, moved by the offset, to the shape
 * list; each setter stores its value before calling ShapeChanged.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/detail/ShapeList.h"

namespace eng {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  _edgeRadius = detail::NonNegative(radius);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  auto pts = detail::Shifted(_points, Offset());
  out.AddEdges(toBody, pts.data(), static_cast<int>(pts.size()), _edgeRadius);
}

}  // namespace eng
