/*
 * Turns many requests for one atlas into a single deferred load that runs in a detached routine,
 * whose completion stores the sheet and empties the queue. A null result is stored like any other,
 * so after a failed load later requests get null and no second load starts.
 */
#include "foundation/content/CacheAtlasRequestOperation.h"

#include <utility>

#include "engine/render/SpriteLibrary.h"
#include "engine/routine/Routine.h"

namespace ropefall {
namespace {

eng::Routine LoadOnNextFrame(std::weak_ptr<CacheAtlasRequestOperation> weak, std::string tag,
                             void (*complete)(CacheAtlasRequestOperation&,
                                              const eng::SpriteSheet*)) {
  co_await eng::NextFrame();
  // The lock keeps the operation alive until every waiting callback has returned, even if one of
  // them drops the last other owner.
  auto op = weak.lock();
  if (!op) co_return;
  eng::SpriteLibrary* library = eng::SpriteLibrary::Current();
  complete(*op, library ? library->LoadSheet(tag) : nullptr);
}

}  // namespace

void CacheAtlasRequestOperation::RequestAtlas(const std::string& tag, AtlasCallback callback) {
  if (!_isLoaded) {
    _isLoaded = true;
    _requestCallAtlas.clear();
    _requestCallAtlas.push_back(std::move(callback));
    eng::Routines::StartDetached(LoadOnNextFrame(
        weak_from_this(), tag, [](CacheAtlasRequestOperation& op, const eng::SpriteSheet* atlas) {
          op.LoadSpriteAtlasComplete(atlas);
        }));
    return;
  }
  if (_loadDone) {
    if (callback) callback(_atlas);
    return;
  }
  _requestCallAtlas.push_back(std::move(callback));
}

void CacheAtlasRequestOperation::LoadSpriteAtlasComplete(const eng::SpriteSheet* atlas) {
  // Both fields are set before the callbacks run, so a callback that calls RequestAtlas again is
  // answered directly and does not join the queue.
  _atlas = atlas;
  _loadDone = true;
  // Answered requests are not kept: every later one is answered at once.
  std::vector<AtlasCallback> waiting = std::move(_requestCallAtlas);
  _requestCallAtlas.clear();
  for (AtlasCallback& callback : waiting)
    if (callback) callback(atlas);
}

}  // namespace ropefall
