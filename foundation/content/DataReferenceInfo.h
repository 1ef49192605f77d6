#pragma once
// One entry of the start-up data list: the simple class name under which the asset is asked for
// later (DataAssetHolder::GetData<SOHeroData>() looks up "SOHeroData"), and the asset.
//
//   { "typeName": "SOHeroData", "dataRef": "data/SOHeroData" }

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "foundation/content/DataReference.h"

namespace ropefall {

class DataReferenceInfo {
 public:
  std::string typeName;
  DataReference dataRef;

  DataReferenceInfo() = default;
  DataReferenceInfo(std::string name, DataReference ref)
      : typeName(std::move(name)), dataRef(std::move(ref)) {}

  static void Reflect(eng::TypeBuilder<DataReferenceInfo>& t);
};

}  // namespace ropefall
