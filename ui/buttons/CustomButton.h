#pragma once
// A button with an active and an inactive look: its sprite, two optional objects and its label's
// colour follow IsActive. The look is all it changes; clicks pass in both states, and the
// handler decides what an inactive button does.

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/buttons/ClickEvent.h"

namespace ropefall {

class IBaseButton {
 public:
  virtual ~IBaseButton() = default;
  virtual void ChangeVisual(bool isActive) = 0;
};

// The active or inactive sprite, at the sprite's own size.
struct ButtonChangeSprite : IBaseButton {
  eng::Ref<eng::Image> btnIm;
  std::string activeSprite;
  std::string inActiveSprite;
  void ChangeVisual(bool isActive) override;
  static void Reflect(eng::TypeBuilder<ButtonChangeSprite>& t);
};

// `showInActiveGo` shows while inactive, `hideInActiveGo` while active; either may be unset.
struct ButtonChangeActiveObject : IBaseButton {
  eng::Ref<eng::GameObject> showInActiveGo;
  eng::Ref<eng::GameObject> hideInActiveGo;
  void ChangeVisual(bool isActive) override;
  static void Reflect(eng::TypeBuilder<ButtonChangeActiveObject>& t);
};

struct ButtonChangeTextColor : IBaseButton {
  eng::Ref<eng::Text> btnTxt;
  eng::Color activeColor = eng::Color::White();
  eng::Color inActiveColor = eng::Color::White();
  void ChangeVisual(bool isActive) override;
  static void Reflect(eng::TypeBuilder<ButtonChangeTextColor>& t);
};

class CustomButton : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> btn;
  bool isUseButtonChangeSprite = false;
  ButtonChangeSprite btnChangeSprite;
  bool isUseButtonChangeActiveObject = false;
  ButtonChangeActiveObject btnChangeActiveObject;
  bool isUseButtonChangeTextColor = false;
  ButtonChangeTextColor btnChangeTextColor;
  bool isActive = true;
  ClickEvent onClick;

  bool IsActive() const { return isActive; }
  // Stores it, then changes each enabled part of the look (sprite, objects, text colour) and
  // runs CustomStatus.
  void SetIsActive(bool value);

  void Start() override;

  static void Reflect(eng::TypeBuilder<CustomButton>& t);

 protected:
  virtual void CustomStatus() {}
};

}  // namespace ropefall
