#pragma once
// The rectangle of a user-interface object: plain anchor data (RectLayout.h) on the object, next
// to its Transform. The rectangle follows from the parent's rectangle by PlaceRect; the canvas's
// layout pass writes the resulting pivot position into the Transform's local position, keeping
// its z, rotation and scale.
//
// Both may move the object: setting the anchored position moves the Transform at once, and a
// Transform moved directly (a tween, SetPosition, a new parent) carries the anchored position
// with it from the next read or layout pass on. A parent without a RectTransform counts as an
// empty rectangle at its origin; a root canvas's rectangle is the screen in canvas units.

#include "engine/canvas/RectLayout.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

namespace detail {
struct RectAccess;
}

class RectTransform final : public Component {
 public:
  RectTransform() = default;
  // A copy takes its anchored position as authoritative under its new parent.
  RectTransform(const RectTransform& other);

  Vec2 AnchorMin() const { return _spec.anchorMin; }
  void SetAnchorMin(Vec2 anchor);
  Vec2 AnchorMax() const { return _spec.anchorMax; }
  void SetAnchorMax(Vec2 anchor);
  Vec2 Pivot() const { return _spec.pivot; }
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  Vec2 SizeDelta() const { return _spec.sizeDelta; }
  void SetSizeDelta(Vec2 size);
  Vec2 OffsetMin() const;
  void SetOffsetMin(Vec2 offset);
  Vec2 OffsetMax() const;
  void SetOffsetMax(Vec2 offset);
  // The anchor data with the anchored position as it reads now.
  RectSpec Spec() const;
  void SetSpec(const RectSpec& spec);

  // Its rectangle in its own space, from the current data of it and its ancestors.
  Rect GetRect() const;
  Vec2 Size() const;
  // The rectangle its parent gives it (see the header comment).
  Rect ParentRect() const;
  // The corners in world space: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vec3 corners[4]) const;
  // The size on one axis (0 = x, 1 = y) becomes `size` whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  static void Reflect(TypeBuilder<RectTransform>& t);

 private:
  friend struct detail::RectAccess;
  // Takes into the anchored position how far the Transform was moved since it was last written.
  Vec2 Drift() const;
  void WriteTransform();

  RectSpec _spec;
  // The local position last written to the Transform, and under which parent.
  Vec2 _written{};
  uint64_t _writtenParent = 0;
  bool _hasWritten = false;
};

// Canvas world space (screen pixels, y up) and screen points (y down, as Input gives them).
Vec2 ScreenToCanvasWorld(Vec2 screen);
Vec2 CanvasWorldToScreen(Vec2 world);
// A screen point in the rectangle's own space; false when its transform cannot be inverted.
bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);
// The centre of the rectangle on screen.
Vec2 ScreenCenterOf(const RectTransform& rect);

}  // namespace eng
