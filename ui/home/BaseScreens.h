#pragma once
// Base of the six main screens the home pager pages between. The pager tells a screen when it
// becomes the centred panel (ShowView) and when it stops being it (HideView).

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "ui/home/ScreenType.h"

namespace ropefall {

class BaseScreens : public eng::Behaviour {
 public:
  ScreenType screenType = ScreenType::GamePlayScreen;

  virtual void ShowView() = 0;
  virtual void HideView() = 0;

  static void Reflect(eng::TypeBuilder<BaseScreens>& t);

 protected:
  BaseScreens() = default;
  BaseScreens(const BaseScreens& other) = default;
};

// A main screen still to be built: it shows its name and counts how often it was centred.
class PlaceholderScreen : public BaseScreens {
 public:
  int shown = 0;
  int hidden = 0;
  void ShowView() override { ++shown; }
  void HideView() override { ++hidden; }
  static void Reflect(eng::TypeBuilder<PlaceholderScreen>& t);
};

}  // namespace ropefall
