#pragma once
// A line (or lines, split at '\n') of UTF-8 text in the world, anchored at its object's
// position: the alignment picks which edge of the text block sits there, and the block is
// centred vertically. Glyphs are rasterised at fontSize pixels and drawn at pixelsPerUnit, so
// with the default camera a 100 px/unit text is drawn at its rasterised size.
//
// In a single line, "<sprite index=N>" draws the label's Nth inline sprite (`sprites`, sprite
// ids), as tall as the font, in the flow of the text: "<sprite index=0>3" is an icon, then 3.
// A tag that names no sprite of the list stays text, as written.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAlignment.h"

namespace eng {

class TextRenderer : public Renderer {
 public:
  TextRenderer() = default;
  explicit TextRenderer(std::string text) : _text(std::move(text)) {}
  TextRenderer(const TextRenderer& other) = default;

  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  int FontSize() const { return _fontSize; }
  void SetFontSize(int pixels) { _fontSize = pixels > 0 ? pixels : 1; }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) { _bold = bold; }
  const std::vector<std::string>& Sprites() const { return _sprites; }
  void SetSprites(std::vector<std::string> sprites) { _sprites = std::move(sprites); }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu > 0 ? ppu : 1; }

  void Draw(RenderContext& context) override;

 private:
  std::string _text;
  int _fontSize = 32;
  Color _color = Color::White();
  TextAlignment _alignment = TextAlignment::Center;
  bool _bold = false;
  float _pixelsPerUnit = 100;
  std::vector<std::string> _sprites;
};

}  // namespace eng
