/*
 * Projects a rope's particles to the screen and finds the elements that a swipe chord crosses. The
 * rope is projected once, then the caller's test runs on each segment, so a resulting index is
 * also an index into Rope::Elements().
 */
#include "engine/rope/RopeCut.h"

#include "engine/rope/Rope.h"

namespace eng {

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  Vec2 r = b - a, s = d - c;
  float den = r.x * s.y - r.y * s.x;
  if (den == 0) return false;
  Vec2 ac = c - a;
  // The crossing lies at fraction t of AB and u of CD. A(0,0), B(2,0), C(2,-1), D(2,1) give den 4,
  // t 1 and u 0.5: a hit at B.
  float t = (ac.x * s.y - ac.y * s.x) / den;
  float u = (ac.x * r.y - ac.y * r.x) / den;
  return t > 0 && t <= 1 && u >= 0 && u <= 1;
}

std::vector<ScreenSegment> ProjectElements(const Rope& rope, const CameraView& view) {
  std::vector<Vec2> world;
  rope.ParticlePositions(world);
  std::vector<ScreenSegment> out;
  out.reserve(rope.Elements().size());
  for (const RopeElement& e : rope.Elements())
    out.push_back({view.WorldToScreen(world[static_cast<size_t>(e.particle1)]),
                   view.WorldToScreen(world[static_cast<size_t>(e.particle2)])});
  return out;
}

std::vector<int> ElementsCrossingChord(const Rope& rope, const CameraView& view, Vec2 chordStart,
                                       Vec2 chordEnd, SegmentTest test) {
  std::vector<int> crossed;
  if (!test) return crossed;
  const auto segments = ProjectElements(rope, view);
  for (size_t i = 0; i < segments.size(); ++i)
    if (test(segments[i].a, segments[i].b, chordStart, chordEnd))
      crossed.push_back(static_cast<int>(i));
  return crossed;
}

}  // namespace eng
