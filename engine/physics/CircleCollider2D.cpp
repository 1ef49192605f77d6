/*
 * Supplies one circle about the offset, and has the base class rebuild when the radius is set.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/detail/ShapeList.h"

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
  _radius = detail::NonNegative(radius);
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  out.AddCircle(toBody, Offset(), _radius);
}

}  // namespace eng
