/*
 * Finds a view class's entry by exact name and starts its template's load once, keeping the
 * operation in a map that later calls answer from.
 */
#pragma once
// The definitions of ViewCatalogue's members, for the one .cpp of each catalogue, which
// instantiates them for its view class.

#include "engine/content/Reflection.h"
#include "ui/views/ViewCatalogue.h"

namespace ropefall {

template <class View>
void ViewInfo<View>::Reflect(eng::TypeBuilder<ViewInfo>& t) {
  t.Field("name", &ViewInfo::name);
  t.Field("typeName", &ViewInfo::typeName).Required();
  // Goes through the reference's key and Assign, so the data holds a plain id and not the
  // reference itself.
  t.Property(
      "popupRef", [](const ViewInfo& v) { return v.popupRef.RuntimeKey(); },
      [](ViewInfo& v, std::string id) { return v.popupRef.Assign(std::move(id)); });
}

template <class View>
const ViewInfo<View>* ViewCatalogue<View>::Find(const std::string& typeName) const {
  for (const ViewInfo<View>& info : Entries())
    if (info.typeName == typeName) return &info;
  return nullptr;
}

template <class View>
const ComponentOperation<View>* ViewCatalogue<View>::GetAsync(const std::string& typeName) {
  auto it = _cacheOperators.find(typeName);
  if (it != _cacheOperators.end()) return &it->second;
  const ViewInfo<View>* info = Find(typeName);
  if (!info) return nullptr;
  // Map nodes do not move, so pointers handed out earlier stay good as other classes are added. An
  // unknown name is not cached and is searched for again on each call.
  return &_cacheOperators.emplace(typeName, info->popupRef.LoadAssetAsync()).first->second;
}

}  // namespace ropefall
