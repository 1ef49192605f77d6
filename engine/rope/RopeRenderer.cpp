/*
 * Copies the rope's particle positions into one buffer and draws each piece as a slice of it.
 */
#include "engine/rope/RopeRenderer.h"

#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/rope/Rope.h"

namespace eng {

void RopeRenderer::Draw(RenderContext& context) {
  const Rope* rope = GetComponent<Rope>();
  if (!rope || rope->ParticleCount() < 2) return;
  static std::vector<Vec2> points;  // reused: drawing is main-thread only
  rope->ParticlePositions(points);
  // Both ends of a piece are included: particles 3 to 5 make 3 points.
  for (auto [first, last] : rope->Pieces())
    context.DrawPolyline(points.data() + first, last - first + 1, width, color);
}

}  // namespace eng
