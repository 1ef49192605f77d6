#include "engine/render/TextCache.h"

#include <vector>

#include "engine/render/detail/FontCache.h"

namespace eng {
namespace {
uint32_t PackColor(Color c) {
  auto byte = [](float v) { return static_cast<uint32_t>(math::Clamp01(v) * 255.0f + 0.5f); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}
}  // namespace

TextCache::~TextCache() { Reset(nullptr); }

const TextTexture* TextCache::Get(std::string_view text, int pixelSize, Color color,
                                  std::string_view font, TextAlignment align) {
  if (text.empty() || pixelSize <= 0 || !_renderer || !_fonts) return nullptr;
  color.a = 1;
  if (font.empty()) font = detail::FontCache::kDefaultFont;
  // Key: size, colour, alignment, font, then the text (which may hold any byte).
  _key.clear();
  _key += std::to_string(pixelSize);
  _key += ':';
  _key += std::to_string(PackColor(color));
  _key += ':';
  _key += static_cast<char>('0' + static_cast<int>(align));
  _key += ':';
  _key += font;
  _key += '\n';
  _key += text;
  if (auto it = _entries.find(_key); it != _entries.end()) {
    it->second.lastUsed = _frame;
    return &it->second;
  }
  std::vector<uint8_t> rgba;
  TextTexture entry;
  ++_rasterised;
  if (!_fonts->Rasterise(text, font, pixelSize, color, align, rgba, entry.width, entry.height))
    return nullptr;
  entry.texture = _renderer->CreateTexture(entry.width, entry.height, rgba.data());
  if (entry.texture == kNoTexture) return nullptr;
  entry.lastUsed = _frame;
  return &_entries.emplace(_key, entry).first->second;
}

void TextCache::EndFrame() {
  ++_frame;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (_frame - it->second.lastUsed > kKeepFrames) {
      if (_renderer) _renderer->DestroyTexture(it->second.texture);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Reset(IRenderer* renderer) {
  if (_renderer)
    for (auto& [key, entry] : _entries) _renderer->DestroyTexture(entry.texture);
  _entries.clear();
  _renderer = renderer;
}

}  // namespace eng
