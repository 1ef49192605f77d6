#pragma once
// Answers the run-time requests for sprite atlases (SpriteAtlasRequests) while it is enabled,
// one CacheAtlasRequestOperation per atlas name. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/content/ReflectionFwd.h"
#include "foundation/content/CacheAtlasRequestOperation.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class AtlasLoader : public SceneObjectSingleton<AtlasLoader> {
 public:
  AtlasLoader() = default;
  // A clone answers its own requests.
  AtlasLoader(const AtlasLoader& other) : SceneObjectSingleton(other) {}

  void OnEnable() override;
  void OnDisable() override;

  void RequestAtlas(const std::string& atlasName, SpriteAtlasRequests::AtlasCallback callback);

  // The requests of one atlas; null before its first request.
  const CacheAtlasRequestOperation* Operation(const std::string& atlasName) const;

  static void Reflect(eng::TypeBuilder<AtlasLoader>& t);

 private:
  std::unordered_map<std::string, std::shared_ptr<CacheAtlasRequestOperation>> _atlas;
};

}  // namespace ropefall
