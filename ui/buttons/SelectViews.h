#pragma once
// The interchangeable parts of a selectable look (each a component on the button's object) and
// the lists of objects that follow an active flag.

#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace ropefall {

class ISelectView {
 public:
  virtual ~ISelectView() = default;
  virtual bool IsSelected() const = 0;
  virtual void ChangeSelect(bool isSelected) = 0;
};

class BaseSelectView : public eng::Behaviour, public ISelectView {
 public:
  bool IsSelected() const override { return _isSelected; }
  void SetIsSelected(bool value) {
    _isSelected = value;
    ChangeSelect(value);
  }

 protected:
  BaseSelectView() = default;
  BaseSelectView(const BaseSelectView& other) = default;

 private:
  bool _isSelected = false;
};

// Selected: `activeObjects` shown and `disableObjects` hidden; not selected: the reverse.
class ChangeActiveSceneObject : public BaseSelectView {
 public:
  std::vector<eng::Ref<eng::GameObject>> activeObjects;
  std::vector<eng::Ref<eng::GameObject>> disableObjects;
  void ChangeSelect(bool isSelected) override;
  static void Reflect(eng::TypeBuilder<ChangeActiveSceneObject>& t);
};

// Fades the group to 1 when selected, to `fadeIsNotSelected` otherwise, over 0.1 s.
class ChangeFadeImageView : public BaseSelectView {
 public:
  eng::Ref<eng::CanvasGroup> currentFade;
  float fadeIsNotSelected = 0.5f;
  ChangeFadeImageView() = default;
  ChangeFadeImageView(const ChangeFadeImageView& other)
      : BaseSelectView(other),
        currentFade(other.currentFade),
        fadeIsNotSelected(other.fadeIsNotSelected) {}
  void ChangeSelect(bool isSelected) override;
  static void Reflect(eng::TypeBuilder<ChangeFadeImageView>& t);

 private:
  eng::Tween _fade;
};

// Selected: the object's scale becomes 0 (it vanishes); not selected: 1.
class ChangeSceneObjectScale : public BaseSelectView {
 public:
  void ChangeSelect(bool isSelected) override;
  static void Reflect(eng::TypeBuilder<ChangeSceneObjectScale>& t);
};

// Every graphic takes imColors[0] when selected, imColors[1] otherwise.
class ChangeGraphicColorView : public BaseSelectView {
 public:
  std::vector<eng::Ref<eng::Graphic>> graphics;
  std::vector<eng::Color> imColors;
  void ChangeSelect(bool isSelected) override;
  static void Reflect(eng::TypeBuilder<ChangeGraphicColorView>& t);
};

class ChangeImageSpriteView : public BaseSelectView {
 public:
  eng::Ref<eng::Image> btnIm;
  std::string selectSprite;
  std::string disableSprite;
  void ChangeSelect(bool isSelected) override;
  static void Reflect(eng::TypeBuilder<ChangeImageSpriteView>& t);
};

class BaseChangeActiveView : public eng::Behaviour {
 public:
  bool isActive = false;
  bool IsActive() const { return isActive; }
  virtual void SetIsActive(bool value) { isActive = value; }
  virtual void ChangeView(bool active) = 0;

 protected:
  BaseChangeActiveView() = default;
  BaseChangeActiveView(const BaseChangeActiveView& other) = default;
};

// `obj` shows when the view's state equals `isActiveOnViewActive`.
struct SceneObjectChangeActive {
  eng::Ref<eng::GameObject> obj;
  bool isActiveOnViewActive = true;
  void ChangeView(bool active);
  static void Reflect(eng::TypeBuilder<SceneObjectChangeActive>& t);
};

class ChangeSceneObjectsActive : public BaseChangeActiveView {
 public:
  std::vector<SceneObjectChangeActive> items;
  void SetIsActive(bool value) override;
  void ChangeView(bool active) override { SetIsActive(active); }
  static void Reflect(eng::TypeBuilder<ChangeSceneObjectsActive>& t);
};

}  // namespace ropefall
