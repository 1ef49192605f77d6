#pragma once
// A control that reports a click: a release over it after a press on it, while it is
// interactable (canvas groups included).

#include "engine/canvas/Selectable.h"
#include "engine/canvas/UiEvent.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  // A copy has no listeners: they belong to whoever added them.
  Button(const Button& other) : Selectable(other) {}

  UiEvent<>& OnClick() { return _onClick; }

  void OnPointerClick(PointerEventData& data) override;

  static void Reflect(TypeBuilder<Button>& t);

 private:
  UiEvent<> _onClick;
};

}  // namespace eng
