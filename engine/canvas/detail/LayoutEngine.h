#pragma once
// The layout pass's use of layout groups, size fitters and layout elements, run top down while a
// canvas builds its frame: an object's fitter sizes it before it is placed, and its group places
// its children before they are visited. What an object asks for is measured from its children up.

#include "engine/canvas/LayoutElement.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace eng::detail {

struct Layout {
  // What `object` asks for on `axis` (`width`: the width it has, for heights).
  static LayoutSizes Measure(const GameObject& object, int axis, float width);
  // Sizes the object's rectangle when it carries an enabled ContentSizeFitter.
  static void FitOwnSize(GameObject& object, RectTransform& rect, const Rect& parentRect);
  // Places the object's children when it carries an enabled layout group.
  static void ArrangeChildren(GameObject& object, const Rect& rect);
};

}  // namespace eng::detail
