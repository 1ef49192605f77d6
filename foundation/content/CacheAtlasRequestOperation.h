#pragma once
// The requests for one sprite atlas (a sprite sheet of content/sprites/): the first request
// starts its load, requests made while it loads wait in order, and once it has loaded every
// request is answered at once. Each atlas loads once per process and is never released.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/content/SpriteAtlasRequests.h"

namespace ropefall {

class CacheAtlasRequestOperation : public std::enable_shared_from_this<CacheAtlasRequestOperation> {
 public:
  using AtlasCallback = SpriteAtlasRequests::AtlasCallback;

  // The load completes on a later frame. Owned through a shared_ptr, so a load that outlives
  // its owner finds nothing to answer.
  void RequestAtlas(const std::string& tag, AtlasCallback callback);

  bool IsLoadStarted() const { return _isLoaded; }
  bool IsLoadDone() const { return _loadDone; }
  const eng::SpriteSheet* Atlas() const { return _atlas; }
  size_t QueuedCount() const { return _requestCallAtlas.size(); }

 private:
  void LoadSpriteAtlasComplete(const eng::SpriteSheet* atlas);

  bool _isLoaded = false;  // the load has been started
  bool _loadDone = false;
  const eng::SpriteSheet* _atlas = nullptr;  // owned by the engine's sprite library
  std::vector<AtlasCallback> _requestCallAtlas;
};

}  // namespace ropefall
