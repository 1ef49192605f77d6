#pragma once
// A part of a screen that knows its screen: the held one, or else the nearest TScreen on its
// object or above it, found and held on first ask.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace ropefall {

class UIReferenceScreen : public eng::Behaviour {};

template <class T, class TScreen>
class UIReferenceScreenOf : public UIReferenceScreen {
 public:
  TScreen* Screen() {
    if (!_screen) _screen = GetComponentInParent<TScreen>(true);
    return _screen.Get();
  }
  T* Init(TScreen* screen) {
    _screen = screen;
    return static_cast<T*>(this);
  }

 private:
  eng::Ref<TScreen> _screen;
};

}  // namespace ropefall
