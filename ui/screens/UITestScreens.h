#pragma once
// Three demonstration screens that chain into each other: the next button of the first opens
// the second, the second's opens the third, each remembered and under the flash transition.

#include "engine/canvas/Button.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "ui/screens/UIView.h"

namespace ropefall {

class UITestScreen : public UIView {
 public:
  eng::Ref<eng::Button> nextBtn;
  void Start() override;
  static void Reflect(eng::TypeBuilder<UITestScreen>& t);
};

class UITest2Screen : public UIView {
 public:
  eng::Ref<eng::Button> nextBtn;
  void Start() override;
  static void Reflect(eng::TypeBuilder<UITest2Screen>& t);
};

class UITest3Screen : public UIView {
 public:
  static void Reflect(eng::TypeBuilder<UITest3Screen>& t);
};

}  // namespace ropefall
