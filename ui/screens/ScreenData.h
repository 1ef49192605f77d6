#pragma once
// The screen catalogue, a built-in data asset ("Data/ScreenData",
// content/resources/Data/ScreenData.json), of the same form as the popup catalogue.
//
//   { "type": "ScreenData",
//     "screens": [ { "name": "Demo 1", "typeName": "UITestScreen",
//                    "popupRef": "prefabs/ui/screens/UITestScreen" } ] }

#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "ui/views/ViewCatalogue.h"

namespace ropefall {

class UIView;
using ScreenInfo = ViewInfo<UIView>;

class ScreenData : public ViewCatalogue<UIView> {
 public:
  static constexpr const char* kAssetId = "resources/Data/ScreenData";

  std::vector<ScreenInfo> screens;

  const ComponentOperation<UIView>* GetScreenAsync(const std::string& typeName) {
    return GetAsync(typeName);
  }

  static void Reflect(eng::TypeBuilder<ScreenData>& t);

 protected:
  const std::vector<ScreenInfo>& Entries() const override { return screens; }
};

}  // namespace ropefall
