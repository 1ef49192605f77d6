#pragma once
// Base of everything drawn in the world (sprites, world text, lines, ropes, particles). The
// render system draws the active and enabled ones each frame, sorted by sorting layer, then
// sorting order, then hierarchy order (depth first, children after their parent).

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/render/SortingLayers.h"

namespace eng {

class RenderContext;

class Renderer : public Behaviour {
 public:
  int SortingLayer() const { return _sortingLayer; }  // index in SortingLayers
  void SetSortingLayer(int index) { _sortingLayer = index; }
  std::string_view SortingLayerName() const;
  // False (logged) for a layer that does not exist; the layer is then unchanged.
  bool SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // Draws this renderer for the frame. Must not create or destroy objects synchronously.
  virtual void Draw(RenderContext& context) = 0;

 protected:
  Renderer() { _isRenderer = true; }
  Renderer(const Renderer& other) = default;

 private:
  int _sortingLayer = SortingLayers::kDefault;
  int _sortingOrder = 0;
};

}  // namespace eng
