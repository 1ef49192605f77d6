/*
 * Passes atlas requests to the one handler held in a process-wide slot. The owner pointer serves
 * only as an identity to compare and is never dereferenced.
 */
#include "foundation/content/SpriteAtlasRequests.h"

#include <utility>

#include "engine/core/Log.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {
namespace {

struct Slot {
  const void* owner = nullptr;
  SpriteAtlasRequests::Handler handler;
};

Slot& Current() {
  static Slot slot = [] {
    StaticRegistry::Register("SpriteAtlasRequests", [] { Current() = Slot{}; });
    return Slot{};
  }();
  return slot;
}

}  // namespace

void SpriteAtlasRequests::SetHandler(const void* owner, Handler handler) {
  Current() = Slot{owner, std::move(handler)};
}

void SpriteAtlasRequests::ClearHandler(const void* owner) {
  // If A sets a handler, B replaces it and A then clears, the owner is B and its handler stays.
  if (Current().owner == owner) Current() = Slot{};
}

bool SpriteAtlasRequests::HasHandler() { return static_cast<bool>(Current().handler); }

bool SpriteAtlasRequests::Request(const std::string& atlasName, AtlasCallback callback) {
  Handler handler = Current().handler;  // a copy: the handler may clear itself
  // The callback is moved into the handler, so after a refusal it is not called from here.
  if (handler && handler(atlasName, std::move(callback))) return true;
  eng::Log::Warning("Atlas", "no loader answers the request for atlas \"" + atlasName + "\"");
  return false;
}

}  // namespace ropefall
