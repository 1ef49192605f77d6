#pragma once
// The rewarded-ad offer of late puzzles: under the same level and wave conditions as the free
// bonus, the multiplication gate of the map with the lowest value (the first among equals, not
// authored as covered) shows a badge "X3", or "X2" when the run holds more than 100 balls; a
// watched ad multiplies the gate's value. The offer goes at the first rope cut.
//
// Scene data: { "type": "RwAdsPuzzleController", "modeCanRw": "None", "chapStartBonus": 2 }

#include "battle/front/BattleModeType.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace ropefall {

class GateScale;

class RwAdsPuzzleController : public eng::Behaviour {
 public:
  bool isTest = true;  // honoured only inside the authoring editor
  int chapStartBonus = 2;
  BattleModeType modeCanRw = BattleModeType::None;
  eng::Ref<GateScale> currentGateRw;

  RwAdsPuzzleController() = default;
  RwAdsPuzzleController(const RwAdsPuzzleController& other) = default;

  bool canBonus() const;
  // 3, or 2 once the run holds more than 100 balls.
  static float Multiplier(int totalBalls) { return totalBalls > 100 ? 2.f : 3.f; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<RwAdsPuzzleController>& t);

 private:
  void OnBeginPuzzle();
  void OnRopeSweepCut();
};

}  // namespace ropefall
