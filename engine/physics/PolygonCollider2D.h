#pragma once
// A closed outline in the object's local space (plus the offset), in either winding. Outlines
// that are not convex, or have more than 8 points, are split into convex pieces; the pieces
// report as one collider (one enter and one exit per pair). Moving points (a catch area that
// follows a sagging line) keep the contacts of the area as a whole.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Vec2> points) : _points(std::move(points)) {}
  PolygonCollider2D(const PolygonCollider2D& other) = default;

  const std::vector<Vec2>& Points() const { return _points; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const override;

 private:
  std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace eng
