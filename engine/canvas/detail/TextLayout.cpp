/*
 * Turns styled text runs into positioned pieces in three passes. Runs are first cut into measured
 * atoms; the atoms are then placed from left to right, with _x as the pen position on the last
 * line; finally the lines are merged, measured again and aligned in the box. Neighbouring word and
 * sprite atoms with no blank between them are placed as one unit, so a change of style inside a
 * word is not by itself a place to wrap. Placement relies on _lines never being empty, which Run
 * ensures before it reads the first atom.
 */
#include "engine/canvas/detail/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {

struct Style {
  int px = 16;
  bool bold = false;
  bool hasColor = false;
  Color color;
  bool operator==(const Style&) const = default;
};

enum class AtomKind { Word, Space, Sprite, Break };

struct Atom {
  AtomKind kind;
  std::string text;
  int sprite = -1;
  Style style;
  float width = 0;
};

struct Line {
  std::vector<PlacedPiece> pieces;  // x from the line's start
  float width = 0;                  // up to the end of its last piece that is not a blank
  bool wrapped = false;             // began because the one before was full
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Steps over UTF-8 continuation bytes (10xxxxxx) so that a split never lands inside a character:
// for the bytes C3 A9, index 0 gives 2.
size_t NextCodePoint(std::string_view s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Good for a single Run, since _lines and _x are not reset afterwards. It keeps references to the
// settings and the measurer, so both must outlive it.
class Layouter {
 public:
  Layouter(const TextSettings& settings, TextMeasurer& measurer) : _s(settings), _m(measurer) {}

  TextLayoutResult Run(const std::vector<TextRun>& runs) {
    std::vector<Atom> atoms = Atomise(runs);
    // Even with no runs there is one line, which Finish needs when it reads the last shown box.
    _lines.emplace_back();
    size_t i = 0;
    while (i < atoms.size()) {
      if (atoms[i].kind == AtomKind::Break) {
        NewLine(false);
        ++i;
        continue;
      }
      if (atoms[i].kind == AtomKind::Space) {
        // Blanks that a wrap pushed to the start of a line vanish.
        if (!(_lines.back().wrapped && _lines.back().pieces.empty())) Add(atoms[i]);
        ++i;
        continue;
      }
      // Gathers the unit up to the next blank or break: a bold "foo" followed directly by a plain
      // "bar" is offered to PlaceWord as one width.
      size_t end = i;
      float width = 0;
      while (end < atoms.size() &&
             (atoms[end].kind == AtomKind::Word || atoms[end].kind == AtomKind::Sprite))
        width += atoms[end++].width;
      PlaceWord(atoms, i, end, width);
      i = end;
    }
    return Finish();
  }

 private:
  Style StyleOf(const TextRun& run) const {
    Style st;
    // A run's own size is scaled and rounded (14 at a scale of 1.5 gives 21), while the default
    // size is already in pixels.
    st.px = run.size > 0 ? static_cast<int>(std::lround(run.size * _s.sizeScale)) : _s.pixelSize;
    st.px = std::clamp(st.px, 1, kMaxPixelSize);
    st.bold = run.bold || _s.bold;
    st.hasColor = run.hasColor;
    st.color = run.color;
    return st;
  }

  float SpriteWidth(int index, const Style& style) {
    const float aspect = _m.SpriteAspect(index);
    // Written as a negation so that NaN is turned away along with zero and negative aspects. The
    // width of 0 makes Atomise drop the sprite.
    if (!(aspect > 0)) return 0;
    const FontMetrics fm = _m.Metrics(style.px, style.bold);
    // The sprite is as tall as the text around it: ascent 12, descent 4 and aspect 1.5 give a
    // width of 24.
    return std::round((fm.ascent + fm.descent) * aspect);
  }

  std::vector<Atom> Atomise(const std::vector<TextRun>& runs) {
    std::vector<Atom> atoms;
    for (const TextRun& run : runs) {
      const Style style = StyleOf(run);
      if (run.lineBreak) {
        atoms.push_back({AtomKind::Break, {}, -1, style, 0});
        continue;
      }
      if (run.sprite >= 0) {
        const float w = SpriteWidth(run.sprite, style);
        if (w > 0) atoms.push_back({AtomKind::Sprite, {}, run.sprite, style, w});
        continue;
      }
      const std::string_view text = run.text;
      size_t i = 0;
      while (i < text.size()) {
        const bool blank = IsBlank(text[i]);
        size_t end = i;
        while (end < text.size() && IsBlank(text[end]) == blank) ++end;
        std::string piece(text.substr(i, end - i));
        // Tabs become spaces before measuring, so the later tests for blanks only have to look for
        // ' '.
        if (blank) std::replace(piece.begin(), piece.end(), '\t', ' ');
        const float w = _m.Width(piece, style.px, style.bold);
        atoms.push_back({blank ? AtomKind::Space : AtomKind::Word, std::move(piece), -1, style, w});
        i = end;
      }
    }
    return atoms;
  }

  void Add(const Atom& atom) {
    Line& line = _lines.back();
    PlacedPiece p;
    p.text = atom.text;
    p.sprite = atom.sprite;
    p.pixelSize = atom.style.px;
    p.bold = atom.style.bold;
    p.hasColor = atom.style.hasColor;
    p.color = atom.style.color;
    p.x = _x;
    p.width = atom.width;
    line.pieces.push_back(std::move(p));
    _x += atom.width;
    // Blanks move the pen but not the line's width, so a line holding only blanks keeps a width of
    // 0.
    if (atom.kind != AtomKind::Space) line.width = _x;
  }

  void NewLine(bool wrapped) {
    _lines.emplace_back();
    _lines.back().wrapped = wrapped;
    _x = 0;
  }

  bool LineHasContent() const {
    for (const PlacedPiece& p : _lines.back().pieces)
      if (p.sprite >= 0 || p.text.find_first_not_of(' ') != std::string::npos) return true;
    return false;
  }

  void PlaceWord(const std::vector<Atom>& atoms, size_t from, size_t to, float width) {
    // The small allowance keeps float rounding in the summed widths from wrapping a word that fits
    // exactly.
    const float room = _s.width + 0.01f;
    // Wraps only if something visible is already on the line. With a width of 100, the pen at 60
    // and a word of 50, 110 exceeds 100.01 and the word moves down; after mere indentation it
    // stays and may be split below.
    if (_s.wrap && _lines.back().width > 0 && LineHasContent() && _x + width > room) {
      // Blanks left at the end of the full line do not count.
      std::vector<PlacedPiece>& pieces = _lines.back().pieces;
      while (!pieces.empty() && pieces.back().sprite < 0 &&
             pieces.back().text.find_first_not_of(' ') == std::string::npos)
        pieces.pop_back();
      NewLine(true);
    }
    if (!_s.wrap || width <= room - _x) {
      for (size_t i = from; i < to; ++i) Add(atoms[i]);
      return;
    }
    // Longer than a whole line: broken between characters.
    for (size_t i = from; i < to; ++i) {
      const Atom& atom = atoms[i];
      if (atom.kind == AtomKind::Sprite) {
        if (_x > 0 && _x + atom.width > room) NewLine(true);
        Add(atom);
        continue;
      }
      size_t start = 0;
      while (start < atom.text.size()) {
        size_t end = start;
        float w = 0;
        while (end < atom.text.size()) {
          const size_t next = NextCodePoint(atom.text, end);
          const float cw = _m.Width(std::string_view(atom.text).substr(end, next - end),
                                    atom.style.px, atom.style.bold);
          // The two tests differ in what happens next: here the characters gathered so far are
          // placed, while the one below leaves the part empty and asks for a new line first.
          if (end > start && _x + w + cw > room) break;
          if (end == start && _x > 0 && _x + cw > room) break;
          w += cw;
          end = next;
        }
        // Happens only with the pen past 0. On the fresh line the first character is accepted even
        // if it is wider than the box, so the loop always moves on.
        if (end == start) {
          NewLine(true);
          continue;
        }
        Atom part = atom;
        part.text = atom.text.substr(start, end - start);
        part.width = w;
        Add(part);
        start = end;
        // No new line after the last part, so what follows continues beside it. With room for 25
        // and characters 10 wide, "abcde" becomes "ab", "cd" and "e", and the next atom starts at
        // 10.
        if (start < atom.text.size()) NewLine(true);
      }
    }
  }

  // Neighbouring pieces of one style become one, measured whole.
  void Merge(Line& line) {
    std::vector<PlacedPiece> merged;
    for (PlacedPiece& p : line.pieces) {
      if (!merged.empty()) {
        PlacedPiece& last = merged.back();
        // Colours are compared only when the pieces set one, because the stored value has no
        // effect otherwise. Sprites are never joined.
        if (last.sprite < 0 && p.sprite < 0 && last.pixelSize == p.pixelSize &&
            last.bold == p.bold && last.hasColor == p.hasColor &&
            (!p.hasColor || last.color == p.color)) {
          last.text += p.text;
          continue;
        }
      }
      merged.push_back(std::move(p));
    }
    // Blanks at the end of a line take no room.
    while (!merged.empty() && merged.back().sprite < 0) {
      std::string& text = merged.back().text;
      const size_t keep = text.find_last_not_of(' ');
      if (keep == std::string::npos) {
        merged.pop_back();
        continue;
      }
      text.resize(keep + 1);
      break;
    }
    float x = 0;
    for (PlacedPiece& p : merged) {
      // The widths summed during placement are replaced here, as joined or trimmed text can
      // measure differently from its parts. Every x after it must be recomputed too.
      if (p.sprite < 0) p.width = _m.Width(p.text, p.pixelSize, p.bold);
      p.x = x;
      x += p.width;
    }
    line.pieces = std::move(merged);
    line.width = x;
  }

  TextLayoutResult Finish() {
    TextLayoutResult out;
    const FontMetrics base = _m.Metrics(_s.pixelSize, _s.bold);
    struct Box {
      float top, ascent, descent, skip;
    };
    std::vector<Box> boxes;
    float top = 0;
    for (Line& line : _lines) {
      Merge(line);
      Box box{top, 0, 0, 0};
      for (const PlacedPiece& p : line.pieces) {
        const FontMetrics fm = _m.Metrics(p.pixelSize, p.bold);
        box.ascent = std::max(box.ascent, fm.ascent);
        box.descent = std::max(box.descent, fm.descent);
        box.skip = std::max(box.skip, fm.lineSkip);
      }
      // An empty line has no piece to take its height from, so the default font gives it one.
      if (line.pieces.empty()) box = {top, base.ascent, base.descent, base.lineSkip};
      boxes.push_back(box);
      // Spacing moves the next line but is not added after the last: two lines with a skip of 20
      // and spacing 1.5 have tops 0 and 30 and a total height of 50.
      top += box.skip * _s.lineSpacing;
    }
    size_t shown = boxes.size();
    if (_s.truncate)
      for (size_t i = 1; i < boxes.size(); ++i)
        if (boxes[i].top + boxes[i].skip > _s.height + 0.5f) {
          shown = i;
          break;
        }
    const float height = boxes[shown - 1].top + boxes[shown - 1].skip;
    const float offY = (_s.height - height) * _s.alignY;
    for (size_t i = 0; i < shown; ++i) {
      const Line& line = _lines[i];
      const Box& box = boxes[i];
      // The offset goes negative for a line wider than the box, so centred text then sticks out
      // equally on both sides.
      const float offX = (_s.width - line.width) * _s.alignX;
      for (const PlacedPiece& p : line.pieces) {
        const FontMetrics fm = _m.Metrics(p.pixelSize, p.bold);
        PlacedPiece placed = p;
        placed.x = std::round(offX + p.x);
        // Puts all pieces of a line on one baseline: with a line ascent of 24, a piece with ascent
        // 12 starts 12 lower.
        placed.y = std::round(offY + box.top + box.ascent - fm.ascent);
        placed.height = fm.ascent + fm.descent;
        out.pieces.push_back(std::move(placed));
      }
      out.width = std::max(out.width, line.width);
      // Overwritten for each shown line, so the last one decides. Blanks trimmed by Merge do not
      // move the caret.
      out.caret = {offX + line.width, offY + box.top};
      out.caretHeight = box.ascent + box.descent;
    }
    out.height = height;
    out.lines = static_cast<int>(shown);
    return out;
  }

  const TextSettings& _s;
  TextMeasurer& _m;
  std::vector<Line> _lines;
  float _x = 0;
};

}  // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings,
                            TextMeasurer& measurer) {
  return Layouter(settings, measurer).Run(runs);
}

}  // namespace eng::detail
