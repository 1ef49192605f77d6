/*
 * Forwards the caller's type test to the search of ObjectFinder's list and answers null without a
 * finder.
 */
#include "foundation/core/DataAssetSingleton.h"

#include "foundation/core/ObjectFinder.h"

namespace ropefall::detail {

std::shared_ptr<eng::DataAsset> FindRegisteredData(bool (*accepts)(const eng::DataAsset&)) {
  ObjectFinder* finder = ObjectFinder::Instance();
  return finder ? finder->FindData(accepts) : nullptr;
}

}  // namespace ropefall::detail
