#pragma once
// Base of the configuration data assets reached through `T::Instance()`: the first asset of
// type T (or derived from it) registered in ObjectFinder's dataHolders. A miss returns null and
// is not remembered: the next access asks again. A found asset is cached for as long as it
// lives. Main thread only.
//
//   class SOHeroData : public DataAssetSingleton<SOHeroData> { ... };
//   if (SOHeroData* heroes = SOHeroData::Instance()) ...

#include <memory>
#include <string>

#include "engine/content/DataAsset.h"
#include "engine/core/TypeName.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace detail {
// ObjectFinder::Instance()->GetData with a type test (kept out of this header).
std::shared_ptr<eng::DataAsset> FindRegisteredData(bool (*accepts)(const eng::DataAsset&));
}  // namespace detail

template <class T>
class DataAssetSingleton : public eng::DataAsset {
 public:
  static T* Instance() {
    std::weak_ptr<T>& cache = Cache();
    if (std::shared_ptr<T> live = cache.lock()) return live.get();
    std::shared_ptr<T> found = std::dynamic_pointer_cast<T>(detail::FindRegisteredData(
        [](const eng::DataAsset& a) { return dynamic_cast<const T*>(&a) != nullptr; }));
    cache = found;
    return found.get();  // kept alive by ObjectFinder's list
  }

  static void ResetInstance() { Cache().reset(); }

 protected:
  DataAssetSingleton() = default;

 private:
  static std::weak_ptr<T>& Cache() {
    static std::weak_ptr<T> cache = [] {
      StaticRegistry::Register("DataAssetSingleton<" + eng::TypeName<T>() + ">",
                               [] { Cache().reset(); });
      return std::weak_ptr<T>();
    }();
    return cache;
  }
};

}  // namespace ropefall
