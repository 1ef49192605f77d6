#pragma once
// The textures a canvas draws with, made once per key (a sprite at a size, a glyph run in a style)
// and shared by every graphic of the canvas. The frame being drawn holds a reference to each
// texture it uses; one that no frame holds any more is kept for a while, since hidden popups and
// animations come back to the same sizes, and freed after kIdleBuilds frame builds. Keys that
// start with '~' are freed as soon as no frame holds them.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderer.h"

namespace eng::detail {

class TextureStore {
 public:
  static constexpr int64_t kIdleBuilds = 120;
  static constexpr size_t kMaxIdle = 256;

  struct Entry {
    TextureId texture = kNoTexture;
    int width = 0;
    int height = 0;
    // The pixels, straight alpha, top row first; kept for cut-outs and hit tests.
    std::vector<uint8_t> rgba;
    int refs = 0;
    int64_t idleSince = 0;
  };
  // Fills the pixels and their size; false when there is nothing to draw.
  using Maker = std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)>;

  TextureStore() = default;
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // The texture under `key` with one more reference, made on first use; null when `make` has
  // nothing or the renderer refuses it. Entries stay where they are until freed.
  Entry* Acquire(IRenderer* renderer, const std::string& key, const Maker& make);
  void Release(Entry* entry);
  // Counts a frame build and frees the entries idle for too long.
  void EndBuild(IRenderer* renderer);
  // Destroys every texture (the canvas goes away).
  void Clear(IRenderer* renderer);
  // Forgets every texture without destroying it: the renderer that made them is gone.
  void Forget();

  int Size() const { return static_cast<int>(_entries.size()); }
  int64_t MadeCount() const { return _made; }

 private:
  std::unordered_map<std::string, Entry> _entries;
  int64_t _build = 0;
  int64_t _made = 0;
};

}  // namespace eng::detail
