#pragma once
// The cutter on every rope of a map: the puzzle's only player input. While the battle waits
// in its puzzle state and no popup is open, a swipe tests the straight chord from the press
// point to the current point against every element of the rope on screen, at the rope's next
// simulation step, and tears what it crosses; the balls on the torn part fall. Every cutter
// reads the same pointer and moves the one swipe trail the controller shares.
//
// Map data: { "type": "RopeSweepCut" } beside the Rope (a camera of its own is optional:
// "cam": "...:Camera"; the controller's camera otherwise).

#include <cstdint>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
class GameObject;
class Rope;
}  // namespace eng

namespace ropefall {

class RopeSweepCut : public eng::Behaviour {
 public:
  eng::Ref<eng::Camera> cam;

  RopeSweepCut() = default;
  // A clone takes its own rope when it is created; no swipe carries over.
  RopeSweepCut(const RopeSweepCut& other);

  eng::Rope* Rope() const;
  // Tears every element the chord crosses on screen; true when it tore something.
  bool ScreenSpaceCut(eng::Vec2 lineStart, eng::Vec2 lineEnd);
  // Segment AB (an element) against CD (the chord); r along AB and s along CD are given back.
  // Parallel segments, and an element whose first end lies exactly on the chord's line, never
  // cross (-1 for both).
  static bool SegmentSegmentIntersection(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d,
                                         float& r, float& s);
  // Debugging aid: tears the element at the index clamped to the rope's.
  void ScreenSpaceCutByIndex(int index);

  bool CutPending() const { return _cut; }
  eng::Vec2 CutStart() const { return _cutStartPosition; }
  eng::Vec2 CutEnd() const { return _cutEndPosition; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<RopeSweepCut>& t);

 private:
  eng::Camera* Camera() const;
  void OnStepStart();

  eng::Ref<eng::Rope> _rope;
  eng::Ref<eng::GameObject> _trailRenderer;
  eng::Vec2 _cutStartPosition;
  eng::Vec2 _cutEndPosition;
  bool _cut = false;
  uint64_t _stepListener = 0;
};

}  // namespace ropefall
