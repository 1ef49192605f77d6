/*
 * A press starts the Hold routine, which fires onClick in a loop until the pointer-up or click
 * handler stops it. The routine and the click handler share `_isUpgraded`, set once the current
 * press has clicked, so the two don't both count it. `_holdCt` is the handle of the running
 * routine and is emptied whenever the hold ends.
 */
#include "ui/buttons/CustomHoldButton.h"

#include "engine/content/Reflection.h"
#include "engine/routine/Routine.h"

namespace ropefall {

void CustomHoldButton::SetIsInteractable(bool value) {
  isInteractable = value;
  eng::Image* image = btnIm.Get();
  if (!image) return;
  // Index 0 is the interactable look and 1 the other. A list too short for the index leaves the
  // image as it was: with one colour, passing false needs index 1 and changes nothing.
  const size_t look = value ? 0 : 1;
  if (isUseColor && btnColors.size() > look) image->SetColor(btnColors[look]);
  if (isUseSprite && btnSprites.size() > look) image->SetSprite(btnSprites[look]);
}

void CustomHoldButton::OnEnable() {
  if (!btnIm) btnIm = GetComponent<eng::Image>();
  // Applies the serialized state to the image, so it has to follow the lookup of btnIm.
  SetIsInteractable(isInteractable);
  StopHold();
}

void CustomHoldButton::OnPointerDown(eng::PointerEventData&) {
  _isPointerDown = true;
  _isUpgraded = false;
  // A second press during a running hold reuses that routine, as two loops would double the
  // clicks.
  if (!_holdCt || !eng::Routines::IsRunning(_holdCt)) _holdCt = StartRoutine(Hold());
}

void CustomHoldButton::OnPointerUp(eng::PointerEventData&) {
  _isPointerDown = false;
  StopHold();
}

void CustomHoldButton::OnPointerClick(eng::PointerEventData&) {
  if (!_isUpgraded && isInteractable) {
    onClick.Invoke();
    _isUpgraded = true;
  }
  StopHold();
}

eng::Routine CustomHoldButton::Hold() {
  // The wait comes before the first click so that a short tap is left to OnPointerClick. At 0.25
  // s, a press held for 0.6 s clicks at about 0.25 and 0.5.
  co_await eng::WaitSeconds(timeCdCallClick2);
  while (_isPointerDown) {
    if (isInteractable) {
      onClick.Invoke();
      _isUpgraded = true;
    }
    co_await eng::WaitSeconds(timeCdCallClick2);
  }
  _holdCt = eng::RoutineHandle();
}

void CustomHoldButton::StopHold() {
  if (_holdCt) StopRoutine(_holdCt);
  _holdCt = eng::RoutineHandle();
}

void CustomHoldButton::Reflect(eng::TypeBuilder<CustomHoldButton>& t) {
  t.Field("btnIm", &CustomHoldButton::btnIm);
  t.Field("isUseSprite", &CustomHoldButton::isUseSprite);
  t.Field("btnSprites", &CustomHoldButton::btnSprites);
  t.Field("isUseColor", &CustomHoldButton::isUseColor);
  t.Field("btnColors", &CustomHoldButton::btnColors);
  t.Field("onClick", &CustomHoldButton::onClick);
  t.Field("timeCdCallClick2", &CustomHoldButton::timeCdCallClick2);
  t.Field("isInteractable", &CustomHoldButton::isInteractable);
}

ENG_REGISTER_TYPE(CustomHoldButton);

}  // namespace ropefall
