#pragma once
// A rectangle of `size` about the offset, its corners rounded by `edgeRadius` (which adds to it).

#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) : _size(size) {}
  BoxCollider2D(const BoxCollider2D& other) = default;

  Vec2 Size() const { return _size; }
  void SetSize(Vec2 size);
  float EdgeRadius() const { return _edgeRadius; }
  void SetEdgeRadius(float radius);

 protected:
  void BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const override;

 private:
  Vec2 _size{1, 1};
  float _edgeRadius = 0;
};

}  // namespace eng
