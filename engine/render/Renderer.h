#pragma once
// Base of everything drawn in the world (sprites, world text, lines, ropes, particles). The
// render system draws the active and enabled ones each frame, sorted by sorting layer, then
// sorting order, then hierarchy order (depth first, children after their parent).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/render/SortingLayers.h"

namespace eng {

class RenderContext;
class RenderSystem;

class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  int SortingLayer() const { return _sortingLayer; }  // index in SortingLayers
  void SetSortingLayer(int index);
  std::string_view SortingLayerName() const;
  // False (logged) for a layer that does not exist; the layer is then unchanged.
  bool SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);

  // Draws this renderer for the frame. Must not create or destroy objects synchronously.
  virtual void Draw(RenderContext& context) = 0;

 protected:
  Renderer() { _isRenderer = true; }
  // A clone has the same settings and is not drawn until it comes alive itself.
  Renderer(const Renderer& other);

 private:
  friend class RenderSystem;
  void LiveChanged(bool live) final;
  void SortKeyChanged();

  int _sortingLayer = SortingLayers::kDefault;
  int _sortingOrder = 0;
  // The render system that draws it while it is active and enabled, and its slot there.
  RenderSystem* _drawnBy = nullptr;
  size_t _drawSlot = SIZE_MAX;
  bool _queued = false;  // waiting there to be put in the draw order
};

}  // namespace eng
