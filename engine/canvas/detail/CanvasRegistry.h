#pragma once
// The enabled canvases of each engine, in draw order: by sort order, then by when they were
// enabled (the order the render system's overlays keep too).

#include <vector>

namespace eng {
class Canvas;
}

namespace eng::detail {

void AddCanvas(Canvas* canvas);
void RemoveCanvas(Canvas* canvas);
// The current engine's enabled root canvases, bottom first.
std::vector<Canvas*> RootCanvases();

}  // namespace eng::detail
