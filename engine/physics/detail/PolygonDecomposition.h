#pragma once
// Splits a simple outline (no crossing edges, either winding) into convex pieces of at most
// `maxVertices` points each, counter-clockwise: ear clipping, then neighbouring pieces merged
// while they stay convex. Duplicate and collinear points are dropped first.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng::detail {

struct Decomposition {
  std::vector<std::vector<Vec2>> pieces;
  std::string error;  // why there are no pieces ("the outline crosses itself", ...)
};

Decomposition DecomposePolygon(const std::vector<Vec2>& outline, int maxVertices = 8);

// Twice the signed area (positive counter-clockwise).
float SignedArea2(const std::vector<Vec2>& points);
bool IsConvex(const std::vector<Vec2>& ccwPoints);

}  // namespace eng::detail
