#pragma once
// The Box2D shapes a collider is made of, built in its body's frame. Each add checks what Box2D
// would otherwise reject or quietly replace (a degenerate polygon becomes a unit box there) and
// leaves such a shape out, noting why.

#include <string>
#include <vector>

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng::detail {

class ShapeList {
 public:
  enum class Type { Circle, Polygon, Edge, Chain };
  struct Shape {
    Type type = Type::Circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    std::vector<b2Vec2> chain;  // vertices of a chain
    bool loop = false;
    float chainRadius = 0;
  };

  void Clear() {
    _count = 0;
    _problem.clear();
  }
  int Count() const { return _count; }
  const Shape& At(int i) const { return _shapes[static_cast<size_t>(i)]; }
  // Why the last shape left out was left out; empty when none was.
  const std::string& Problem() const { return _problem; }

  // Shapes in a collider's local space, mapped by `toBody`.
  void AddCircle(const Affine2D& toBody, Vec2 center, float radius);
  // A convex outline of at most 8 points, in either winding.
  void AddConvex(const Affine2D& toBody, const Vec2* points, int count, float radius = 0);
  // Any simple outline: split into convex pieces when it is not convex itself.
  void AddPolygon(const Affine2D& toBody, const Vec2* points, int count);
  // Two-sided segments along an open path, `radius` thick on each side.
  void AddEdges(const Affine2D& toBody, const Vec2* points, int count, float radius);
  // One-sided chain (solid to the right of its direction), closed when `loop`.
  void AddChain(const Affine2D& toBody, const Vec2* points, int count, bool loop, float radius);

 private:
  Shape& Next(Type type);
  void Skip(std::string why) { _problem = std::move(why); }
  std::vector<Shape> _shapes;  // reused: only the first _count are current
  int _count = 0;
  std::string _problem;
};

// Largest scale factor of a mapping, for radii.
float MaxScale(const Affine2D& m);
// The points moved by `offset` (a collider's offset applied to its outline).
std::vector<Vec2> Shifted(const std::vector<Vec2>& points, Vec2 offset);
// The value when it is a finite number above 0, else 0 (sizes and radii set by code).
float NonNegative(float v);

}  // namespace eng::detail
