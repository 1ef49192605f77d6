/*
 * Tracks the enabled toggles that name this group and turns the others off when one comes on.
 * Toggles call Join, Leave and TurnedOn themselves; the references held here are dropped once
 * their toggle is gone.
 */
#include "engine/canvas/ToggleGroup.h"

#include <algorithm>

#include "engine/canvas/Toggle.h"
#include "engine/content/Reflection.h"

namespace eng {

void ToggleGroup::Join(Toggle* toggle) {
  std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
  // Joining twice is harmless: a toggle already listed keeps its place in the order.
  for (const Ref<Toggle>& t : _toggles)
    if (t.Get() == toggle) return;
  _toggles.emplace_back(toggle);
}

void ToggleGroup::Leave(Toggle* toggle) {
  std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::TurnedOn(Toggle* toggle) {
  // Works on a copy because SetIsOn runs listeners, and these may make toggles join or leave while
  // the loop runs.
  const std::vector<Ref<Toggle>> toggles = _toggles;
  for (const Ref<Toggle>& t : toggles)
    if (Toggle* other = t.Get(); other && other != toggle && other->IsOn()) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : _toggles)
    if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) out.push_back(toggle);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allow = _allowSwitchOff;
  _allowSwitchOff = true;
  for (Toggle* toggle : ActiveToggles()) toggle->SetIsOn(false);
  _allowSwitchOff = allow;
}

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) {
  t.Property("allowSwitchOff", &ToggleGroup::AllowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
}

}  // namespace eng
