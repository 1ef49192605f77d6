/*
 * Each select view turns one selected flag into a visible change: objects switched on or off, a
 * fade, a scale, a colour or a sprite. BaseSelectView stores the flag and then calls ChangeSelect,
 * so the overrides here just apply the look and keep no selection state. ChangeSceneObjectsActive
 * is separate: it follows an active flag and passes it to a list of items, each with its own
 * polarity.
 */
#include "ui/buttons/SelectViews.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

// The hide list is handled second, so an object placed in both lists ends up hidden when selected
// and shown when not.
void ChangeActiveSceneObject::ChangeSelect(bool isSelected) {
  for (auto& go : activeObjects)
    if (go) go->SetActive(isSelected);
  for (auto& go : disableObjects)
    if (go) go->SetActive(!isSelected);
}

void ChangeFadeImageView::ChangeSelect(bool isSelected) {
  // The previous fade is stopped first, otherwise quick changes of selection would leave two
  // tweens driving the same group.
  _fade.Kill(false);
  _fade = ViewTweens::Fade(currentFade.Get(), isSelected ? 1.f : fadeIsNotSelected, 0.1f);
}

void ChangeSceneObjectScale::ChangeSelect(bool isSelected) {
  // The scale is written on all three axes as 0 or 1, so an object authored at another scale comes
  // back at 1, not at its own size.
  const float s = isSelected ? 0.f : 1.f;
  GetTransform()->SetLocalScale({s, s, s});
}

void ChangeGraphicColorView::ChangeSelect(bool isSelected) {
  const size_t index = isSelected ? 0 : 1;
  // With too few colours the graphics keep the one they have: a single entry serves the selected
  // state, but index 1 is then out of range.
  if (imColors.size() <= index) return;
  for (auto& g : graphics)
    if (g) g->SetColor(imColors[index]);
}

void ChangeImageSpriteView::ChangeSelect(bool isSelected) {
  if (eng::Image* image = btnIm.Get()) image->SetSprite(isSelected ? selectSprite : disableSprite);
}

void SceneObjectChangeActive::ChangeView(bool active) {
  // Comparing the two flags covers both polarities: with isActiveOnViewActive false, an inactive
  // view gives false == false, so the object shows, and an active view hides it.
  if (eng::GameObject* go = obj.Get()) go->SetActive(active == isActiveOnViewActive);
}

// The base version just stores the flag; this one also pushes it to the items. ChangeView forwards
// here, so both entry points have the same effect.
void ChangeSceneObjectsActive::SetIsActive(bool value) {
  isActive = value;
  for (SceneObjectChangeActive& item : items) item.ChangeView(value);
}

void ChangeActiveSceneObject::Reflect(eng::TypeBuilder<ChangeActiveSceneObject>& t) {
  t.Field("activeObjects", &ChangeActiveSceneObject::activeObjects);
  t.Field("disableObjects", &ChangeActiveSceneObject::disableObjects);
}

void ChangeFadeImageView::Reflect(eng::TypeBuilder<ChangeFadeImageView>& t) {
  t.Field("currentFade", &ChangeFadeImageView::currentFade);
  t.Field("fadeIsNotSelected", &ChangeFadeImageView::fadeIsNotSelected);
}

void ChangeSceneObjectScale::Reflect(eng::TypeBuilder<ChangeSceneObjectScale>&) {}

void ChangeGraphicColorView::Reflect(eng::TypeBuilder<ChangeGraphicColorView>& t) {
  t.Field("graphics", &ChangeGraphicColorView::graphics);
  // Two colours, because ChangeSelect reads index 0 or 1.
  t.Field("imColors", &ChangeGraphicColorView::imColors).MinCount(2);
}

void ChangeImageSpriteView::Reflect(eng::TypeBuilder<ChangeImageSpriteView>& t) {
  t.Field("btnIm", &ChangeImageSpriteView::btnIm);
  t.Field("selectSprite", &ChangeImageSpriteView::selectSprite);
  t.Field("disableSprite", &ChangeImageSpriteView::disableSprite);
}

void SceneObjectChangeActive::Reflect(eng::TypeBuilder<SceneObjectChangeActive>& t) {
  t.Field("obj", &SceneObjectChangeActive::obj);
  t.Field("isActiveOnViewActive", &SceneObjectChangeActive::isActiveOnViewActive);
}

void ChangeSceneObjectsActive::Reflect(eng::TypeBuilder<ChangeSceneObjectsActive>& t) {
  // The setter writes the field directly and skips SetIsActive, so setting the property leaves the
  // items' objects untouched until SetIsActive or ChangeView is called.
  t.Property(
      "isActive", [](const ChangeSceneObjectsActive& v) { return v.isActive; },
      [](ChangeSceneObjectsActive& v, bool on) { v.isActive = on; });
  t.Field("items", &ChangeSceneObjectsActive::items);
}

ENG_REGISTER_TYPE(ChangeActiveSceneObject);
ENG_REGISTER_TYPE(ChangeFadeImageView);
ENG_REGISTER_TYPE(ChangeSceneObjectScale);
ENG_REGISTER_TYPE(ChangeGraphicColorView);
ENG_REGISTER_TYPE(ChangeImageSpriteView);
ENG_REGISTER_TYPE(ChangeSceneObjectsActive);

}  // namespace ropefall
