/*
 * Passes a pointer click on to the listeners, unless the button is inactive, disabled or not
 * interactable.
 */
#include "engine/canvas/Button.h"

#include "engine/content/Reflection.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) _onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) { t.Base<Selectable>(); }

}  // namespace eng
