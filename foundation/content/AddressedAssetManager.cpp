/*
 * Answers prefab requests from a cache keyed by catalogue id, and otherwise starts a load whose
 * completion fills the cache.
 */
#include "foundation/content/AddressedAssetManager.h"

#include <utility>

namespace ropefall {

void AddressedAssetManager::LoadObjectAndCache(const AssetReference& reference,
                                               ObjectCallback onComplete) {
  const std::string& key = reference.RuntimeKey();
  if (auto it = _cacheLoadedObjects.find(key); it != _cacheLoadedObjects.end()) {
    if (onComplete) onComplete(it->second);
    return;
  }
  eng::AssetHandle<eng::Prefab> handle = eng::AssetDatabase::Get().LoadAsync<eng::Prefab>(key);
  handle.OnCompleted([weak = std::weak_ptr<AddressedAssetManager*>(_self), key,
                      cb = std::move(onComplete)](const eng::AssetHandle<eng::Prefab>& done) {
    std::shared_ptr<eng::Prefab> prefab = done.Shared();
    if (!prefab) eng::Log::Error("Content", "could not load \"" + key + "\": " + done.Error());
    // Caching comes before the callback, so a callback that asks for the same reference again gets
    // a hit.
    if (auto self = weak.lock(); self && prefab) (*self)->_cacheLoadedObjects[key] = prefab;
    if (cb) cb(prefab);
    // Released last; the shared pointer taken above keeps the prefab usable until then.
    eng::AssetDatabase::Get().Release(done);
  });
}

}  // namespace ropefall
