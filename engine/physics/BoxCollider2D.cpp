/*
 * Keeps a size and an edge radius, and describes them as one four-cornered convex shape when the
 * base class rebuilds.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/detail/ShapeList.h"

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
  _size = {detail::NonNegative(size.x), detail::NonNegative(size.y)};
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  _edgeRadius = detail::NonNegative(radius);
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  Vec2 h = _size * 0.5f, o = Offset();
  // Counter-clockwise from the lower left: size (2, 1) at offset (3, 0) gives (2, -0.5), (4,
  // -0.5), (4, 0.5), (2, 0.5).
  Vec2 corners[4] = {{o.x - h.x, o.y - h.y},
                     {o.x + h.x, o.y - h.y},
                     {o.x + h.x, o.y + h.y},
                     {o.x - h.x, o.y + h.y}};
  out.AddConvex(toBody, corners, 4, _edgeRadius);
}

}  // namespace eng
