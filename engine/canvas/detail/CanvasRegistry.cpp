#include "engine/canvas/detail/CanvasRegistry.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/detail/CanvasState.h"
#include "engine/core/Engine.h"

namespace eng::detail {
namespace {

struct Registered {
  Canvas* canvas;
  Engine* engine;
};

// Canvases leave in OnDisable, which every teardown runs, so no entry outlives its canvas.
std::vector<Registered>& List() {
  static std::vector<Registered> list;
  return list;
}

int64_t NextSequence() {
  static int64_t sequence = 0;
  return ++sequence;
}

}  // namespace

void AddCanvas(Canvas* canvas) {
  RemoveCanvas(canvas);
  canvas->State().sequence = NextSequence();
  List().push_back({canvas, Engine::Current()});
}

void RemoveCanvas(Canvas* canvas) {
  std::erase_if(List(), [canvas](const Registered& r) { return r.canvas == canvas; });
}

std::vector<Canvas*> RootCanvases() {
  std::vector<Canvas*> out;
  Engine* engine = Engine::Current();
  for (const Registered& r : List())
    if (r.engine == engine && r.canvas->IsRootCanvas()) out.push_back(r.canvas);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
    return a->State().sequence < b->State().sequence;
  });
  return out;
}

}  // namespace eng::detail
