#pragma once
// Draws the Rope on its object as one polyline per piece.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace eng {

class RopeRenderer : public Renderer {
 public:
  float width = 0.08f;  // world units
  Color color{0.93f, 0.78f, 0.45f, 1};

  RopeRenderer() = default;
  RopeRenderer(const RopeRenderer& other) = default;

  void Draw(RenderContext& context) override;
};

}  // namespace eng
