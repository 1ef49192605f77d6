#include "engine/render/Renderer.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

std::string_view Renderer::SortingLayerName() const {
  return SortingLayers::Current().NameOf(_sortingLayer);
}

bool Renderer::SetSortingLayerName(std::string_view name) {
  int index = SortingLayers::Current().IndexOf(name);
  if (index < 0) {
    Log::Warning("Render", "no sorting layer \"" + std::string(name) + "\"");
    return false;
  }
  _sortingLayer = index;
  return true;
}

}  // namespace eng
