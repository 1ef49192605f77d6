#pragma once
// The registry of view classes by name. Popups and screens are made only through it: each class
// that exists registers its exact class name with a factory that makes its instance from the
// catalogue's template. A name the game opens that has no factory yet is a view still to be
// built; the opener logs "not built" and calls nothing back.
//
//   ROPEFALL_REGISTER_POPUP(GachaResultPopup);   // in the class's .cpp
//
// The content check holds every factory against its catalogue: each needs an entry whose
// template carries the class's component. Registrations are made by static initialisers and
// last for the process. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace eng {
class Transform;
}

namespace ropefall {

class UIBaseView;

enum class ViewKind { Popup, Screen };

struct ViewFactory {
  ViewKind kind = ViewKind::Popup;
  std::string name;
  // The class's component on an object (a template or an instance), or null.
  UIBaseView* (*find)(const eng::GameObject& object) = nullptr;

  // A new instance of the template's object under `parent`, named as the template, and its view
  // of this class; null when the template carries none.
  UIBaseView* Make(const eng::GameObject& templateObject, eng::Transform* parent) const;
};

class ViewFactories {
 public:
  template <class T>
  static bool Register(ViewKind kind) {
    Add({kind, eng::TypeName<T>(),
         [](const eng::GameObject& go) -> UIBaseView* { return go.GetComponent<T>(); }});
    return true;
  }

  // Null when no class of that kind and name was registered.
  static const ViewFactory* Find(ViewKind kind, std::string_view name);
  static std::vector<const ViewFactory*> All(ViewKind kind);

 private:
  static void Add(ViewFactory factory);
};

#define ROPEFALL_VIEW_CONCAT2(a, b) a##b
#define ROPEFALL_VIEW_CONCAT(a, b) ROPEFALL_VIEW_CONCAT2(a, b)
#define ROPEFALL_REGISTER_POPUP(T)                                   \
  static const bool ROPEFALL_VIEW_CONCAT(kPopupFactory_, __LINE__) = \
      ::ropefall::ViewFactories::Register<T>(::ropefall::ViewKind::Popup)
#define ROPEFALL_REGISTER_SCREEN(T)                                   \
  static const bool ROPEFALL_VIEW_CONCAT(kScreenFactory_, __LINE__) = \
      ::ropefall::ViewFactories::Register<T>(::ropefall::ViewKind::Screen)

}  // namespace ropefall
