#pragma once
// Text layout's view of real fonts (SDL_ttf through the render system's font cache) and of the
// sprite sheet a label takes its glyph sprites from.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/canvas/detail/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {
class SpriteSheet;
}

namespace eng::detail {

class FontCache;

// The font file a label uses: its own, or the default's regular or bold face.
std::string FontFile(std::string_view font, bool bold);

class FontMeasurer final : public TextMeasurer {
 public:
  // Both are borrowed for the measurer's life; either may be null (then sizes are estimated and
  // sprite glyphs are missing).
  FontMeasurer(FontCache* fonts, std::string_view font, const SpriteSheet* sheet)
      : _fonts(fonts), _font(font), _sheet(sheet) {}

  float Width(std::string_view text, int pixelSize, bool bold) override;
  FontMetrics Metrics(int pixelSize, bool bold) override;
  float SpriteAspect(int index) override;

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  FontCache* _fonts;
  std::string _font;
  const SpriteSheet* _sheet;
  std::map<std::pair<int, bool>, FontMetrics> _metrics;
};

}  // namespace eng::detail
