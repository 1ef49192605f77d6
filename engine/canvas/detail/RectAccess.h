#pragma once
// The layout pass's way into a RectTransform: it knows the parent's rectangle already.

#include "engine/canvas/RectLayout.h"

namespace eng {
class RectTransform;
}

namespace eng::detail {

struct RectAccess {
  // Takes up how far the Transform moved, places the rectangle in `parentRect` and writes the
  // pivot position into the Transform.
  static void Write(RectTransform& rect, const Rect& parentRect);
  // The stored data, without the Transform's drift.
  static const RectSpec& Raw(const RectTransform& rect);
  // Sets data a layout group or fitter drives, without marking the UI changed.
  static void Drive(RectTransform& rect, const RectSpec& spec);
};

}  // namespace eng::detail
