// The labels' rich-text markup: one input is a label's text. It is parsed as rich text and as
// typed (player-entered text shows its tags), and both are laid out in boxes that wrap, truncate
// and overflow; no text may give a piece bigger than the size limit or with a line break in it.
// Fonts stand aside (a measurer with fixed widths), so the markup and the layout are fuzzed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/detail/RichText.h"
#include "engine/canvas/detail/TextLayout.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Every code point of a piece half the pixel size wide; glyphs 0 to 2 of growing widths.
class FixedMeasurer : public eng::detail::TextMeasurer {
 public:
  float Width(std::string_view text, int px, bool bold) override {
    float points = 0;
    for (char c : text) points += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return points * px * (bold ? 0.55f : 0.5f);
  }
  eng::detail::FontMetrics Metrics(int px, bool) override {
    return {0.8f * px, 0.2f * px, 1.2f * px};
  }
  float SpriteAspect(int index) override { return index <= 2 ? 1.0f + index : 0; }
};

void LayOut(const std::vector<eng::detail::TextRun>& runs) {
  struct Box {
    bool wrap, truncate;
    float width;
  };
  FixedMeasurer measurer;
  for (const Box& box : {Box{true, true, 300}, Box{true, false, 7}, Box{false, false, 300}}) {
    eng::detail::TextSettings settings;
    settings.pixelSize = 20;
    settings.sizeScale = 0.5f;
    settings.wrap = box.wrap;
    settings.truncate = box.truncate;
    settings.width = box.width;
    settings.height = 100;
    settings.alignX = 0.5f;
    const auto layout = eng::detail::LayoutText(runs, settings, measurer);
    FUZZ_CHECK(layout.lines >= 1);
    for (const auto& piece : layout.pieces) {
      FUZZ_CHECK(piece.pixelSize >= 1 && piece.pixelSize <= eng::detail::kMaxPixelSize);
      FUZZ_CHECK(piece.text.find('\n') == std::string::npos);
      FUZZ_CHECK(piece.sprite >= 0 || !piece.text.empty());
    }
  }
}

}  // namespace

ROPEFALL_FUZZ_TARGET(rich_text) {
  const auto rich = eng::detail::ParseRichText(input);
  for (const auto& run : rich) {
    FUZZ_CHECK(run.size == 0 || (run.size >= 1 && run.size <= eng::detail::kMaxTagSize));
    FUZZ_CHECK(!run.lineBreak || run.text.empty());
  }
  LayOut(rich);
  LayOut(eng::detail::PlainRuns(input));
}
