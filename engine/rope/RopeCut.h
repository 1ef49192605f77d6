#pragma once
// Which elements of a rope a swipe crosses on screen. The engine projects the particles to the
// screen through the camera; the crossing test itself is the caller's (the game has its own
// rule for touching ends), with a plain segment test as the default.
//
//   for (int i : eng::ElementsCrossingChord(*rope, camera->View(), pressPoint, currentPoint))
//     rope->Tear(i);
//   rope->RebuildConstraints();

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace eng {

class Rope;

// Whether segment AB crosses segment CD. Touching counts, except at A: a chord through a particle
// cuts one element, not both. Parallel segments never cross.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

using SegmentTest = bool (*)(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

// The screen positions (pixels, y down) of an element's two particles.
struct ScreenSegment {
  Vec2 a;
  Vec2 b;
};
// Every whole element of the rope on screen, in element order.
std::vector<ScreenSegment> ProjectElements(const Rope& rope, const CameraView& view);

// Indices of the whole elements whose screen segment crosses the chord from `chordStart` to
// `chordEnd` (screen pixels) by `test`, in element order. `test` is called as
// test(elementA, elementB, chordStart, chordEnd).
std::vector<int> ElementsCrossingChord(const Rope& rope, const CameraView& view, Vec2 chordStart,
                                       Vec2 chordEnd, SegmentTest test = &SegmentsCross);

}  // namespace eng
