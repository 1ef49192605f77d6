#pragma once
// A catalogue of view templates, one entry per view class: the popup catalogue (PopupData) and
// the screen catalogue (ScreenData) are both built-in data assets of this form.
//
//   { "name": "an editing label", "typeName": "GachaResultPopup",
//     "popupRef": "prefabs/ui/popups/GachaResultPopup" }
//
// The first request for a class starts the load of its template; the load is cached under the
// class name and never released. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/ReflectionFwd.h"
#include "foundation/content/ComponentReference.h"

namespace ropefall {

template <class View>
struct ViewInfo {
  std::string name;      // an editing label; not read
  std::string typeName;  // the view's class name, exactly
  ComponentReference<View> popupRef;

  static void Reflect(eng::TypeBuilder<ViewInfo>& t);
};

template <class View>
class ViewCatalogue : public eng::DataAsset {
 public:
  // The first entry of that class name, or null.
  const ViewInfo<View>* Find(const std::string& typeName) const;
  // The load of the class's template: started on the first call, the same one afterwards; null
  // when no entry has that class name.
  const ComponentOperation<View>* GetAsync(const std::string& typeName);
  void SetUp() {}

 protected:
  virtual const std::vector<ViewInfo<View>>& Entries() const = 0;

 private:
  std::map<std::string, ComponentOperation<View>> _cacheOperators;
};

}  // namespace ropefall
