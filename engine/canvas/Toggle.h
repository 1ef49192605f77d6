#pragma once
// An on/off control: a click flips it (a toggle in a group that allows no switching off stays
// on). Its graphic (a check mark) is drawn only while it is on.

#include "engine/canvas/Selectable.h"
#include "engine/canvas/ToggleGroup.h"
#include "engine/canvas/UiEvent.h"

namespace eng {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;
  // A copy has no listeners.
  Toggle(const Toggle& other);

  bool IsOn() const { return _isOn; }
  // Tells the value-changed listeners when it changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Graphic* GetGraphic() const { return _graphic.Get(); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* Group() const { return _group.Get(); }
  // Joins `group` (null: none); joining while on turns the group's other toggles off.
  void SetGroup(ToggleGroup* group);

  UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Toggle>& t);

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool _isOn = false;
  Ref<Graphic> _graphic;
  Ref<ToggleGroup> _group;
  UiEvent<bool> _onValueChanged;
};

}  // namespace eng
