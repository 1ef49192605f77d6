/*
 * Installs itself as the handler for sprite atlas requests while enabled and passes each request
 * to the operation kept for that atlas name. Operations stay in the map, so later requests for a
 * name reach the same one.
 */
#include "foundation/content/AtlasLoader.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Object.h"

namespace ropefall {

void AtlasLoader::OnEnable() {
  // The handler holds an eng::Ref, not a bare pointer, so a call after the loader is gone returns
  // false instead of touching it.
  SpriteAtlasRequests::SetHandler(
      this, [self = eng::Ref<AtlasLoader>(this)](const std::string& name,
                                                 SpriteAtlasRequests::AtlasCallback callback) {
        AtlasLoader* loader = self.Get();
        if (!loader) return false;
        loader->RequestAtlas(name, std::move(callback));
        return true;
      });
}

void AtlasLoader::OnDisable() { SpriteAtlasRequests::ClearHandler(this); }

void AtlasLoader::RequestAtlas(const std::string& atlasName,
                               SpriteAtlasRequests::AtlasCallback callback) {
  // The subscript inserts a null pointer for a new name, which the next line fills.
  std::shared_ptr<CacheAtlasRequestOperation>& op = _atlas[atlasName];
  if (!op) op = std::make_shared<CacheAtlasRequestOperation>();
  op->RequestAtlas(atlasName, std::move(callback));
}

const CacheAtlasRequestOperation* AtlasLoader::Operation(const std::string& atlasName) const {
  auto it = _atlas.find(atlasName);
  return it == _atlas.end() ? nullptr : it->second.get();
}

void AtlasLoader::Reflect(eng::TypeBuilder<AtlasLoader>&) {}

ENG_REGISTER_TYPE(AtlasLoader);

}  // namespace ropefall
