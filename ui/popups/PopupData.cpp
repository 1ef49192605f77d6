#include "ui/popups/PopupData.h"

#include "engine/content/Reflection.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

void PopupInfo::Reflect(eng::TypeBuilder<PopupInfo>& t) {
  t.Field("name", &PopupInfo::name);
  t.Field("typeName", &PopupInfo::typeName).Required();
  t.Property(
      "popupRef", [](const PopupInfo& p) { return p.popupRef.RuntimeKey(); },
      [](PopupInfo& p, std::string id) { return p.popupRef.Assign(std::move(id)); });
}

const PopupInfo* PopupData::Find(const std::string& typeName) const {
  for (const PopupInfo& info : popups)
    if (info.typeName == typeName) return &info;
  return nullptr;
}

const ComponentOperation<UIPopup>* PopupData::GetPopupAsync(const std::string& typeName) {
  auto it = _cacheOperators.find(typeName);
  if (it != _cacheOperators.end()) return &it->second;
  const PopupInfo* info = Find(typeName);
  if (!info) return nullptr;
  return &_cacheOperators.emplace(typeName, info->popupRef.LoadAssetAsync()).first->second;
}

void PopupData::Reflect(eng::TypeBuilder<PopupData>& t) {
  t.Field("popups", &PopupData::popups).UniqueKey("typeName");
}

ENG_REGISTER_TYPE(PopupData);

}  // namespace ropefall
