#pragma once
// At most one of its toggles is on: turning one on turns the others off. Unless it allows
// switching off, a click on the toggle that is on leaves it on.

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  ToggleGroup() = default;
  // A copy starts with no toggles; they join it themselves.
  ToggleGroup(const ToggleGroup& other)
      : Behaviour(other), _allowSwitchOff(other._allowSwitchOff) {}

  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

  bool AnyTogglesOn() const;
  // The toggles on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle off (listeners are told).
  void SetAllTogglesOff();

  static void Reflect(TypeBuilder<ToggleGroup>& t);

 private:
  friend class Toggle;
  void Join(Toggle* toggle);
  void Leave(Toggle* toggle);
  void TurnedOn(Toggle* toggle);

  bool _allowSwitchOff = false;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace eng
