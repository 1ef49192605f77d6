#pragma once
// An open line through points in the object's local space (plus the offset), solid on both sides
// and `edgeRadius` thick on each. Setting new points of the same count keeps its contacts, so a
// sagging line that is rebuilt every step still holds what rests on it.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<Vec2> points) : _points(std::move(points)) {}
  EdgeCollider2D(const EdgeCollider2D& other) = default;

  const std::vector<Vec2>& Points() const { return _points; }
  void SetPoints(std::vector<Vec2> points);
  float EdgeRadius() const { return _edgeRadius; }
  void SetEdgeRadius(float radius);

 protected:
  void BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const override;

 private:
  std::vector<Vec2> _points{{-0.5f, 0}, {0.5f, 0}};
  float _edgeRadius = 0;
};

}  // namespace eng
