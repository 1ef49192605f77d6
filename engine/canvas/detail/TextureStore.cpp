/*
 * Shares textures by key through reference counts and destroys idle ones at the end of a build, by
 * age, by number or at once for transient keys.
 */
#include "engine/canvas/detail/TextureStore.h"

#include <algorithm>

namespace eng::detail {

TextureStore::~TextureStore() = default;

TextureStore::Entry* TextureStore::Acquire(IRenderer* renderer, const std::string& key,
                                           const Maker& make) {
  // Looked up before the renderer is checked, so a known key is served even without one and `make`
  // is not run.
  if (auto it = _entries.find(key); it != _entries.end()) {
    ++it->second.refs;
    return &it->second;
  }
  if (!renderer) return nullptr;
  Entry entry;
  if (!make(entry.rgba, entry.width, entry.height) || entry.width <= 0 || entry.height <= 0)
    return nullptr;
  entry.texture = renderer->CreateTexture(entry.width, entry.height, entry.rgba.data());
  if (entry.texture == kNoTexture) return nullptr;
  ++_made;
  entry.refs = 1;
  // The pointer stays valid as the map grows, because unordered_map does not move its elements
  // when it rehashes.
  return &_entries.emplace(key, std::move(entry)).first->second;
}

void TextureStore::Release(Entry* entry) {
  if (!entry || entry->refs <= 0) return;
  if (--entry->refs == 0) entry->idleSince = _build;
}

void TextureStore::EndBuild(IRenderer* renderer) {
  ++_build;
  size_t idle = 0;
  for (auto& [key, entry] : _entries)
    if (entry.refs == 0) ++idle;
  // Past the cap, the longest idle go first.
  int64_t cutoff = _build - kIdleBuilds;
  if (idle > kMaxIdle) {
    std::vector<int64_t> since;
    for (auto& [key, entry] : _entries)
      if (entry.refs == 0) since.push_back(entry.idleSince);
    std::nth_element(since.begin(), since.begin() + static_cast<std::ptrdiff_t>(idle - kMaxIdle),
                     since.end());
    // With 300 idle entries the index is 44, so the 45 oldest go, plus any that share the same
    // stamp.
    cutoff = std::max(cutoff, since[idle - kMaxIdle]);
  }
  for (auto it = _entries.begin(); it != _entries.end();) {
    // Keys starting with '~' are made for one frame (cut-outs follow their mask every frame).
    const bool transient = !it->first.empty() && it->first[0] == '~';
    if (it->second.refs == 0 && (transient || it->second.idleSince <= cutoff)) {
      if (renderer) renderer->DestroyTexture(it->second.texture);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureStore::Clear(IRenderer* renderer) {
  if (renderer)
    for (auto& [key, entry] : _entries) renderer->DestroyTexture(entry.texture);
  // Pointers obtained from Acquire dangle from here on.
  _entries.clear();
}

void TextureStore::Forget() { _entries.clear(); }

}  // namespace eng::detail
