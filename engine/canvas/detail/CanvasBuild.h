#pragma once
// Building a canvas's frame from its tree, and drawing it.

namespace eng {
class Canvas;
class IRenderer;
}  // namespace eng

namespace eng::detail {

// Brings the canvas's layout and frame up to date; true when the frame was built again.
bool UpdateCanvas(Canvas& canvas);
// The same at the end of the frame's updates, remembered so the render pass need not look again.
void UpdateBeforeRender(Canvas& canvas);
void DrawCanvas(Canvas& canvas, IRenderer& renderer);
// Frees the canvas's textures (it goes away).
void ReleaseCanvas(Canvas& canvas);

}  // namespace eng::detail
