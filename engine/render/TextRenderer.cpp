#include "engine/render/TextRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
#include "engine/render/detail/FontCache.h"

namespace eng {

void TextRenderer::Draw(RenderContext& context) {
  if (_text.empty() || !GetTransform() || _color.a <= 0) return;
  const TextTexture* t = context.System().Text().Get(
      _text, _fontSize, _color,
      _bold ? detail::FontCache::kBoldFont : detail::FontCache::kDefaultFont, _alignment);
  if (!t) return;
  float pivotX = _alignment == TextAlignment::Left    ? 0.0f
                 : _alignment == TextAlignment::Right ? 1.0f
                                                      : 0.5f;
  context.DrawTexture(t->texture, t->width, t->height, _pixelsPerUnit, {pivotX, 0.5f},
                      GetTransform()->LocalToWorld(), Color{1, 1, 1, _color.a});
}

}  // namespace eng
