#pragma once
// What a world renderer draws with during one frame: the back end, the camera's mapping and
// helpers that take world-space input. Valid only inside Renderer::Draw.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"

namespace eng {

class RenderSystem;
class Sprite;

// What strips are laid out in: kept by the render system from frame to frame, so a frame of
// trails allocates nothing once they have grown.
struct StripBuffers {
  std::vector<Vec2> screen;      // the points on screen
  std::vector<Vec2> directions;  // of each segment, on screen
  std::vector<GeometryVertex> vertices;
  std::vector<int> indices;
};

class RenderContext {
 public:
  // `buffers` is borrowed for the context's life.
  RenderContext(RenderSystem& system, IRenderer& renderer, const CameraView& view,
                StripBuffers& buffers)
      : _system(system), _renderer(renderer), _view(view), _buffers(buffers) {}

  RenderSystem& System() { return _system; }
  IRenderer& GetRenderer() { return _renderer; }
  const CameraView& View() const { return _view; }

  // How far, in pixels, a quad's size may be from its texture's and still count as 1:1.
  static constexpr float kWholePixelTolerance = 1.0f / 64;

  // The sprite with its pivot at the origin of `localToWorld`, sized by its pixels per unit.
  // Sprites made from shapes are rasterised at the size the view shows them at, so only the
  // transform's own scale resamples them.
  void DrawSprite(const Sprite& sprite, const Affine2D& localToWorld, Color color,
                  bool flipX = false, bool flipY = false);
  // A texture of width x height pixels drawn like a sprite with that pivot and pixels per unit.
  // Unrotated quads land on whole pixels; within kWholePixelTolerance of the texture's size they
  // are drawn at exactly that size.
  // `source` picks texture pixels (empty: all of them).
  void DrawTexture(TextureId texture, int width, int height, float pixelsPerUnit, Vec2 pivot,
                   const Affine2D& localToWorld, Color color, bool flipX = false,
                   bool flipY = false, IntRect source = {});
  // The pixels of `source` (from the sprite's top-left corner) drawn where they lie in the
  // whole sprite: a bar cut at a fraction, say.
  void DrawSpriteRegion(const Sprite& sprite, const Affine2D& localToWorld, Color color,
                        IntRect source);
  // A line through world points, `width` world units thick (at least a pixel), mitred joins.
  void DrawPolyline(const Vec2* points, int count, float width, Color color, bool closed = false);
  // The same with a width (world units) and a colour at each point (trails, lines).
  void DrawStrip(const Vec2* points, const float* widths, const Color* colors, int count,
                 bool closed = false);

  // Quads, lines and meshes sent to the back end so far (culled ones not counted).
  int DrawCalls() const { return _drawCalls; }

 private:
  RenderSystem& _system;
  IRenderer& _renderer;
  CameraView _view;
  void Strip(const Vec2* points, int count, bool closed, float width, const float* widths,
             Color color, const Color* colors);
  int _drawCalls = 0;
  StripBuffers& _buffers;
};

}  // namespace eng
