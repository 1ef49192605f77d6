#pragma once
// Text rasterised into textures, kept by (text, size, colour, font, alignment) and reused while
// it is drawn. An entry not drawn for a while is freed, so a counter that changes every frame
// does not pile up textures.
//
// The colour's alpha is not part of the key: textures are made opaque and the caller draws them
// with the colour's alpha, so a fade reuses one texture instead of making one per frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/IRenderer.h"
#include "engine/render/TextAlignment.h"

namespace eng {

namespace detail {
class FontCache;
}

struct TextTexture {
  TextureId texture = kNoTexture;
  int width = 0;
  int height = 0;
  int64_t lastUsed = 0;  // the drawn-frame count it was last asked for in
};

class TextCache {
 public:
  // Entries unused for this many drawn frames are freed.
  static constexpr int64_t kKeepFrames = 300;

  // Both are borrowed and must outlive the cache, or be detached with Reset first.
  TextCache(IRenderer* renderer, detail::FontCache* fonts) : _renderer(renderer), _fonts(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture for this text in `color` (alpha ignored), made on first use. Null for empty
  // text or a missing font.
  const TextTexture* Get(std::string_view text, int pixelSize, Color color,
                         std::string_view font = {}, TextAlignment align = TextAlignment::Center);

  // Frees the textures not used in the last kKeepFrames calls of EndFrame.
  void EndFrame();
  // Frees every texture and points at another renderer (which may be null).
  void Reset(IRenderer* renderer);

  int Size() const { return static_cast<int>(_entries.size()); }
  // How many times text was rasterised (cache misses).
  int64_t RasterisedCount() const { return _rasterised; }

 private:
  IRenderer* _renderer;
  detail::FontCache* _fonts;
  std::unordered_map<std::string, TextTexture> _entries;
  std::string _key;  // reused to build lookup keys without allocating each time
  int64_t _frame = 0;
  int64_t _rasterised = 0;
};

}  // namespace eng
