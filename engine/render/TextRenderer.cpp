#include "engine/render/TextRenderer.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextCache.h"
#include "engine/render/detail/FontCache.h"

namespace eng {

namespace {

// A run of text, or one inline sprite.
struct Piece {
  std::string_view text;
  const Sprite* sprite = nullptr;
};

// Splits a line at the "<sprite index=N>" tags whose N names a sprite of the list; none when
// the text has no such tag (or more than one line).
std::vector<Piece> Pieces(std::string_view text, const std::vector<std::string>& ids,
                          SpriteLibrary& library) {
  std::vector<Piece> pieces;
  if (ids.empty() || text.find('\n') != std::string_view::npos) return pieces;
  constexpr std::string_view kOpen = "<sprite index=";
  size_t from = 0, at = 0;
  bool any = false;
  while ((at = text.find(kOpen, at)) != std::string_view::npos) {
    const size_t digits = at + kOpen.size();
    size_t end = digits;
    while (end < text.size() && end - digits < 3 && text[end] >= '0' && text[end] <= '9') ++end;
    const Sprite* sprite = nullptr;
    if (end > digits && end < text.size() && text[end] == '>') {
      const size_t index =
          static_cast<size_t>(std::atoi(std::string(text.substr(digits, end - digits)).c_str()));
      if (index < ids.size()) sprite = library.Find(ids[index]);
    }
    if (!sprite) {
      ++at;  // not a tag of ours: it stays text
      continue;
    }
    if (at > from) pieces.push_back({text.substr(from, at - from), nullptr});
    pieces.push_back({{}, sprite});
    any = true;
    from = at = end + 1;
  }
  if (!any) return {};
  if (from < text.size()) pieces.push_back({text.substr(from), nullptr});
  return pieces;
}

}  // namespace

void TextRenderer::Draw(RenderContext& context) {
  if (_text.empty() || !GetTransform() || _color.a <= 0) return;
  const std::string_view font =
      _bold ? detail::FontCache::kBoldFont : detail::FontCache::kDefaultFont;
  const Affine2D m = GetTransform()->LocalToWorld();
  const std::vector<Piece> pieces = Pieces(_text, _sprites, context.System().Sprites());
  if (pieces.empty()) {
    const TextTexture* t = context.System().Text().Get(_text, _fontSize, _color, font, _alignment);
    if (!t) return;
    float pivotX = _alignment == TextAlignment::Left    ? 0.0f
                   : _alignment == TextAlignment::Right ? 1.0f
                                                        : 0.5f;
    context.DrawTexture(t->texture, t->width, t->height, _pixelsPerUnit, {pivotX, 0.5f}, m,
                        Color{1, 1, 1, _color.a});
    return;
  }
  // Widths in the text's pixels: a sprite is as tall as the font, in its own proportions.
  std::vector<const TextTexture*> runs(pieces.size(), nullptr);
  float width = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (p.sprite) {
      width += static_cast<float>(_fontSize) * static_cast<float>(p.sprite->Width()) /
               static_cast<float>(p.sprite->Height());
    } else if ((runs[i] = context.System().Text().Get(std::string(p.text), _fontSize, _color, font,
                                                      TextAlignment::Left))) {
      width += static_cast<float>(runs[i]->width);
    }
  }
  float x = _alignment == TextAlignment::Left    ? 0.0f
            : _alignment == TextAlignment::Right ? -width
                                                 : -width / 2;
  const float unit = 1 / _pixelsPerUnit;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Affine2D at;
    if (const Sprite* sprite = pieces[i].sprite) {
      const float wide = static_cast<float>(_fontSize) * static_cast<float>(sprite->Width()) /
                         static_cast<float>(sprite->Height());
      const float scale = static_cast<float>(_fontSize) * unit / sprite->WorldSize().y;
      const Vec2 centre = sprite->LocalBounds().Center() * scale;
      at.a = at.d = scale;
      at.tx = (x + wide / 2) * unit - centre.x;
      at.ty = -centre.y;
      context.DrawSprite(*sprite, m * at, Color{1, 1, 1, _color.a});
      x += wide;
    } else if (const TextTexture* t = runs[i]) {
      at.tx = x * unit;
      context.DrawTexture(t->texture, t->width, t->height, _pixelsPerUnit, {0, 0.5f}, m * at,
                          Color{1, 1, 1, _color.a});
      x += static_cast<float>(t->width);
    }
  }
}

}  // namespace eng
