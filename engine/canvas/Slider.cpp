/*
 * Keeps a number within a range, draws it by moving anchors or setting a fill amount, and turns
 * pointer positions back into numbers. Changes of value from code and from the pointer both end in
 * Set, which clamps, rounds, stores, redraws and, if asked, tells the listeners. ShowValue goes
 * the other way, from the stored value to a position from 0 to 1. The two limits may stand in
 * either order.
 */
#include "engine/canvas/Slider.h"

#include <cmath>

#include "engine/canvas/Image.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace {
bool Vertical(SliderDirection d) {
  return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

// Members are copied by hand: one added to the class later takes its default in copies unless it
// is listed here too.
Slider::Slider(const Slider& other)
    : Selectable(other),
      _min(other._min),
      _max(other._max),
      _wholeNumbers(other._wholeNumbers),
      _value(other._value),
      _direction(other._direction),
      _fillRect(other._fillRect),
      _handleRect(other._handleRect) {}

void Slider::SetMinValue(float value) {
  _min = value;
  // The value can stay the same while its place in the range moves: with 0 to 10 and value 5, a
  // new minimum of 5 takes the position from 0.5 to 0. Set returns early then, so ShowValue is
  // called as well.
  Set(_value, true);
  ShowValue();
}
void Slider::SetMaxValue(float value) {
  _max = value;
  Set(_value, true);
  ShowValue();
}
void Slider::SetWholeNumbers(bool value) {
  _wholeNumbers = value;
  Set(_value, true);
  ShowValue();
}
void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  // NaN is unequal even to itself and would defeat the comparison below, so it and the infinities
  // are replaced by _min.
  if (!std::isfinite(value)) value = _min;
  const float lo = std::fmin(_min, _max), hi = std::fmax(_min, _max);
  value = math::Clamp(value, lo, hi);
  if (_wholeNumbers) value = std::round(value);
  if (value == _value) return;
  _value = value;
  ShowValue();
  if (notify) _onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero. With swapped limits the signs cancel: 10 to 0 with value
  // 2.5 gives -7.5 / -10 = 0.75.
  if (_max == _min) return 0;
  return math::Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetNormalizedValue(float value) {
  SetValue(math::Lerp(_min, _max, math::Clamp01(value)));
}

void Slider::SetDirection(SliderDirection direction) {
  _direction = direction;
  ShowValue();
}

void Slider::SetFillRect(RectTransform* rect) {
  _fillRect = rect;
  ShowValue();
}

void Slider::SetHandleRect(RectTransform* rect) {
  _handleRect = rect;
  ShowValue();
}

void Slider::ShowValue() {
  const int axis = Vertical(_direction) ? 1 : 0;
  const bool reversed = Reversed(_direction);
  const float t = NormalizedValue();
  if (RectTransform* fill = _fillRect.Get()) {
    Image* image = fill->GetComponent<Image>();
    if (image && image->Type() == ImageType::Filled) {
      image->SetFillAmount(t);
    } else {
      Vec2 lo{0, 0}, hi{1, 1};
      // One edge stays fixed and the other moves: at t = 0.25 left to right spans 0 to 0.25, right
      // to left 0.75 to 1.
      if (axis == 0)
        (reversed ? lo.x : hi.x) = reversed ? 1 - t : t;
      else
        (reversed ? lo.y : hi.y) = reversed ? 1 - t : t;
      fill->SetAnchorMin(lo);
      fill->SetAnchorMax(hi);
    }
  }
  if (RectTransform* handle = _handleRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    const float at = reversed ? 1 - t : t;
    if (axis == 0)
      lo.x = hi.x = at;
    else
      lo.y = hi.y = at;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::FollowPointer(Vec2 screen) {
  // Along the area the fill (or the handle) moves in: its parent, else the slider itself.
  RectTransform* area = GetComponent<RectTransform>();
  for (RectTransform* part : {_fillRect.Get(), _handleRect.Get()})
    if (part)
      if (Transform* parent = part->GetTransform()->Parent())
        if (auto* rect = parent->GetComponent<RectTransform>()) {
          area = rect;
          break;
        }
  Vec2 local;
  if (!area || !ScreenPointToLocalPoint(*area, screen, local)) return;
  const Rect r = area->GetRect();
  const bool vertical = Vertical(_direction);
  const float size = vertical ? r.height : r.width;
  if (size <= 0) return;
  // In an area 200 wide starting at x = -100, a pointer at -50 gives 50 / 200 = 0.25, or 0.75 when
  // reversed.
  float t = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
  if (Reversed(_direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsActiveAndEnabled() && IsInteractable()) FollowPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsActiveAndEnabled() && IsInteractable()) FollowPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Base<Selectable>();
  t.Property("minValue", &Slider::MinValue, &Slider::SetMinValue);
  t.Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue);
  t.Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers);
  // Written through the silent setter, so listeners hear nothing; it is clamped to the limits in
  // force at that moment.
  t.Property("value", &Slider::Value, &Slider::SetValueWithoutNotify);
  t.Property("direction", &Slider::Direction, &Slider::SetDirection);
  t.Field("fillRect", &Slider::_fillRect);
  t.Field("handleRect", &Slider::_handleRect);
}

}  // namespace eng
