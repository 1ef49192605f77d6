/*
 * Keeps a renderer's place in the render system in step with its live state and sort settings.
 * LiveChanged adds or removes it, and _drawnBy records which system holds it. The setters store a
 * new value first and then notify that system; without one, the value simply waits.
 */
#include "engine/render/Renderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace eng {

// The slot, queue flag and _drawnBy keep their initial values, since they describe the source's
// own registration.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other), _sortingLayer(other._sortingLayer), _sortingOrder(other._sortingOrder) {}

Renderer::~Renderer() {
  // Normally gone with OnDisable already; not when its object is freed without teardown.
  if (_drawnBy) _drawnBy->RemoveRenderer(this);
}

void Renderer::LiveChanged(bool live) {
  if (live && !_drawnBy) {
    if (RenderSystem* system = RenderSystem::Current()) system->AddRenderer(this);
  } else if (!live && _drawnBy) {
    // Leaves through the stored system, as Current() could be a different one by now.
    _drawnBy->RemoveRenderer(this);
  }
}

void Renderer::SortKeyChanged() {
  if (_drawnBy) _drawnBy->RendererOrderChanged(this);
}

void Renderer::SetSortingLayer(int index) {
  if (_sortingLayer == index) return;
  _sortingLayer = index;
  SortKeyChanged();
}

void Renderer::SetSortingOrder(int order) {
  if (_sortingOrder == order) return;
  _sortingOrder = order;
  SortKeyChanged();
}

std::string_view Renderer::SortingLayerName() const {
  return SortingLayers::Current().NameOf(_sortingLayer);
}

bool Renderer::SetSortingLayerName(std::string_view name) {
  int index = SortingLayers::Current().IndexOf(name);
  if (index < 0) {
    Log::Warning("Render", "no sorting layer \"" + std::string(name) + "\"");
    return false;
  }
  SetSortingLayer(index);
  return true;
}

}  // namespace eng
