#pragma once
// Base of the layout groups: components that place their object's children (those active, with
// a RectTransform and not ignoring layout) inside its rectangle less the padding, aligned as
// asked. A placed child is pinned to its parent's upper-left corner; the group sets its position
// and, on the axes it controls, its size. Positions count from the upper-left corner, down.

#include <vector>

#include "engine/canvas/LayoutElement.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// How far along the free space an anchor sits: x from the left, y from the top (0, 0.5 or 1).
Vec2 AnchorFactors(TextAnchor anchor);

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Reflect(TypeBuilder<Padding>& t);
};

class LayoutGroup : public Behaviour {
 public:
  struct Child {
    RectTransform* rect = nullptr;
    LayoutSizes sizes[2];  // what it asks for on each axis
    Vec2 current;          // its size now
    Rect placed;           // x, y from the parent's upper-left corner (y down), width, height
  };

  const Padding& GetPadding() const { return _padding; }
  void SetPadding(const Padding& padding);
  TextAnchor ChildAlignment() const { return _alignment; }
  void SetChildAlignment(TextAnchor alignment);

  // Engine side, for the layout pass: the group's own sizes on `axis` from its children's,
  // padding included (`width` is the group's width when measuring heights) ...
  virtual LayoutSizes Measure(int axis, const std::vector<Child>& children, float width) const = 0;
  // ... and the children's places on `axis` inside `rect` (the group's rectangle).
  virtual void Arrange(int axis, const Rect& rect, std::vector<Child>& children) const = 0;

  static void Reflect(TypeBuilder<LayoutGroup>& t);

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other) = default;
  float PadStart(int axis) const { return axis == 0 ? _padding.left : _padding.top; }
  float PadTotal(int axis) const {
    return axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
  }
  float Align(int axis) const {
    return axis == 0 ? AnchorFactors(_alignment).x : AnchorFactors(_alignment).y;
  }

 private:
  Padding _padding;
  TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace eng
