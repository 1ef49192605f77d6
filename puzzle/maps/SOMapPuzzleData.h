#pragma once
// The catalogue of puzzle maps, in order; the first is the tutorial map.
//   content/data/puzzle/SOMapPuzzleData.json:
//   { "type": "SOMapPuzzleData", "mapPuzzleInfos": ["maps/Map01", "maps/Map02", ...] }

#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Prefab.h"

namespace ropefall {

class SOMapPuzzleData : public eng::DataAsset {
 public:
  std::vector<eng::AssetRef<eng::Prefab>> mapPuzzleInfos;

  // The tutorial map; null for an empty catalogue.
  eng::Prefab* GetMapPuzzleInfo() const;
  // The map at `index` modulo the count (negative indices count from the end); null when empty.
  eng::Prefab* GetMapPuzzleInfo(int index) const;
  int Count() const { return static_cast<int>(mapPuzzleInfos.size()); }

  static void Reflect(eng::TypeBuilder<SOMapPuzzleData>& t);
};

}  // namespace ropefall
