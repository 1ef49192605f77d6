#pragma once
// A reference from one asset (or record) to another asset, by id. Read from content it is
// resolved at load, so a bad reference is reported with the file and field that hold it; set
// by hand or read from a saved record it loads on first use.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/Asset.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/TypeName.h"

namespace eng {

namespace detail {
// The asset `id` when it loads and `accepts` takes it; null otherwise, the problem reported at
// `at` when there is one.
std::shared_ptr<Asset> ResolveAssetRef(const std::string& id, bool (*accepts)(const Asset&),
                                       const std::string& typeLabel, const JsonCursor* at);
template <class T>
bool AcceptsAsset(const Asset& a) {
  if constexpr (std::is_same_v<T, Asset>) {
    (void)a;
    return true;
  } else {
    return dynamic_cast<const T*>(&a) != nullptr;
  }
}
}  // namespace detail

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string id) : _id(std::move(id)) {}

  const std::string& Id() const { return _id; }
  bool Empty() const { return _id.empty(); }

  // The asset, loaded on first use; null when the id is empty or does not load as a T (logged
  // once).
  T* Get() const { return Shared().get(); }
  std::shared_ptr<T> Shared() const {
    if (!_tried && !_id.empty()) {
      _tried = true;
      _asset = std::static_pointer_cast<T>(
          detail::ResolveAssetRef(_id, &detail::AcceptsAsset<T>, TypeName<T>(), nullptr));
    }
    return _asset;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Engine side: the asset the reader found for the id.
  void SetResolved(std::shared_ptr<T> asset) {
    _asset = std::move(asset);
    _tried = true;
  }

 private:
  std::string _id;
  mutable std::shared_ptr<T> _asset;
  mutable bool _tried = false;
};

}  // namespace eng
