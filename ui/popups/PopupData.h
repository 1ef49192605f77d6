#pragma once
// The popup catalogue, a built-in data asset ("Data/PopupData",
// content/resources/Data/PopupData.json): one entry per popup class with its template.
//
//   { "type": "PopupData",
//     "popups": [ { "name": "Reward", "typeName": "GachaResultPopup",
//                   "popupRef": "prefabs/ui/popups/GachaResultPopup" } ] }

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "ui/views/ViewCatalogue.h"

namespace ropefall {

class UIPopup;
using PopupInfo = ViewInfo<UIPopup>;

class PopupData : public ViewCatalogue<UIPopup> {
 public:
  static constexpr int DEFAULT_PRIORITY = 10;
  static constexpr const char* kAssetId = "resources/Data/PopupData";

  std::vector<PopupInfo> popups;

  const ComponentOperation<UIPopup>* GetPopupAsync(const std::string& typeName) {
    return GetAsync(typeName);
  }

  static void Reflect(eng::TypeBuilder<PopupData>& t);

 protected:
  const std::vector<PopupInfo>& Entries() const override { return popups; }
};

}  // namespace ropefall
