#pragma once
// The popup catalogue, a built-in data asset ("Data/PopupData",
// content/resources/Data/PopupData.json): one entry per popup class with its template.
//
//   { "type": "PopupData",
//     "popups": [ { "name": "Reward", "typeName": "GachaResultPopup",
//                   "popupRef": "prefabs/ui/popups/GachaResultPopup" } ] }
//
// The first request for a class starts the load of its template and keeps the load for the rest
// of the run; it is never released. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/ReflectionFwd.h"
#include "foundation/content/UIPopupReference.h"

namespace ropefall {

struct PopupInfo {
  std::string name;      // an editing label; not read
  std::string typeName;  // the popup's class name, exactly
  UIPopupReference popupRef;

  static void Reflect(eng::TypeBuilder<PopupInfo>& t);
};

class PopupData : public eng::DataAsset {
 public:
  static constexpr int DEFAULT_PRIORITY = 10;
  static constexpr const char* kAssetId = "resources/Data/PopupData";

  std::vector<PopupInfo> popups;

  // The load of the class's template: started on the first call, the same one afterwards. Null
  // when no entry has that class name.
  const ComponentOperation<UIPopup>* GetPopupAsync(const std::string& typeName);
  // The first entry of that class name, or null.
  const PopupInfo* Find(const std::string& typeName) const;
  void SetUp() {}

  static void Reflect(eng::TypeBuilder<PopupData>& t);

 private:
  std::map<std::string, ComponentOperation<UIPopup>> _cacheOperators;
};

}  // namespace ropefall
