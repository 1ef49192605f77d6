/*
 * Keeps a polygon's outline as given and passes a copy moved by the offset to AddPolygon;
 * splitting it into pieces is not done here.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/detail/ShapeList.h"

namespace eng {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const {
  auto pts = detail::Shifted(_points, Offset());
  out.AddPolygon(toBody, pts.data(), static_cast<int>(pts.size()));
}

}  // namespace eng
