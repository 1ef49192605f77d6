#pragma once
// Load-and-cache helpers over the content catalogue, for code that loads templates and assets by
// reference without keeping handles itself.
//
//   AddressedAssetManager::Instance()->LoadObjectAndCache(ref, [](std::shared_ptr<eng::Prefab> p) {
//   ... });
//
// Callbacks run on a later frame, except a cache hit, which answers at once. A failed load logs
// and answers null; nothing failed is cached. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/content/AssetReference.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/core/Singleton.h"

namespace ropefall {

class AddressedAssetManager : public Singleton<AddressedAssetManager> {
 public:
  using ObjectCallback = std::function<void(std::shared_ptr<eng::Prefab>)>;

  // The template of `reference`, from the cache or loaded once and cached; the load handle is
  // released after the answer (the cache keeps the template).
  void LoadObjectAndCache(const AssetReference& reference, ObjectCallback onComplete);

  // The template's T through reference.LoadAssetAsync(), cached by reference. A cached component
  // whose object was destroyed since is loaded again.
  template <class T>
  void LoadComponentAndCache(const ComponentReference<T>& reference,
                             std::function<void(T*)> onComplete);

  // The asset as T, uncached; the load handle is released after the answer.
  template <class T>
  void LoadAssetAsync(const AssetReference& reference,
                      std::function<void(std::shared_ptr<T>)> onComplete);

  // The asset as T through a handle that stays held (the caller releases it).
  template <class T>
  eng::AssetHandle<T> LoadAsset(const AssetReference& reference) {
    return eng::AssetDatabase::Get().LoadAsync<T>(reference.RuntimeKey());
  }

  size_t CachedObjectCount() const { return _cacheLoadedObjects.size(); }
  size_t CachedComponentCount() const { return _cacheLoadedComponents.size(); }

 private:
  friend class Singleton<AddressedAssetManager>;
  AddressedAssetManager() = default;

  std::unordered_map<std::string, std::shared_ptr<eng::Prefab>> _cacheLoadedObjects;
  std::unordered_map<std::string, eng::Ref<eng::Component>> _cacheLoadedComponents;
  // Completions hold this weakly, so a manager dropped by a test reset is never reached.
  std::shared_ptr<AddressedAssetManager*> _self = std::make_shared<AddressedAssetManager*>(this);
};

template <class T>
void AddressedAssetManager::LoadComponentAndCache(const ComponentReference<T>& reference,
                                                  std::function<void(T*)> onComplete) {
  const std::string& key = reference.RuntimeKey();
  auto it = _cacheLoadedComponents.find(key);
  if (it != _cacheLoadedComponents.end()) {
    if (T* cached = dynamic_cast<T*>(it->second.Get())) {
      if (onComplete) onComplete(cached);
      return;
    }
    _cacheLoadedComponents.erase(it);
  }
  ComponentOperation<T> op = reference.LoadAssetAsync();
  op.OnCompleted([weak = std::weak_ptr<AddressedAssetManager*>(_self), key, reference,
                  cb = std::move(onComplete)](const ComponentOperation<T>& done) mutable {
    T* component = done.Result();
    if (!done.Succeeded())
      eng::Log::Error("Content", "could not load \"" + key + "\": " + done.Error());
    if (auto self = weak.lock(); self && component)
      (*self)->_cacheLoadedComponents[key] = eng::Ref<eng::Component>(component);
    if (cb) cb(component);
    ComponentOperation<T> copy = done;
    reference.ReleaseInstance(copy);
  });
}

template <class T>
void AddressedAssetManager::LoadAssetAsync(const AssetReference& reference,
                                           std::function<void(std::shared_ptr<T>)> onComplete) {
  eng::AssetHandle<T> handle = eng::AssetDatabase::Get().LoadAsync<T>(reference.RuntimeKey());
  handle.OnCompleted([cb = std::move(onComplete)](const eng::AssetHandle<T>& done) {
    if (!done.Succeeded())
      eng::Log::Error("Content", "could not load \"" + done.Id() + "\": " + done.Error());
    if (cb) cb(done.Shared());
    eng::AssetDatabase::Get().Release(done);
  });
}

}  // namespace ropefall
