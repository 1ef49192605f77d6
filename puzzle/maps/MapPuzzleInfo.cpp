/*
 * Collects the gates, bars and wall below a map's root and pushes per-map state into them.
 * FindParts fills only what is still empty, so parts listed in the map data win over the search.
 * Awake and InitMap both run it, so InitMap works whether or not Awake came first. InitBonus and
 * UpdateColorMap do not search; they reach only the parts already held.
 */
#include "puzzle/maps/MapPuzzleInfo.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rope/Rope.h"
#include "puzzle/gates/BaseGateTriggerBall.h"
#include "puzzle/gates/GateScale.h"
#include "puzzle/maps/LineBarPuzzle.h"
#include "puzzle/maps/WallDefault.h"

namespace ropefall {

void MapPuzzleInfo::Awake() { FindParts(); }

void MapPuzzleInfo::FindParts() {
  if (allGateInMap.empty()) GetAllDataInMap();
  if (_lstLineBar.empty())
    for (LineBarPuzzle* bar : GetComponentsInChildren<LineBarPuzzle>(true))
      _lstLineBar.emplace_back(bar);
  if (!_WallDefault) _WallDefault = GetComponentInChildren<WallDefault>(true);
}

void MapPuzzleInfo::GetAllDataInMap() {
  allGateInMap.clear();
  for (BaseGateTriggerBall* gate : GetComponentsInChildren<BaseGateTriggerBall>(true))
    allGateInMap.emplace_back(gate);
}

void MapPuzzleInfo::InitMap() {
  FindParts();
  // Unlike the gates, the ropes are gathered anew on each call, so a second InitMap adds no
  // duplicates.
  ropes.clear();
  for (eng::Rope* rope : GetComponentsInChildren<eng::Rope>(true)) {
    rope->SetStretchingScale(softnessRope);
    ropes.emplace_back(rope);
  }
  eng::GameObject* go = GetGameObject();
  // Picked by position alone: whatever stands first under the root is moved to (0, 0, 1) below.
  groupRope = go->ChildCount() > 0 ? go->ChildAt(0)->GetTransform() : nullptr;
  for (const eng::Ref<BaseGateTriggerBall>& gate : allGateInMap) {
    BaseGateTriggerBall* g = gate.Get();
    if (!g) continue;
    g->Init();
    // An offer left from the map's last use (a battle that ended first) does not carry over.
    if (auto* scale = dynamic_cast<GateScale*>(g)) scale->HideRwAds();
  }
  if (eng::Transform* group = groupRope.Get()) group->SetLocalPosition({0, 0, 1});
}

// The target is relative to each gate's own valueInit: with add = 5, a gate authored at 3 flies to
// 8. Other gate types and empty references both fail the cast and are skipped.
void MapPuzzleInfo::InitBonus(eng::Transform* origin, int add) {
  for (const eng::Ref<BaseGateTriggerBall>& gate : allGateInMap)
    if (auto* scale = dynamic_cast<GateScale*>(gate.Get()))
      scale->InitBonus(origin, add + scale->valueInit);
}

void MapPuzzleInfo::UpdateColorMap(eng::Color color) {
  for (const eng::Ref<LineBarPuzzle>& bar : _lstLineBar)
    if (LineBarPuzzle* b = bar.Get()) b->UpdateColor(color);
  if (WallDefault* wall = _WallDefault.Get()) wall->UpdateColerWall(color);
}

void MapPuzzleInfo::Reflect(eng::TypeBuilder<MapPuzzleInfo>& t) {
  t.Field("idMap", &MapPuzzleInfo::idMap);
  t.Field("allGateInMap", &MapPuzzleInfo::allGateInMap);
  t.Field("softnessRope", &MapPuzzleInfo::softnessRope);
  t.Field("_lstLineBar", &MapPuzzleInfo::_lstLineBar);
  t.Field("_WallDefault", &MapPuzzleInfo::_WallDefault);
  t.Field("_posTutorial", &MapPuzzleInfo::_posTutorial);
}

ENG_REGISTER_TYPE(MapPuzzleInfo);

}  // namespace ropefall
