/*
 * Looks up a data asset by predicate through the current ObjectFinder, giving null when no finder
 * exists.
 */
#include "foundation/DataAssetSingleton.h"

#include "foundation/ObjectFinder.h"

namespace ropefall::detail {

std::shared_ptr<eng::DataAsset> FindRegisteredData(bool (*accepts)(const eng::DataAsset&)) {
  ObjectFinder* finder = ObjectFinder::Instance();
  return finder ? finder->FindData(accepts) : nullptr;
}

}  // namespace ropefall::detail
