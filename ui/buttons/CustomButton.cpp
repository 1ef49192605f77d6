/*
 * Switches a button's look between active and inactive and forwards clicks to its own event.
 * SetIsActive hands the new state to the look parts that are turned on, and Start connects the
 * engine button to onClick. The two paths are independent: a click does not check isActive.
 */
#include "ui/buttons/CustomButton.h"

#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

void ButtonChangeSprite::ChangeVisual(bool isActive) {
  eng::Image* image = btnIm.Get();
  if (!image) return;
  image->SetSprite(isActive ? activeSprite : inActiveSprite);
  // The two sprites may differ in size, so the image is resized after each swap. A size set by
  // hand on the image is lost here.
  image->SetNativeSize();
}

void ButtonChangeActiveObject::ChangeVisual(bool isActive) {
  if (eng::GameObject* go = showInActiveGo.Get()) go->SetActive(!isActive);
  if (eng::GameObject* go = hideInActiveGo.Get()) go->SetActive(isActive);
}

void ButtonChangeTextColor::ChangeVisual(bool isActive) {
  if (eng::Text* text = btnTxt.Get()) text->SetColor(isActive ? activeColor : inActiveColor);
}

void CustomButton::SetIsActive(bool value) {
  // Stored before the look changes, so an override of CustomStatus already sees the new state
  // through IsActive.
  isActive = value;
  if (isUseButtonChangeSprite) btnChangeSprite.ChangeVisual(value);
  if (isUseButtonChangeActiveObject) btnChangeActiveObject.ChangeVisual(value);
  if (isUseButtonChangeTextColor) btnChangeTextColor.ChangeVisual(value);
  CustomStatus();
}

void CustomButton::Start() {
  // Falls back to a button on the same object. The stored isActive is not applied to the look
  // here; that takes a call to SetIsActive.
  if (!btn) btn = GetComponent<eng::Button>();
  // The listener holds a Ref, so a click that comes after this component is gone is dropped.
  eng::Ref<CustomButton> self = this;
  if (eng::Button* b = btn.Get())
    b->OnClick().AddListener([self] {
      if (CustomButton* me = self.Get()) me->onClick.Invoke();
    });
}

void ButtonChangeSprite::Reflect(eng::TypeBuilder<ButtonChangeSprite>& t) {
  t.Field("btnIm", &ButtonChangeSprite::btnIm);
  t.Field("activeSprite", &ButtonChangeSprite::activeSprite);
  t.Field("inActiveSprite", &ButtonChangeSprite::inActiveSprite);
}

void ButtonChangeActiveObject::Reflect(eng::TypeBuilder<ButtonChangeActiveObject>& t) {
  t.Field("showInActiveGo", &ButtonChangeActiveObject::showInActiveGo);
  t.Field("hideInActiveGo", &ButtonChangeActiveObject::hideInActiveGo);
}

void ButtonChangeTextColor::Reflect(eng::TypeBuilder<ButtonChangeTextColor>& t) {
  t.Field("btnTxt", &ButtonChangeTextColor::btnTxt);
  t.Field("activeColor", &ButtonChangeTextColor::activeColor);
  t.Field("inActiveColor", &ButtonChangeTextColor::inActiveColor);
}

void CustomButton::Reflect(eng::TypeBuilder<CustomButton>& t) {
  t.Field("btn", &CustomButton::btn);
  t.Field("isUseButtonChangeSprite", &CustomButton::isUseButtonChangeSprite);
  t.Field("btnChangeSprite", &CustomButton::btnChangeSprite);
  t.Field("isUseButtonChangeActiveObject", &CustomButton::isUseButtonChangeActiveObject);
  t.Field("btnChangeActiveObject", &CustomButton::btnChangeActiveObject);
  t.Field("isUseButtonChangeTextColor", &CustomButton::isUseButtonChangeTextColor);
  t.Field("btnChangeTextColor", &CustomButton::btnChangeTextColor);
  t.Field("isActive", &CustomButton::isActive);
  t.Field("onClick", &CustomButton::onClick);
}

ENG_REGISTER_TYPE(CustomButton);

}  // namespace ropefall
