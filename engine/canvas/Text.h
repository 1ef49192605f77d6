#pragma once
// A label: UTF-8 text in the object's rectangle, with rich-text markup (detail/RichText.h: colour,
// size, bold, line breaks and sprite glyphs from the sheet bound to the label), alignment, word
// wrapping or overflow, vertical truncation or overflow, and line spacing. With rich text off the
// text shows exactly as typed: the way to show what a player entered.
//
// Text is laid out and rasterised at the pixel size it is shown at, so glyph runs draw 1:1. The
// layout is kept until the text, a setting, the size shown or the rectangle changes; glyph runs
// are textures shared by every label of the canvas.

#include <memory>
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutGroup.h"

namespace eng {

namespace detail {
struct TextCacheState;
}

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutSource {
 public:
  static constexpr int kMaxFontSize = 1000;

  Text();
  explicit Text(std::string text);
  Text(const Text& other);
  ~Text() override;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  // A font file in the font folder (or a path); empty for the default face.
  const std::string& Font() const { return _font; }
  void SetFont(std::string font);
  // Canvas units; clamped to 1 .. kMaxFontSize.
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size);
  bool Bold() const { return _bold; }
  void SetBold(bool bold);
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment);
  HorizontalWrapMode HorizontalOverflow() const { return _horizontal; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return _vertical; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  bool RichText() const { return _richText; }
  void SetRichText(bool value);
  // The sprite sheet whose sprites, in order, are the glyphs of <sprite index=N>.
  const std::string& SpriteSheet() const { return _spriteSheet; }
  void SetSpriteSheet(std::string sheet);

  // The size the text takes at the canvas scale, in canvas units: unwrapped width, and the
  // height when wrapped at `width` (its rectangle's width when negative).
  float PreferredWidth() const;
  float PreferredHeight(float width = -1) const;
  // Where typing would continue, in its own space: the top of the caret and its height.
  Vec2 CaretPosition() const;
  float CaretHeight() const;
  // How many times it was laid out (tests, benchmarks).
  int64_t LayoutCount() const;
  // An input field shows where typing goes with a caret drawn after the text.
  bool CaretShown() const { return _caretShown; }
  void SetCaretShown(bool shown);

  void Populate(detail::GraphicBuilder& out) override;
  LayoutSizes GetLayoutSizes(int axis, float width) const override;

  static void Reflect(TypeBuilder<Text>& t);

 private:
  void Changed();
  float CanvasScale() const;

  std::string _text;
  std::string _font;
  int _fontSize = 36;
  bool _bold = false;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode _vertical = VerticalWrapMode::Truncate;
  float _lineSpacing = 1;
  bool _richText = true;
  std::string _spriteSheet;
  bool _caretShown = false;
  std::unique_ptr<detail::TextCacheState> _cache;
};

}  // namespace eng
