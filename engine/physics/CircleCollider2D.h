#pragma once
// A circle about the offset; scaled by the larger of its object's x and y scale.

#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : _radius(radius) {}
  CircleCollider2D(const CircleCollider2D& other) = default;

  float Radius() const { return _radius; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace eng
