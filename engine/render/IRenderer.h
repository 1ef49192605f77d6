#pragma once
// What the render system draws through. Two back ends: an SDL window (WindowRenderer) and an
// off-screen surface (HeadlessRenderer); tests may plug in their own. Coordinates are logical
// screen pixels, origin at the top left, y down.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool Empty() const { return w <= 0 || h <= 0; }
  constexpr bool operator==(const IntRect&) const = default;
};

// One textured quad.
struct QuadDraw {
  TextureId texture = kNoTexture;
  IntRect source;   // texture pixels; empty means the whole texture
  Rect dest;        // top-left corner and size
  float angle = 0;  // degrees clockwise on screen, about `center`
  Vec2 center;      // relative to dest's top-left corner
  bool flipX = false;
  bool flipY = false;
  Color color = Color::White();  // multiplies the texture, alpha included
};

struct GeometryVertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;  // 0..1 across the texture, when there is one
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  // Logical size of the frame.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool IsHeadless() const = 0;

  // `rgba` is width*height*4 bytes, straight alpha, top row first. kNoTexture on failure
  // (logged). Textures live until DestroyTexture or the renderer's end.
  virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual int TextureCount() const = 0;

  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawQuad(const QuadDraw& quad) = 0;
  virtual void FillRect(const Rect& rect, Color color) = 0;
  virtual void DrawRect(const Rect& rect, Color color) = 0;
  virtual void DrawLine(Vec2 a, Vec2 b, Color color) = 0;
  // Triangles, three indices each, with per-vertex colour; textured when `texture` is set.
  virtual void DrawGeometry(TextureId texture, const GeometryVertex* vertices, int vertexCount,
                            const int* indices, int indexCount) = 0;
  // Later draws land only inside `clip` (logical pixels) until it is set again; null lifts it.
  virtual void SetClipRect(const IntRect* clip) { (void)clip; }
  // The frame drawn since BeginFrame (call before Present) as RGBA, top row first. Windows
  // read back at their real resolution, so the size may differ from Width()/Height().
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  virtual void Present() = 0;
};

}  // namespace eng
