#pragma once
// The rich-text markup of labels, parsed into runs of one style each. A pure function of the
// text: no fonts, no engine.
//
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color=#RGBA> <color=red> ... </color>
//   <size=N> ... </size>        N in canvas units, 1 to 1000
//   <b> ... </b>
//   <br> and a newline          a line break
//   <sprite index=N> <sprite=N> glyph N of the label's sprite sheet
// Tag names are matched without regard to case; values may be quoted. Tags nest per kind, so
// "<b><color=red>x</b>y</color>" is bold red x, then red y. Anything else in angle brackets (an
// unknown tag, a malformed value, a closing tag with nothing open) stays in the text as typed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::detail {

struct TextRun {
  std::string text;       // UTF-8 as given, without line breaks
  bool hasColor = false;  // false: the label's colour
  Color color;
  float size = 0;  // 0: the label's size
  bool bold = false;
  int sprite = -1;         // a sprite glyph (text is empty)
  bool lineBreak = false;  // a line break (text is empty)
  bool operator==(const TextRun&) const = default;
};

inline constexpr float kMaxTagSize = 1000;

std::vector<TextRun> ParseRichText(std::string_view text);
// The text as typed: only newlines break it.
std::vector<TextRun> PlainRuns(std::string_view text);
// A colour by name ("red", "grey", ...), as <color=...> takes it; false when unknown.
bool NamedColor(std::string_view name, Color& out);

}  // namespace eng::detail
