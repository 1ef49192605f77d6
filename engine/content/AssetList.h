#pragma once
// A data asset that lists other assets by id: what to preload, or a catalogue keyed by position.
// Each entry is a checked reference, so a missing or misspelled id is reported at load.
//
//   { "type": "AssetList", "assets": ["prefabs/Ball", "audio/click"] }

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Reflection.h"

namespace eng {

class AssetList : public DataAsset {
 public:
  std::vector<AssetRef<Asset>> assets;

  static void Reflect(TypeBuilder<AssetList>& t) { t.Field("assets", &AssetList::assets).Unique(); }
};

}  // namespace eng
