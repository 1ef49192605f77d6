/*
 * Holds the enabled canvases in the per-engine list and hands out the current engine's root
 * canvases sorted for drawing; a growing sequence number stamped on adding breaks ties between
 * equal sort orders.
 */
#include "engine/canvas/detail/CanvasRegistry.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/detail/CanvasState.h"
#include "engine/canvas/detail/EngineList.h"

namespace eng::detail {
namespace {
int64_t NextSequence() {
  static int64_t sequence = 0;
  return ++sequence;
}
}  // namespace

void AddCanvas(Canvas* canvas) {
  // A canvas added again gets a new, higher number, so it moves above others of its sort order.
  canvas->State().sequence = NextSequence();
  EngineList<Canvas>::Add(canvas);
}

void RemoveCanvas(Canvas* canvas) { EngineList<Canvas>::Remove(canvas); }

std::vector<Canvas*> RootCanvases() {
  std::vector<Canvas*> out = EngineList<Canvas>::OfCurrentEngine();
  std::erase_if(out, [](Canvas* c) { return !c->IsRootCanvas(); });
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
    return a->State().sequence < b->State().sequence;
  });
  return out;
}

}  // namespace eng::detail
