#pragma once
// The loader of every file whose "type" names a registered data asset type rather than a
// registered loader.

#include "engine/content/AssetDatabase.h"

namespace eng::detail {

LoadResult LoadReflectedAsset(const AssetSource& source);

}  // namespace eng::detail
