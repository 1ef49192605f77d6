/*
 * Maps layer names to positions in one vector, where a position is both the layer's index and its
 * drawing rank. Names are only ever appended, so an index once handed out keeps its meaning.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace eng {

// The order must match kBackground to kUI, 0 to 3.
SortingLayers::SortingLayers() : _names{"Background", "Default", "Foreground", "UI"} {}

SortingLayers& SortingLayers::Current() {
  if (Engine* engine = Engine::Current()) return engine->Render().GetSortingLayers();
  static SortingLayers fallback;
  return fallback;
}

int SortingLayers::IndexOf(std::string_view name) const {
  auto it = std::find(_names.begin(), _names.end(), name);
  return it == _names.end() ? -1 : static_cast<int>(it - _names.begin());
}

std::string_view SortingLayers::NameOf(int index) const {
  if (index < 0 || index >= Count()) return {};
  return _names[static_cast<size_t>(index)];
}

int SortingLayers::Add(std::string name) {
  if (int existing = IndexOf(name); existing >= 0) return existing;
  _names.push_back(std::move(name));
  // The first new name after the four defaults gets 4.
  return Count() - 1;
}

}  // namespace eng
