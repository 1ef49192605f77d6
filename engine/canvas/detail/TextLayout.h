#pragma once
// Lines of styled runs laid out in pixels: word wrapping, alignment, line spacing and vertical
// truncation. Fonts are reached through a measurer, so the layout itself is a pure function.

#include <string>
#include <vector>

#include "engine/canvas/detail/RichText.h"
#include "engine/core/Math.h"

namespace eng::detail {

struct FontMetrics {
  float ascent = 0;    // above the baseline
  float descent = 0;   // below it, positive
  float lineSkip = 0;  // from one baseline to the next
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float Width(std::string_view text, int pixelSize, bool bold) = 0;
  virtual FontMetrics Metrics(int pixelSize, bool bold) = 0;
  // Width over height of sprite glyph `index`; 0 or less when there is none.
  virtual float SpriteAspect(int index) = 0;
};

struct TextSettings {
  int pixelSize = 16;   // of runs without a size of their own
  float sizeScale = 1;  // pixels per canvas unit of a run's own size
  bool bold = false;
  float lineSpacing = 1;  // times each line's height
  float alignX = 0;       // 0 left, 0.5 centre, 1 right
  float alignY = 0;       // 0 top, 0.5 middle, 1 bottom
  bool wrap = true;
  bool truncate = false;  // drop the lines below the box (the first one always stays)
  float width = 0;        // the box, in pixels
  float height = 0;
};

struct PlacedPiece {
  std::string text;  // empty for a sprite glyph
  int sprite = -1;
  int pixelSize = 0;
  bool bold = false;
  bool hasColor = false;
  Color color;
  float x = 0, y = 0;  // top-left corner from the box's top-left corner, y down
  float width = 0, height = 0;
  bool operator==(const PlacedPiece&) const = default;
};

struct TextLayoutResult {
  std::vector<PlacedPiece> pieces;
  float width = 0;   // the widest line
  float height = 0;  // all lines, truncated ones left out
  int lines = 0;
  Vec2 caret;  // where text typed next would start (top of the last line)
  float caretHeight = 0;
};

// Largest font pixel size a run may have: bigger asks are clamped.
inline constexpr int kMaxPixelSize = 512;

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings,
                            TextMeasurer& measurer);

}  // namespace eng::detail
