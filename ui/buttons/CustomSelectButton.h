#pragma once
// Buttons whose look is selected or not: a select button shows its state through the select
// views on its object (CustomSelectViews); a button group selects one of its select buttons on
// click. Availability shows only through that look: a tap on an unselected button still clicks,
// and its handler checks the condition again.

#include <vector>

#include "engine/canvas/Button.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/signals/TypedSignal.h"
#include "ui/buttons/ClickEvent.h"
#include "ui/buttons/SelectViews.h"

namespace ropefall {

class CustomSelectViews : public eng::Behaviour {
 public:
  std::vector<eng::Ref<BaseSelectView>> views;  // the select views on its object when empty

  bool IsSelect() const { return _isSelect; }
  // Stores it and passes it to every view.
  void SetIsSelect(bool value);

  void Awake() override;

  static void Reflect(eng::TypeBuilder<CustomSelectViews>& t);

 private:
  bool _isSelect = false;
};

class CustomSelectButton : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> btn;         // the object's button when unset
  eng::Ref<CustomSelectViews> view;  // on the object or a child when unset
  ClickEvent onClick;

  CustomSelectButton() = default;
  CustomSelectButton(const CustomSelectButton& other)
      : eng::Behaviour(other),
        btn(other.btn),
        view(other.view),
        onClick(other.onClick),
        _isSelect(other._isSelect) {}

  bool IsSelect() const { return _isSelect; }
  void SetIsSelect(bool value);

  void Awake() override;
  void Start() override;

  static void Reflect(eng::TypeBuilder<CustomSelectButton>& t);

 private:
  bool _isSelect = false;
};

// Selecting index i selects button i and deselects the others, in list order, then tells the
// listeners i. No button is selected before the first click.
class CustomButtonGroup : public eng::Behaviour {
 public:
  std::vector<eng::Ref<CustomSelectButton>> buttons;  // its children's, in order, when empty

  CustomButtonGroup() = default;
  // A clone has no listeners.
  CustomButtonGroup(const CustomButtonGroup& other)
      : eng::Behaviour(other), buttons(other.buttons) {}

  void Select(int index);
  // The listener must outlive its registration unless it is an engine object.
  template <class O, class C>
  void AddListener(O* object, void (C::*member)(int)) {
    _onChangeSelectButton.AddListener(object, member);
  }
  template <class O, class C>
  void RemoveListener(O* object, void (C::*member)(int)) {
    _onChangeSelectButton.RemoveListener(object, member);
  }
  void AddListener(void (*function)(int)) { _onChangeSelectButton.AddListener(function); }
  void RemoveListener(void (*function)(int)) { _onChangeSelectButton.RemoveListener(function); }

  void Awake() override;
  void Start() override;

  static void Reflect(eng::TypeBuilder<CustomButtonGroup>& t);

 private:
  TypedSignal<int> _onChangeSelectButton;
};

}  // namespace ropefall
