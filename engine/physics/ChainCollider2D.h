#pragma once
// A chain of segments through points in the object's local space (plus the offset), open or
// closed. One-sided: solid to the right of its direction, so a closed chain wound
// counter-clockwise is solid from outside, and wound clockwise holds things inside. Its segments
// meet without snags (a smooth container floor).

#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class ChainCollider2D : public Collider2D {
 public:
  ChainCollider2D() = default;
  ChainCollider2D(std::vector<Vec2> points, bool loop) : _points(std::move(points)), _loop(loop) {}
  ChainCollider2D(const ChainCollider2D& other) = default;

  const std::vector<Vec2>& Points() const { return _points; }
  void SetPoints(std::vector<Vec2> points);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  float EdgeRadius() const { return _edgeRadius; }
  void SetEdgeRadius(float radius);

 protected:
  void BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const override;

 private:
  std::vector<Vec2> _points{{-0.5f, 0}, {0.5f, 0}};
  bool _loop = false;
  float _edgeRadius = 0;
};

}  // namespace eng
