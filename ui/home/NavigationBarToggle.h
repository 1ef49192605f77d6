#pragma once
// One tab of the bottom navigation bar. Switched on (by a tap, or at start for the tab that
// begins selected) it clicks, gives a vibration pulse, takes its selected sprite and shows its
// selected object; switched off it shows its plain icon. Either way its image grows or shrinks to
// the new sprite's own size in 0.25 s, and its red dot, when it has one, moves and scales with it.

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/UiEvent.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace ropefall {

class NavigationBarToggle : public eng::Behaviour {
 public:
  bool isTabBegin = false;
  eng::Ref<eng::Image> myImg;
  eng::Ref<eng::Toggle> myToggle;
  eng::Ref<eng::GameObject> changeGoTrs;
  eng::Ref<eng::GameObject> lockTrs;
  eng::Ref<eng::GameObject> iconWhenDisSelect;
  std::string selectSprite;
  std::string disSelectSprite;
  eng::Ref<eng::RectTransform> notifyObj;

  NavigationBarToggle() = default;
  NavigationBarToggle(const NavigationBarToggle& other);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  static void Reflect(eng::TypeBuilder<NavigationBarToggle>& t);

 private:
  void OnValueChanged(bool on);

  eng::UiEvent<bool>::Id _listener = 0;
  eng::Tween _sizeTween;
};

}  // namespace ropefall
