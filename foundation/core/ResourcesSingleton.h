#pragma once
// Base of a data asset shipped in the built-in resources: `T::Instance()` is the first asset of
// type T under the resource path "Data/Singleton" (the file content/resources/Data/Singleton.json,
// else the files of the folder content/resources/Data/Singleton/ in name order). A miss returns
// null and is asked again on the next call. Main thread only.
//
//   class DataAssetHolder : public ResourcesSingleton<DataAssetHolder> { ... };

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/content/DataAsset.h"
#include "engine/core/TypeName.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace detail {
inline constexpr std::string_view kSingletonResourcePath = "Data/Singleton";
// The first asset under the resource path that `accepts`; assets looked at and refused are
// released again. Null when there is none.
std::shared_ptr<eng::Asset> LoadFirstResource(std::string_view resourcePath,
                                              bool (*accepts)(const eng::Asset&));
}  // namespace detail

template <class T>
class ResourcesSingleton : public eng::DataAsset {
 public:
  static T* Instance() {
    std::weak_ptr<T>& cache = Cache();
    if (std::shared_ptr<T> live = cache.lock()) return live.get();
    std::shared_ptr<T> found = std::dynamic_pointer_cast<T>(detail::LoadFirstResource(
        detail::kSingletonResourcePath,
        [](const eng::Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; }));
    cache = found;
    return found.get();  // the asset database holds it
  }

  static void ResetInstance() { Cache().reset(); }

 protected:
  ResourcesSingleton() = default;

 private:
  static std::weak_ptr<T>& Cache() {
    static std::weak_ptr<T> cache = [] {
      StaticRegistry::Register("ResourcesSingleton<" + eng::TypeName<T>() + ">",
                               [] { Cache().reset(); });
      return std::weak_ptr<T>();
    }();
    return cache;
  }
};

}  // namespace ropefall
