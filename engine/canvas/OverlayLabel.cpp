/*
 * Draw queues a copy of each label on a list belonging to the current engine. The first use on an
 * engine registers an overlay that draws the list and an end-of-frame hook that empties it.
 */
#include "engine/canvas/OverlayLabel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"

namespace eng {
namespace {

struct Label {
  Rect rect;
  std::string text;
  OverlayStyle style;
};

struct Labels {
  std::vector<Label> pending;
};

// One list per engine, kept alive by the engine's overlay and hook that use it.
std::shared_ptr<Labels> LabelsOf(Engine& engine) {
  // Weak references, so this table does not keep the list of a destroyed engine alive.
  static std::vector<std::pair<Engine*, std::weak_ptr<Labels>>> lists;
  // Must come before the search: a new engine can get the address of a destroyed one and would
  // match its dead entry.
  std::erase_if(lists, [](const auto& entry) { return entry.second.expired(); });
  for (const auto& [owner, list] : lists)
    if (owner == &engine) return list.lock();
  auto labels = std::make_shared<Labels>();
  lists.emplace_back(&engine, labels);
  engine.Render().AddOverlay(INT_MAX, [labels](IRenderer& renderer) {
    TextCache& cache = RenderSystem::Current()->Text();
    for (const Label& label : labels->pending) {
      // The column of the anchor also aligns the lines within the text: LowerCenter is 7, and 7 %
      // 3 = 1 means Center.
      const TextAlignment align =
          static_cast<int>(label.style.alignment) % 3 == 0   ? TextAlignment::Left
          : static_cast<int>(label.style.alignment) % 3 == 1 ? TextAlignment::Center
                                                             : TextAlignment::Right;
      const TextTexture* texture =
          cache.Get(label.text, label.style.fontSize, label.style.color, {}, align);
      if (!texture) continue;
      const Vec2 factors = AnchorFactors(label.style.alignment);
      QuadDraw quad;
      quad.texture = texture->texture;
      // Rounded to whole pixels: x 10, width 101 and a centred texture 40 wide give 40.5, drawn at
      // 41.
      quad.dest = {std::round(label.rect.x + (label.rect.width - texture->width) * factors.x),
                   std::round(label.rect.y + (label.rect.height - texture->height) * factors.y),
                   static_cast<float>(texture->width), static_cast<float>(texture->height)};
      // The text was already requested in its colour, so the quad stays white and carries only the
      // alpha.
      quad.color = {1, 1, 1, label.style.color.a};
      renderer.DrawQuad(quad);
    }
  });
  // Clearing here and not after drawing also empties the list in frames that draw nothing.
  engine.AddHook(FramePhase::EndOfFrame, [labels] { labels->pending.clear(); });
  return labels;
}

}  // namespace

void OverlayLabel::Draw(const Rect& screenRect, std::string_view text, const OverlayStyle& style) {
  Engine* engine = Engine::Current();
  if (!engine || text.empty()) return;
  OverlayStyle clamped = style;
  clamped.fontSize = std::clamp(style.fontSize, 1, 512);
  // The text is copied because the caller's view may be gone by the time the overlay draws.
  LabelsOf(*engine)->pending.push_back({screenRect, std::string(text), clamped});
}

// Like Draw, this sets up the engine's list if it has none yet.
int OverlayLabel::Pending() {
  Engine* engine = Engine::Current();
  return engine ? static_cast<int>(LabelsOf(*engine)->pending.size()) : 0;
}

}  // namespace eng
