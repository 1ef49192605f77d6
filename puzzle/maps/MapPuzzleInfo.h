#pragma once
// The root of every puzzle map. A map is a prefab (content/maps/): ropes pinned across the top
// (under its first child, the rope group), gates below them, coloured bars and walls, and the
// receiver at the bottom. Maps are pooled: a clone is spawned out of sight and prepared by
// InitMap, which gives its gates fresh values and its ropes their softness; an enabled rope
// always starts whole.
//
// Map data: { "type": "MapPuzzleInfo", "softnessRope": 1.03, "_posTutorial": "TutorialText" }
// The gates, bars and the receiver wall are found among the map's descendants, in hierarchy
// order, unless the map lists them ("allGateInMap", "_lstLineBar", "_WallDefault").

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Rope;
class Transform;
}  // namespace eng

namespace ropefall {

class BaseGateTriggerBall;
class LineBarPuzzle;
class WallDefault;

class MapPuzzleInfo : public eng::Behaviour {
 public:
  float idMap = 0;
  std::vector<eng::Ref<BaseGateTriggerBall>> allGateInMap;
  std::vector<eng::Ref<eng::Rope>> ropes;
  eng::Ref<eng::Transform> groupRope;
  float softnessRope = 1;
  std::vector<eng::Ref<LineBarPuzzle>> _lstLineBar;
  eng::Ref<WallDefault> _WallDefault;
  eng::Ref<eng::Transform> _posTutorial;

  MapPuzzleInfo() = default;
  MapPuzzleInfo(const MapPuzzleInfo& other) = default;

  // Ropes take their softness, every gate its start value and cover.
  void InitMap();
  // Every multiplication gate's bonus flight from `origin`, to its authored value + `add`.
  void InitBonus(eng::Transform* origin, int add);
  void UpdateColorMap(eng::Color color);
  const std::vector<eng::Ref<BaseGateTriggerBall>>& AllGateInMap() const { return allGateInMap; }
  // allGateInMap := every gate among the descendants, in hierarchy order.
  void GetAllDataInMap();
  void SetId(int index) { idMap = static_cast<float>(index); }

  void Awake() override;

  static void Reflect(eng::TypeBuilder<MapPuzzleInfo>& t);

 private:
  void FindParts();
};

}  // namespace ropefall
