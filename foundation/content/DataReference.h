#pragma once
// A reference to one configuration data asset in the content catalogue ("data/SOHeroData").

#include "foundation/content/AssetReference.h"

namespace ropefall {

class DataReference : public AssetReference {
 public:
  using AssetReference::AssetReference;
};

}  // namespace ropefall
