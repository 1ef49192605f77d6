#pragma once
// A reference to one audio clip in the content catalogue ("audio/SFX_Click").

#include "foundation/content/AssetReference.h"

namespace ropefall {

class AudioClipReference : public AssetReference {
 public:
  using AssetReference::AssetReference;
};

}  // namespace ropefall
