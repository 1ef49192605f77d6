/*
 * A click travels from the engine button to the select button's onClick, and from there to the
 * group, which sets the state of each button and then notifies its own listeners. The state goes
 * down the other way, from select button to CustomSelectViews to the single views. Awake fills the
 * references left unset and Start subscribes to what they point to, so the lookups must come
 * first.
 */
#include "ui/buttons/CustomSelectButton.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace ropefall {

void CustomSelectViews::Awake() {
  // A list filled in beforehand is kept whole; the search runs just for an empty one.
  if (!views.empty()) return;
  for (BaseSelectView* v : GetGameObject()->GetComponents<BaseSelectView>()) views.emplace_back(v);
}

void CustomSelectViews::SetIsSelect(bool value) {
  _isSelect = value;
  for (auto& v : views)
    if (BaseSelectView* view = v.Get()) view->SetIsSelected(value);
}

void CustomSelectButton::Awake() {
  if (!btn) btn = GetComponent<eng::Button>();
  if (!view) view = GetComponentInChildren<CustomSelectViews>(true);
}

void CustomSelectButton::Start() {
  // The listener holds a Ref and looks it up on each click, so it does nothing when the component
  // can no longer be reached.
  eng::Ref<CustomSelectButton> self = this;
  if (eng::Button* b = btn.Get())
    b->OnClick().AddListener([self] {
      if (CustomSelectButton* me = self.Get()) me->onClick.Invoke();
    });
}

void CustomSelectButton::SetIsSelect(bool value) {
  _isSelect = value;
  if (CustomSelectViews* v = view.Get()) v->SetIsSelect(value);
}

void CustomButtonGroup::Awake() {
  if (!buttons.empty()) return;
  // A select button on the group's own object is left out, so the group handles just the ones
  // below it.
  for (CustomSelectButton* b : GetComponentsInChildren<CustomSelectButton>(true))
    if (b->GetGameObject() != GetGameObject()) buttons.emplace_back(b);
}

void CustomButtonGroup::Start() {
  eng::Ref<CustomButtonGroup> self = this;
  // Each listener keeps its own copy of i, the button's place in the list. Reordering `buttons`
  // after Start would make clicks select the wrong entry. An empty slot is skipped but still
  // counts, so later indexes hold.
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (CustomSelectButton* b = buttons[i].Get())
      b->onClick.AddListener([self, i] {
        if (CustomButtonGroup* me = self.Get()) me->Select(static_cast<int>(i));
      });
  }
}

// An index outside the list deselects every button and is still sent: with three buttons,
// Select(-1) clears all three and listeners get -1. Selecting the current button again also
// notifies.
void CustomButtonGroup::Select(int index) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (CustomSelectButton* b = buttons[i].Get()) b->SetIsSelect(static_cast<int>(i) == index);
  // Sent after the loop, so listeners that read IsSelect see the new state.
  _onChangeSelectButton.Dispatch(index);
}

void CustomSelectViews::Reflect(eng::TypeBuilder<CustomSelectViews>& t) {
  t.Field("views", &CustomSelectViews::views);
}

void CustomSelectButton::Reflect(eng::TypeBuilder<CustomSelectButton>& t) {
  t.Field("btn", &CustomSelectButton::btn);
  t.Field("view", &CustomSelectButton::view);
  t.Field("onClick", &CustomSelectButton::onClick);
}

void CustomButtonGroup::Reflect(eng::TypeBuilder<CustomButtonGroup>& t) {
  t.Field("buttons", &CustomButtonGroup::buttons);
}

ENG_REGISTER_TYPE(CustomSelectViews);
ENG_REGISTER_TYPE(CustomSelectButton);
ENG_REGISTER_TYPE(CustomButtonGroup);

}  // namespace ropefall
