/*
 * Holds a point list, a loop flag and an edge radius, and passes them on as one chain when the
 * base class rebuilds.
 */
#include "engine/physics/ChainCollider2D.h"

#include "engine/physics/detail/ShapeList.h"

namespace eng {

void ChainCollider2D::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void ChainCollider2D::SetLoop(bool loop) {
  _loop = loop;
  ShapeChanged();
}

void ChainCollider2D::SetEdgeRadius(float radius) {
  _edgeRadius = detail::NonNegative(radius);
  ShapeChanged();
}

void ChainCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  // The offset goes into a local list, so _points stays as set and repeated rebuilds do not add it
  // twice.
  auto pts = detail::Shifted(_points, Offset());
  out.AddChain(toBody, pts.data(), static_cast<int>(pts.size()), _loop, _edgeRadius);
}

}  // namespace eng
