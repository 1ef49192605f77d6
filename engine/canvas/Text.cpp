/*
 * Turns a label's string into positioned glyph and sprite quads, and measures it for layout
 * groups. Text goes through two cached stages: parsing into runs, which depends on the string and
 * the markup setting, and laying out those runs for a key of sizes and settings. Measuring and
 * drawing share both stages through LayoutFor, each with its own key. Setters that affect the
 * result call Changed to drop both stages. Layout works in pixels with y down from the top left
 * corner, so results are divided by the scale before they leave.
 */
#include "engine/canvas/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/detail/FontMeasurer.h"
#include "engine/canvas/detail/GraphicBuilder.h"
#include "engine/canvas/detail/RichText.h"
#include "engine/canvas/detail/SpriteRaster.h"
#include "engine/canvas/detail/TextLayout.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/detail/FontCache.h"

namespace eng {
namespace detail {

// What a layout depends on beyond the label's own strings. The text, font, markup switch and sheet
// name are absent, so a change to those is noticed only because Changed clears the cache. A new
// setting that affects layout needs a field here or a call to Changed.
struct TextLayoutKey {
  int px = 0;
  float sizeScale = 1;
  float width = 0, height = 0;
  bool wrap = true, truncate = false;
  Vec2 align;
  float lineSpacing = 1;
  bool bold = false;
  uint64_t spriteGeneration = 0;
  bool operator==(const TextLayoutKey&) const = default;
};

// Lives behind a pointer so that const measuring methods can fill it. The caret fields hold what
// the last Populate computed, in the label's own units, and stay zero until then.
struct TextCacheState {
  bool runsValid = false;
  std::vector<TextRun> runs;
  // The most recent layouts, newest last (what is shown, and what layout groups measured).
  std::vector<std::pair<TextLayoutKey, TextLayoutResult>> layouts;
  int64_t layoutCount = 0;
  Vec2 caret;
  float caretHeight = 0;
};

}  // namespace detail

namespace {

constexpr size_t kKeptLayouts = 4;

// Rounds to hundredths of a pixel so that float noise in a rectangle does not miss the cache:
// 120.001 and 120.003 both become 120.
float Snap(float v) { return std::round(v * 100) / 100; }

const SpriteSheet* SheetNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  SpriteLibrary* library = SpriteLibrary::Current();
  return library ? library->LoadSheet(name) : nullptr;
}

detail::FontCache* Fonts() {
  RenderSystem* render = RenderSystem::Current();
  return render ? &render->Fonts() : nullptr;
}

// Names the texture of one glyph run by what its pixels depend on. Alpha is left out because runs
// are rasterised opaque and faded by the quad's tint, so a fading label keeps its textures. Colour
// is packed into one number: 50, 50, 50 gives 3289650. The text comes last, so a bar inside it
// cannot be taken for a separator.
std::string RunKey(const std::string& file, int px, Color c, std::string_view text) {
  auto byte = [](float v) { return static_cast<int>(math::Clamp01(v) * 255 + 0.5f); };
  std::string key = "txt:";
  key += file;
  key += '|';
  key += std::to_string(px);
  key += '|';
  key += std::to_string((byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b));
  key += '|';
  key += text;
  return key;
}

}  // namespace

Text::Text() : _cache(std::make_unique<detail::TextCacheState>()) {
  SetColor({50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1});  // dark grey: readable on the default white
}
Text::Text(std::string text) : Text() { _text = std::move(text); }
// The copy gets an empty cache of its own and lays itself out afresh; _caretShown is not copied,
// so its caret starts hidden.
Text::Text(const Text& other)
    : Graphic(other),
      _text(other._text),
      _font(other._font),
      _fontSize(other._fontSize),
      _bold(other._bold),
      _alignment(other._alignment),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _lineSpacing(other._lineSpacing),
      _richText(other._richText),
      _spriteSheet(other._spriteSheet),
      _cache(std::make_unique<detail::TextCacheState>()) {}
// Defined here, where TextCacheState is complete, because unique_ptr needs the full type to delete
// it.
Text::~Text() = default;

// Needed after a change to anything the parsed runs or layouts rest on. The layout counter and the
// last caret position survive it.
void Text::Changed() {
  _cache->runsValid = false;
  _cache->layouts.clear();
  MarkChanged();
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  Changed();
}
void Text::SetFont(std::string font) {
  _font = std::move(font);
  Changed();
}
void Text::SetFontSize(int size) {
  _fontSize = std::clamp(size, 1, kMaxFontSize);
  Changed();
}
void Text::SetBold(bool bold) {
  _bold = bold;
  Changed();
}
void Text::SetAlignment(TextAnchor alignment) {
  _alignment = alignment;
  Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  _horizontal = mode;
  Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  _vertical = mode;
  Changed();
}
void Text::SetLineSpacing(float spacing) {
  // std::clamp would let NaN through, hence the separate test; infinities also fall back to 1
  // rather than to a limit.
  _lineSpacing = std::isfinite(spacing) ? std::clamp(spacing, 0.0f, 10.0f) : 1.0f;
  Changed();
}
void Text::SetRichText(bool value) {
  _richText = value;
  Changed();
}
void Text::SetCaretShown(bool shown) {
  if (shown == _caretShown) return;
  _caretShown = shown;
  // The caret is drawn beside the text and does not move it, so the graphic is marked but its
  // layouts are kept.
  MarkChanged();
}

void Text::SetSpriteSheet(std::string sheet) {
  _spriteSheet = std::move(sheet);
  Changed();
}

float Text::CanvasScale() const {
  float scale = 1;
  // The walk goes on to the root, so with nested canvases the outermost one decides. The result is
  // above zero, which lets callers divide by it.
  for (const GameObject* go = GetGameObject(); go; go = go->ParentObject())
    if (const Canvas* canvas = go->GetComponent<Canvas>()) scale = canvas->ScaleFactor();
  return scale > 0 ? scale : 1;
}

namespace {

// The layout for `key`, from the label's recent ones or made now.
const detail::TextLayoutResult& LayoutFor(detail::TextCacheState& cache, const Text& text,
                                          const detail::TextLayoutKey& key) {
  auto& layouts = cache.layouts;
  for (size_t i = 0; i < layouts.size(); ++i)
    if (layouts[i].first == key) {
      // A hit moves to the back, so the front is the least recently used: with A B C D, finding B
      // leaves A C D B. The returned reference holds until the next call or Changed, as either may
      // alter the vector.
      if (i + 1 != layouts.size())
        std::rotate(layouts.begin() + static_cast<std::ptrdiff_t>(i),
                    layouts.begin() + static_cast<std::ptrdiff_t>(i) + 1, layouts.end());
      return layouts.back().second;
    }
  // Runs do not depend on the key, so one parse serves layouts at several widths and scales.
  if (!cache.runsValid) {
    cache.runs =
        text.RichText() ? detail::ParseRichText(text.GetText()) : detail::PlainRuns(text.GetText());
    cache.runsValid = true;
  }
  detail::TextSettings settings;
  settings.pixelSize = key.px;
  settings.sizeScale = key.sizeScale;
  settings.bold = key.bold;
  settings.lineSpacing = key.lineSpacing;
  settings.alignX = key.align.x;
  settings.alignY = key.align.y;
  settings.wrap = key.wrap;
  settings.truncate = key.truncate;
  settings.width = key.width;
  settings.height = key.height;
  detail::FontMeasurer measurer(Fonts(), text.Font(), SheetNamed(text.SpriteSheet()));
  if (layouts.size() >= kKeptLayouts) layouts.erase(layouts.begin());
  layouts.emplace_back(key, detail::LayoutText(cache.runs, settings, measurer));
  ++cache.layoutCount;
  return layouts.back().second;
}

}  // namespace

float Text::PreferredWidth() const {
  const float scale = CanvasScale();
  detail::TextLayoutKey key;
  // Measured at the pixel size that will be drawn, then scaled back: font size 36 at scale 1.5 is
  // laid out at 54 pixels, and a width of 270 pixels is returned as 180 units.
  key.px = std::clamp(static_cast<int>(std::lround(_fontSize * scale)), 1, detail::kMaxPixelSize);
  key.sizeScale = scale;
  key.wrap = false;
  key.lineSpacing = _lineSpacing;
  key.bold = _bold;
  key.spriteGeneration = detail::SpriteGeneration();
  return LayoutFor(*_cache, *this, key).width / scale;
}

float Text::PreferredHeight(float width) const {
  const float scale = CanvasScale();
  if (width < 0) {
    const RectTransform* rect = GetRectTransform();
    width = rect ? rect->GetRect().width : 0;
  }
  // Height and truncation keep their defaults, so this is the height the whole text wants even
  // when drawing would cut it off.
  detail::TextLayoutKey key;
  key.px = std::clamp(static_cast<int>(std::lround(_fontSize * scale)), 1, detail::kMaxPixelSize);
  key.sizeScale = scale;
  key.width = Snap(width * scale);
  key.wrap = _horizontal == HorizontalWrapMode::Wrap;
  key.lineSpacing = _lineSpacing;
  key.bold = _bold;
  key.spriteGeneration = detail::SpriteGeneration();
  return LayoutFor(*_cache, *this, key).height / scale;
}

Vec2 Text::CaretPosition() const { return _cache->caret; }
float Text::CaretHeight() const { return _cache->caretHeight; }
int64_t Text::LayoutCount() const { return _cache->layoutCount; }

void Text::Populate(detail::GraphicBuilder& out) {
  const Vec2 scale = out.PixelScale();
  const Rect rect = out.LocalRect();
  // Both scales are divisors below, so a label scaled to nothing stops here and keeps its earlier
  // caret.
  if (scale.x <= 0 || scale.y <= 0) return;
  detail::TextLayoutKey key;
  key.px = std::clamp(static_cast<int>(std::lround(_fontSize * scale.y)), 1, detail::kMaxPixelSize);
  key.sizeScale = scale.y;
  key.width = Snap(rect.width * scale.x);
  key.height = Snap(rect.height * scale.y);
  key.wrap = _horizontal == HorizontalWrapMode::Wrap;
  key.truncate = _vertical == VerticalWrapMode::Truncate;
  key.align = AnchorFactors(_alignment);
  key.lineSpacing = _lineSpacing;
  key.bold = _bold;
  key.spriteGeneration = detail::SpriteGeneration();
  const detail::TextLayoutResult& layout = LayoutFor(*_cache, *this, key);

  const Vec2 topLeft{rect.x, rect.YMax()};
  // Converts layout pixels to local units and turns y upwards. With the top left at (-50, 20) and
  // scale 2, the pixel (10, 6) becomes (-45, 17).
  auto local = [&](float x, float y) {
    return Vec2{topLeft.x + x / scale.x, topLeft.y - y / scale.y};
  };
  _cache->caret = local(layout.caret.x, layout.caret.y);
  _cache->caretHeight = layout.caretHeight / scale.y;

  const Color base = GetColor();
  if (_caretShown) {
    // At least two pixels wide and growing with the text: 12 pixel text gives 2, 36 pixel text 3.
    // The caret position is its top, so the height is subtracted to reach the bottom edge.
    const float w = std::max(2.0f, std::round(key.px / 12.0f)) / scale.x;
    out.Fill({_cache->caret.x, _cache->caret.y - _cache->caretHeight, w, _cache->caretHeight},
             base);
  }
  const eng::SpriteSheet* sheet = nullptr;
  for (const detail::PlacedPiece& piece : layout.pieces) {
    if (piece.sprite >= 0) {
      if (!sheet) sheet = SheetNamed(_spriteSheet);
      // Markup can name an index the sheet does not have; such a sprite is left out and the rest
      // of the label still draws.
      if (!sheet || piece.sprite >= sheet->SpriteCount()) continue;
      const Sprite& sprite = sheet->SpriteAt(piece.sprite);
      const int w = static_cast<int>(std::lround(piece.width));
      const int h = static_cast<int>(std::lround(piece.height));
      if (w <= 0 || h <= 0) continue;
      auto* texture = out.Texture(detail::RasterKey(sprite, key.spriteGeneration, w, h),
                                  [&](std::vector<uint8_t>& rgba, int& width, int& height) {
                                    width = w;
                                    height = h;
                                    rgba = detail::RasteriseSprite(sprite, w, h);
                                    return true;
                                  });
      // Sprites keep their own colours, so the label's colour contributes nothing but its alpha.
      out.QuadAt(local(piece.x, piece.y), texture, {1, 1, 1, base.a});
      continue;
    }
    const Color color = piece.hasColor ? piece.color : base;
    const std::string file = detail::FontFile(_font, piece.bold);
    auto* texture =
        out.Texture(RunKey(file, piece.pixelSize, color, piece.text),
                    [&](std::vector<uint8_t>& rgba, int& width, int& height) {
                      detail::FontCache* fonts = Fonts();
                      return fonts && fonts->Rasterise(piece.text, file, piece.pixelSize,
                                                       {color.r, color.g, color.b, 1},
                                                       TextAlignment::Left, rgba, width, height);
                    });
    // Text in the label's colour already carries the label's alpha, while markup colour must be
    // multiplied by it. At label alpha 0.5, plain text draws at 0.5 and markup of alpha 0.5 at
    // 0.25.
    out.QuadAt(local(piece.x, piece.y), texture,
               {1, 1, 1, color.a * (piece.hasColor ? base.a : 1)});
  }
}

LayoutSizes Text::GetLayoutSizes(int axis, float width) const {
  // Width is measured unwrapped and ignores the argument; height follows from the width given,
  // where a negative one means the label's present width.
  if (axis == 0) return {0, PreferredWidth(), 0};
  return {0, PreferredHeight(width), 0};
}

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>();
  t.Property("text", &Text::GetText, &Text::SetText);
  t.Property("font", &Text::Font, &Text::SetFont);
  t.Property("fontSize", &Text::FontSize, &Text::SetFontSize);
  t.Property("bold", &Text::Bold, &Text::SetBold);
  t.Property("alignment", &Text::Alignment, &Text::SetAlignment);
  t.Property("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow);
  t.Property("verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow);
  t.Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing);
  t.Property("richText", &Text::RichText, &Text::SetRichText);
  t.Property("spriteSheet", &Text::SpriteSheet, &Text::SetSpriteSheet);
}

}  // namespace eng
