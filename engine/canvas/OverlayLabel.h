#pragma once
// An immediate-mode label over everything, for one frame: call Draw from any update of the frame
// (a frame-time readout calls it every frame); the render pass draws every label asked for, after
// the canvases, in the order asked, and then forgets them. Positions and sizes are screen pixels,
// the origin at the top left. Frames that are not drawn (headless) just forget them.

#include <string_view>

#include "engine/canvas/LayoutGroup.h"
#include "engine/core/Math.h"

namespace eng {

struct OverlayStyle {
  int fontSize = 16;  // pixels
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
};

class OverlayLabel {
 public:
  // `text` (UTF-8, newlines break it) placed in `screenRect` as the style's alignment says.
  static void Draw(const Rect& screenRect, std::string_view text, const OverlayStyle& style = {});
  // Labels asked for in this frame so far.
  static int Pending();
};

}  // namespace eng
