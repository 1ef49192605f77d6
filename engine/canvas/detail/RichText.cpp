/*
 * Cuts text into a flat list of runs, each carrying its complete style, so a reader of the list
 * needs no tag state. The parser scans left to right: a tag it accepts changes the open styles or
 * adds a break or sprite run, and anything else becomes text in the current style. A tag that is
 * malformed, unknown or closes nothing stays visible as typed. PlainRuns yields the same kind of
 * list without looking at tags, splitting at newlines alone.
 */
#include "engine/canvas/detail/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace eng::detail {
namespace {

// `rgba` packs red in the highest byte and alpha in the lowest: orange, 0xffa500ff, is red 255,
// green 165, blue 0, alpha 255.
struct Named {
  const char* name;
  uint32_t rgba;
};
constexpr Named kColors[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},   {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},     {"grey", 0x808080ff},
    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},
    {"olive", 0x808000ff},   {"orange", 0xffa500ff},    {"purple", 0x800080ff},
    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},
    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because std::tolower is undefined for negative values, which a plain
           // char holding a UTF-8 byte can have.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Strips blanks outside the quotes, then one matching pair. Blanks inside the quotes stay, so a
// quoted number with a leading blank fails to parse later.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes a colour name, or '#' followed by 3, 4, 6 or 8 hex digits. The length check also keeps the
// loop within `digits`.
std::optional<Color> ParseColor(std::string_view value) {
  value = Unquote(value);
  if (value.empty()) return std::nullopt;
  if (value.front() != '#') {
    Color named;
    if (NamedColor(value, named)) return named;
    return std::nullopt;
  }
  value.remove_prefix(1);
  const size_t n = value.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int digits[8];
  for (size_t i = 0; i < n; ++i)
    if ((digits[i] = HexDigit(value[i])) < 0) return std::nullopt;
  // Alpha stays 1 when the value has only three channels.
  float channels[4] = {1, 1, 1, 1};
  const bool shortForm = n <= 4;
  const size_t count = shortForm ? n : n / 2;
  for (size_t i = 0; i < count; ++i) {
    // Multiplying by 17 doubles a single digit, as f becomes ff: "#f80" gives 255, 136, 0.
    const int v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    channels[i] = static_cast<float>(v) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseNumber(std::string_view value, float lo, float hi) {
  value = Unquote(value);
  float out = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
  // The whole value must be consumed, so "12px" is refused rather than read as 12.
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  // Written as a negated range test so that NaN, which from_chars can produce, is refused too.
  if (!(out >= lo && out <= hi)) return std::nullopt;
  return out;
}

std::optional<int> ParseIndex(std::string_view value) {
  value = Unquote(value);
  int out = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
  // A number too large for int comes back as an error from from_chars, so it is refused like other
  // bad input.
  if (error != std::errc() || end != value.data() + value.size() || out < 0 || out > 9999)
    return std::nullopt;
  return out;
}

// A tag's name and the rest after '=' or a blank ("color=red" -> "color", "red").
void SplitTag(std::string_view tag, std::string_view& name, std::string_view& rest,
              bool& hasEquals) {
  // Cuts at whichever separator comes first. "sprite index=3" splits at the blank, leaving
  // "index=3" as the rest to be split again.
  const size_t cut = tag.find_first_of("= ");
  name = tag.substr(0, cut);
  hasEquals = cut != std::string_view::npos && tag[cut] == '=';
  rest = cut == std::string_view::npos ? std::string_view{} : tag.substr(cut + 1);
}

// Holds the state of one parse. Run moves the finished list out at the end, so a Parser serves for
// a single text.
class Parser {
 public:
  std::vector<TextRun> Run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '\n') {
        Break();
        ++i;
        continue;
      }
      if (c == '<') {
        const size_t close = text.find('>', i + 1);
        // A '<' that meets another '<' before any '>' cannot open a tag. In "a < b <b>c</b>" the
        // first one is therefore text, and the later tag still works.
        const size_t reopen = text.find('<', i + 1);
        if (close != std::string_view::npos &&
            (reopen == std::string_view::npos || close < reopen) &&
            Apply(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Plain bytes up to the next thing that may be markup or a break.
      size_t end = text.find_first_of("<\n", i + 1);
      if (end == std::string_view::npos) end = text.size();
      Append(text.substr(i, end - i));
      i = end;
    }
    return std::move(_runs);
  }

 private:
  // The innermost open tag of each kind wins. A size of 0 means that no size tag is open.
  TextRun Style() const {
    TextRun run;
    if (!_colors.empty()) {
      run.hasColor = true;
      run.color = _colors.back();
    }
    run.size = _sizes.empty() ? 0 : _sizes.back();
    run.bold = _bold > 0;
    return run;
  }

  void Append(std::string_view bytes) {
    TextRun style = Style();
    if (!_runs.empty()) {
      TextRun& last = _runs.back();
      // Text joins the previous run when the styles match, so a stray '<' or an empty pair such as
      // "<b></b>" does not split a run. Sprites and breaks are never extended. Colours are
      // compared only when one is set.
      if (last.sprite < 0 && !last.lineBreak && last.hasColor == style.hasColor &&
          (!style.hasColor || last.color == style.color) && last.size == style.size &&
          last.bold == style.bold) {
        last.text.append(bytes);
        return;
      }
    }
    style.text = std::string(bytes);
    _runs.push_back(std::move(style));
  }

  void Break() {
    TextRun run = Style();
    run.lineBreak = true;
    _runs.push_back(std::move(run));
  }

  // Applies one tag; false when it is not markup (it is then shown as text).
  bool Apply(std::string_view tag) {
    if (tag.empty()) return false;
    const bool closing = tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    std::string_view name, rest;
    bool equals = false;
    SplitTag(tag, name, rest, equals);
    // Each kind of tag has its own stack or counter, so closing tags need not nest: after
    // "<b><color=red></b>" the text is still red but no longer bold. A closing tag with nothing to
    // close returns false and is shown.
    if (closing) {
      if (!rest.empty() || equals) return false;
      if (EqualsNoCase(name, "color")) return Pop(_colors);
      if (EqualsNoCase(name, "size")) return Pop(_sizes);
      if (EqualsNoCase(name, "b")) {
        if (_bold == 0) return false;
        --_bold;
        return true;
      }
      return false;
    }
    if (EqualsNoCase(name, "b") && rest.empty() && !equals) {
      ++_bold;
      return true;
    }
    if (EqualsNoCase(name, "br") && Trim(rest).empty() && !equals) {
      Break();
      return true;
    }
    if (EqualsNoCase(name, "color") && equals) {
      const auto color = ParseColor(rest);
      // Refused before anything is pushed, so a bad value leaves the open styles as they were.
      if (!color) return false;
      _colors.push_back(*color);
      return true;
    }
    if (EqualsNoCase(name, "size") && equals) {
      const auto size = ParseNumber(rest, 1, kMaxTagSize);
      if (!size) return false;
      _sizes.push_back(*size);
      return true;
    }
    if (EqualsNoCase(name, "sprite")) {
      std::string_view value = rest;
      // Two spellings are accepted, "sprite=3" and "sprite index=3". Both end in ParseIndex.
      if (!equals) {
        // <sprite index=N>
        std::string_view attr, after;
        bool attrEquals = false;
        SplitTag(Trim(rest), attr, after, attrEquals);
        if (!EqualsNoCase(attr, "index") || !attrEquals) return false;
        value = after;
      }
      const auto index = ParseIndex(value);
      if (!index) return false;
      // The sprite run takes on the colour, size and boldness open at this point, and its text
      // stays empty.
      TextRun run = Style();
      run.sprite = *index;
      _runs.push_back(std::move(run));
      return true;
    }
    return false;
  }

  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  std::vector<TextRun> _runs;
  std::vector<Color> _colors;
  std::vector<float> _sizes;
  int _bold = 0;
};

}  // namespace

// `out` is written only on a match.
bool NamedColor(std::string_view name, Color& out) {
  for (const Named& n : kColors)
    if (EqualsNoCase(name, n.name)) {
      out = Color::FromRgba(n.rgba);
      return true;
    }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view text) { return Parser().Run(text); }

std::vector<TextRun> PlainRuns(std::string_view text) {
  std::vector<TextRun> runs;
  size_t start = 0;
  while (start <= text.size()) {
    // The min turns npos, for a last line without a newline, into the end of the text.
    const size_t end = std::min(text.find('\n', start), text.size());
    // An empty line adds no text run, only its break: "a\n\nb" gives a, break, break, b. Empty
    // text gives an empty list.
    if (end > start) {
      TextRun run;
      run.text = std::string(text.substr(start, end - start));
      runs.push_back(std::move(run));
    }
    if (end == text.size()) break;
    TextRun br;
    br.lineBreak = true;
    runs.push_back(std::move(br));
    start = end + 1;
  }
  return runs;
}

}  // namespace eng::detail
