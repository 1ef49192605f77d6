/*
 * Measures text for layout with fonts from the font cache, and estimates from the pixel size when
 * there is no cache or no font. Metrics are remembered per size and weight, while widths are asked
 * of the cache on each call.
 */
#include "engine/canvas/detail/FontMeasurer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteSheet.h"
#include "engine/render/detail/FontCache.h"

namespace eng::detail {

std::string FontFile(std::string_view font, bool bold) {
  if (!font.empty()) return std::string(font);
  return bold ? FontCache::kBoldFont : FontCache::kDefaultFont;
}

TTF_Font* FontMeasurer::Font(int pixelSize, bool bold) {
  return _fonts ? _fonts->Get(FontFile(_font, bold), pixelSize) : nullptr;
}

float FontMeasurer::Width(std::string_view text, int pixelSize, bool bold) {
  if (text.empty()) return 0;
  // The estimate is half the pixel size per byte, not per character: 4 bytes at size 10 give 20.
  if (!Font(pixelSize, bold)) return 0.5f * pixelSize * static_cast<float>(text.size());
  const int w = _fonts->Width(text, FontFile(_font, bold), pixelSize);
  return w < 0 ? 0 : static_cast<float>(w);
}

FontMetrics FontMeasurer::Metrics(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = _metrics.find(key); it != _metrics.end()) return it->second;
  FontMetrics m{0.8f * pixelSize, 0.2f * pixelSize, 1.2f * pixelSize};
  if (TTF_Font* font = Font(pixelSize, bold)) {
    m.ascent = static_cast<float>(TTF_FontAscent(font));
    // SDL_ttf reports the descent as a negative offset from the baseline; layout takes it as a
    // positive distance.
    m.descent = static_cast<float>(-TTF_FontDescent(font));
    m.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  }
  _metrics.emplace(key, m);
  return m;
}

float FontMeasurer::SpriteAspect(int index) {
  // An aspect of 0 stands for a missing sheet, an index out of range or, below, a sprite without
  // height.
  if (!_sheet || index < 0 || index >= _sheet->SpriteCount()) return 0;
  const Sprite& sprite = _sheet->SpriteAt(index);
  return sprite.Height() > 0
             ? static_cast<float>(sprite.Width()) / static_cast<float>(sprite.Height())
             : 0;
}

}  // namespace eng::detail
