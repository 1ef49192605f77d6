#pragma once
// The part of a rectangle a filled image shows, as a polygon.

#include <vector>

#include "engine/core/Math.h"

namespace eng {
enum class FillMethod;
}

namespace eng::detail {

// For a radial method: a fan, its centre first, then the outline points in order. Empty when
// nothing shows. For Horizontal and Vertical: the shown rectangle's four corners.
std::vector<Vec2> FillPolygon(const Rect& rect, FillMethod method, int origin, float amount,
                              bool clockwise);

// The shown rectangle of a horizontal or vertical fill.
Rect LinearFillRect(const Rect& rect, FillMethod method, int origin, float amount);

}  // namespace eng::detail
