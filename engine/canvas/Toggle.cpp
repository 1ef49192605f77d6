/*
 * Holds an on/off state and keeps its graphic, its listeners and its group in step with it. Clicks
 * and code both pass through Set, which turns the rest of the group off before this toggle's own
 * listeners run. Membership follows enabling: OnEnable joins the group and OnDisable leaves it.
 */
#include "engine/canvas/Toggle.h"

#include "engine/canvas/Graphic.h"
#include "engine/canvas/ToggleGroup.h"
#include "engine/content/Reflection.h"

namespace eng {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), _isOn(other._isOn), _graphic(other._graphic), _group(other._group) {}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == _isOn) return;
  // Stored before the group is told, so code run by the other toggles' listeners already sees this
  // one on.
  _isOn = on;
  if (on && IsActiveAndEnabled())
    if (ToggleGroup* group = _group.Get()) group->TurnedOn(this);
  ShowGraphic();
  if (notify) _onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::SetGraphic(Graphic* graphic) {
  _graphic = graphic;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->Leave(this);
  _group = group;
  if (group && IsActiveAndEnabled()) {
    group->Join(this);
    if (_isOn) group->TurnedOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  ToggleGroup* group = _group.Get();
  // The group's rule is applied to clicks here and not in Set, so code can still switch off the
  // last toggle.
  if (_isOn && group && !group->AllowSwitchOff()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = _group.Get()) {
    group->Join(this);
    if (_isOn) group->TurnedOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = _group.Get()) group->Leave(this);
  Selectable::OnDisable();
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>();
  t.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
  t.Field("graphic", &Toggle::_graphic);
  t.Field("group", &Toggle::_group);
}

}  // namespace eng
