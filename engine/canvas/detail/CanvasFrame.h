#pragma once
// What a canvas draws, as built from its tree: draw commands in draw order with the clip
// rectangles they use, and the raycast targets in the same order. A frame is rebuilt only when
// something it was built from changed; until then it is drawn as it is.

#include <cstdint>
#include <vector>

#include "engine/canvas/detail/TextureStore.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/IRenderer.h"

namespace eng {
class Graphic;
class GameObject;
class Sprite;
}  // namespace eng

namespace eng::detail {

struct DrawCommand {
  enum class Kind : uint8_t { Quad, Fill, Geometry };
  Kind kind = Kind::Quad;
  int clip = -1;  // index into CanvasFrame::clips; -1 draws unclipped
  QuadDraw quad;  // Quad: all of it; Fill: dest and color; Geometry: texture
  int firstVertex = 0;
  int vertexCount = 0;
  int firstIndex = 0;
  int indexCount = 0;
};

// Where an object cuts a hole into what it covers: the shape's alpha, read through the map from
// screen pixels into the shape's sprite (u, v in 0..1, v up).
struct CutoutShape {
  const Sprite* sprite = nullptr;
  Affine2D screenToUv;
  IntRect bounds;  // the shape's box on screen
};

struct HitTarget {
  Graphic* graphic = nullptr;  // valid while this frame is current
  Affine2D screenToLocal;      // screen pixels (y down) into the graphic's own space
  Rect rect;                   // the graphic's rectangle in its own space
  int clip = -1;
  int cutout = -1;  // index into CanvasFrame::cutouts
};

struct CanvasFrame {
  std::vector<DrawCommand> commands;
  std::vector<IntRect> clips;
  std::vector<GeometryVertex> vertices;
  std::vector<int> indices;
  std::vector<HitTarget> targets;
  std::vector<CutoutShape> cutouts;
  std::vector<TextureStore::Entry*> textures;  // one reference each
  // A graphic drew a raster of another size scaled while its size moves: build again next
  // frame even when nothing changes, so it is rasterised at the size it comes to rest at.
  bool unsettled = false;

  void Reset() {
    commands.clear();
    clips.clear();
    vertices.clear();
    indices.clear();
    targets.clear();
    cutouts.clear();
    textures.clear();
    unsettled = false;
  }
};

bool ClipContains(const CanvasFrame& frame, int clip, Vec2 screen);
IntRect Intersect(const IntRect& a, const IntRect& b);

}  // namespace eng::detail
