#pragma once
// A canvas's built frame and what it was built from.

#include <cstdint>

#include "engine/canvas/detail/CanvasFrame.h"
#include "engine/canvas/detail/TextureStore.h"
#include "engine/core/Math.h"

namespace eng::detail {

struct CanvasState {
  CanvasFrame frame;
  TextureStore textures;
  uint64_t hash = 0;  // of everything the frame was built from, taken after the build
  bool built = false;
  int64_t builds = 0;
  uint64_t backendSerial = 0;  // of the back end the textures belong to
  int64_t sequence = 0;        // when it was enabled, to order canvases of equal sort order
  // The frame it was checked in just before the render pass, and the toolkit's version then.
  int64_t checkedFrame = -1;
  uint64_t checkedVersion = 0;
};

}  // namespace eng::detail
