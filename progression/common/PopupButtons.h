#pragma once
// Hooks a view's buttons to its members. The member runs only while the view lives: the hook
// holds a checkable handle, never the raw owner.
//
//   Hook(closeBtn.Get(), this, &PausePopup::HideView);

#include <functional>

#include "engine/canvas/Button.h"
#include "engine/core/Object.h"
#include "ui/buttons/CustomSelectButton.h"

namespace ropefall {

// `member` may be one of T's bases.
template <class T, class M>
std::function<void()> Bound(T* owner, void (M::*member)()) {
  return [self = eng::Ref<T>(owner), member] {
    if (T* me = self.Get()) (me->*member)();
  };
}

template <class T, class M>
void Hook(eng::Button* button, T* owner, void (M::*member)()) {
  if (button) button->OnClick().AddListener(Bound(owner, member));
}

template <class T, class M>
void Hook(CustomSelectButton* button, T* owner, void (M::*member)()) {
  if (button) button->onClick.AddListener(Bound(owner, member));
}

}  // namespace ropefall
