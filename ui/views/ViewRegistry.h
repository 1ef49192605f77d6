#pragma once
// The instances of one kind of view (popups or screens) by class name, and the way a class's
// instance comes to be: its factory must exist ("not built" otherwise), its catalogue entry
// must exist, its template's load is awaited once per class (a second request while it loads
// is dropped), and the instance is made under the kind's holder and kept for the run.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/content/ComponentReference.h"
#include "ui/views/ViewFactories.h"

namespace eng {
class Transform;
}

namespace ropefall {

class UIBaseView;

class ViewRegistry {
 public:
  explicit ViewRegistry(ViewKind kind) : _kind(kind) {}

  // Every instance made, in the order made. Entries are never removed.
  const std::vector<std::pair<std::string, eng::Ref<UIBaseView>>>& Views() const { return _views; }
  UIBaseView* Registered(const std::string& typeName) const;
  // The class name `view` was made for; empty for a view this registry did not make.
  std::string NameOf(const UIBaseView* view) const;

  // The three steps of opening a class by name. `load` is the catalogue's load of the class's
  // template (null: no entry). `show` runs with the instance once it exists: at once when the
  // template is loaded, else on the load's completion (only for the first request made while
  // it loads, when `oneRequestPerLoad`).
  void Request(const std::string& typeName, const ComponentOperation<UIBaseView>* load,
               eng::Transform* holder, std::function<void(UIBaseView*)> show,
               bool oneRequestPerLoad = true);

 private:
  UIBaseView* InstanceOf(const std::string& typeName, const ViewFactory& factory,
                         const ComponentOperation<UIBaseView>& load, eng::Transform* holder);
  const char* KindName() const { return _kind == ViewKind::Popup ? "popup" : "screen"; }

  ViewKind _kind;
  std::vector<std::pair<std::string, eng::Ref<UIBaseView>>> _views;
  std::set<std::string> _requestLoaded;
};

}  // namespace ropefall
