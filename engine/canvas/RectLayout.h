#pragma once
// Rectangle layout as a pure function: where a child's rectangle lies inside its parent's, from
// plain anchor data. Every rectangle is in its owner's local space: the pivot at the origin, y up,
// in canvas units.
//
// Anchors are normalised points of the parent's rectangle (0,0 its lower-left corner, 1,1 its
// upper-right). Equal anchors pin the child to one point and sizeDelta is its size; apart, they
// stretch it with the parent and sizeDelta is what it has beyond the anchors' span.
// anchoredPosition moves the pivot from the point of the anchors' span that the pivot names.

#include "engine/core/Math.h"

namespace eng {

struct RectSpec {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  constexpr bool operator==(const RectSpec&) const = default;
};

struct RectPlacement {
  Vec2 pivotPosition;  // the child's pivot in the parent's space: its local position
  Rect rect;           // the child's rectangle in its own space
  constexpr bool operator==(const RectPlacement&) const = default;
};

// The child's placement inside `parent` (the parent's rectangle in its own space).
RectPlacement PlaceRect(const Rect& parent, const RectSpec& spec);

// The point of the parent's space that anchoredPosition counts from.
Vec2 AnchorReference(const Rect& parent, const RectSpec& spec);

// The corners' distances from their anchors: the lower-left corner from anchorMin, the
// upper-right from anchorMax. Setting one keeps the other corner where it is.
Vec2 OffsetMin(const RectSpec& spec);
Vec2 OffsetMax(const RectSpec& spec);
void SetOffsetMin(RectSpec& spec, Vec2 offset);
void SetOffsetMax(RectSpec& spec, Vec2 offset);

// The size on one axis (0 = x, 1 = y) becomes `size`, whatever the anchors; the pivot stays put.
void SetSizeWithCurrentAnchors(RectSpec& spec, const Rect& parent, int axis, float size);

// The rectangle of a root canvas: the screen in canvas units, its pivot at the centre.
Rect ScreenRect(Vec2 screenPixels, float scaleFactor);

}  // namespace eng
