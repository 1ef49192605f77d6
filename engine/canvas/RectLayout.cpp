/*
 * Computes where a child rectangle lies from its anchor data and converts that data to and from
 * corner offsets. Each function works only on its arguments and keeps no state. Both placement and
 * anchored position count from the point AnchorReference gives, and the offset setters are built
 * on the matching offset getters.
 */
#include "engine/canvas/RectLayout.h"

namespace eng {
namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

Vec2 PointOf(const Rect& parent, Vec2 normalised) {
  return {parent.x + parent.width * normalised.x, parent.y + parent.height * normalised.y};
}

}  // namespace

Vec2 AnchorReference(const Rect& parent, const RectSpec& spec) {
  const Vec2 lo = PointOf(parent, spec.anchorMin);
  const Vec2 hi = PointOf(parent, spec.anchorMax);
  return {math::Lerp(lo.x, hi.x, spec.pivot.x), math::Lerp(lo.y, hi.y, spec.pivot.y)};
}

RectPlacement PlaceRect(const Rect& parent, const RectSpec& spec) {
  const Vec2 lo = PointOf(parent, spec.anchorMin);
  const Vec2 hi = PointOf(parent, spec.anchorMax);
  // A parent 200 wide with anchors 0 and 1 and a sizeDelta of -20 gives a child 180 wide.
  const Vec2 size = (hi - lo) + spec.sizeDelta;
  RectPlacement out;
  out.pivotPosition = AnchorReference(parent, spec) + spec.anchoredPosition;
  out.rect = {-spec.pivot.x * size.x, -spec.pivot.y * size.y, size.x, size.y};
  return out;
}

Vec2 OffsetMin(const RectSpec& spec) {
  return {spec.anchoredPosition.x - spec.sizeDelta.x * spec.pivot.x,
          spec.anchoredPosition.y - spec.sizeDelta.y * spec.pivot.y};
}

Vec2 OffsetMax(const RectSpec& spec) {
  return {spec.anchoredPosition.x + spec.sizeDelta.x * (1 - spec.pivot.x),
          spec.anchoredPosition.y + spec.sizeDelta.y * (1 - spec.pivot.y)};
}

void SetOffsetMin(RectSpec& spec, Vec2 offset) {
  const Vec2 change = offset - OffsetMin(spec);
  // The opposite corner must stay put, so the pivot takes only its share of the change. With pivot
  // 0.5, sizeDelta 100 and position 0, raising the minimum from -50 to -30 gives size 80 and
  // position 10, and the maximum stays 50.
  spec.sizeDelta -= change;
  spec.anchoredPosition += Vec2{change.x * (1 - spec.pivot.x), change.y * (1 - spec.pivot.y)};
}

void SetOffsetMax(RectSpec& spec, Vec2 offset) {
  const Vec2 change = offset - OffsetMax(spec);
  spec.sizeDelta += change;
  spec.anchoredPosition += Vec2{change.x * spec.pivot.x, change.y * spec.pivot.y};
}

void SetSizeWithCurrentAnchors(RectSpec& spec, const Rect& parent, int axis, float size) {
  const float span = Axis({parent.width, parent.height}, axis) *
                     (Axis(spec.anchorMax, axis) - Axis(spec.anchorMin, axis));
  SetAxis(spec.sizeDelta, axis, size - span);
}

Rect ScreenRect(Vec2 screenPixels, float scaleFactor) {
  // A scale of zero or less counts as 1, which avoids dividing by zero.
  const float s = scaleFactor > 0 ? scaleFactor : 1;
  const Vec2 size = screenPixels / s;
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

}  // namespace eng
