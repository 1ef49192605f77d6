#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (its anchors, or its fill
// amount when it is a filled image) and a handle, in one of four directions. A press or drag on
// the slider sets the value from the pointer while it is interactable; with interactable off it
// only shows a value set in code (a progress bar).

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UiEvent.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Slider() = default;
  // A copy has no listeners.
  Slider(const Slider& other);

  float MinValue() const { return _min; }
  void SetMinValue(float value);
  float MaxValue() const { return _max; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool value);
  float Value() const { return _value; }
  // Clamped (and rounded with whole numbers); listeners are told when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float value);
  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection direction);

  RectTransform* FillRect() const { return _fillRect.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return _handleRect.Get(); }
  void SetHandleRect(RectTransform* rect);

  UiEvent<float>& OnValueChanged() { return _onValueChanged; }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnEnable() override;

  static void Reflect(TypeBuilder<Slider>& t);

 private:
  void Set(float value, bool notify);
  void ShowValue();
  void FollowPointer(Vec2 screen);

  float _min = 0;
  float _max = 1;
  bool _wholeNumbers = false;
  float _value = 0;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  UiEvent<float> _onValueChanged;
};

}  // namespace eng
