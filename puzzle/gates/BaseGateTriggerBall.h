#pragma once
// Base of every gate of a puzzle map. A gate holds its value, its cover and its text; the ball
// that touches its trigger carries out the effect (BallPuzzle) and ends with TouchedByBall, so
// the first ball uncovers a covered gate, plays its hit animation and freezes a moving one.
//
// Map data: { "type": "GateScale", "gateType": "ScaleGate", "valueInit": 3,
//             "isRandomValue": false, "valueInitMin": 2, "valueInitMax": 4,
//             "isGateSecret": false, "showIfGateSecret": "Cover", "hideIfGateSecrets": ["Text"],
//             "currentValueTxt": "Text:TextRenderer", "animationTrigger": ":ClipAnimation",
//             "isCanMove": true, "gateCanMove": ":GateCanMove" }
// A drawn value takes an integer from valueInitMin to valueInitMax, both included; a range
// whose maximum is below its minimum is rejected by the map check.

#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "puzzle/gates/GateType.h"

namespace eng {
class ClipAnimation;
class GameObject;
class TextRenderer;
}  // namespace eng

namespace ropefall {

class GateCanMove;

class BaseGateTriggerBall : public eng::Behaviour {
 public:
  int id = 0;  // authoring id
  GateType gateType = GateType::ScaleGate;
  bool isRandomValue = false;
  int valueInitMin = 0;
  int valueInitMax = 0;
  int valueInit = 0;
  bool isGateSecret = false;
  eng::Ref<eng::GameObject> showIfGateSecret;
  std::vector<eng::Ref<eng::GameObject>> hideIfGateSecrets;
  eng::Ref<eng::TextRenderer> currentValueTxt;
  eng::Ref<eng::ClipAnimation> animationTrigger;
  bool isCanMove = false;
  eng::Ref<GateCanMove> gateCanMove;

  int CurrentValue = 0;
  bool IsInGateSecret = false;

  // The value drawn or authored, then the kind's Init(value). Called at every map start.
  void Init();
  // The value and cover: the value text "x{0}", the cover's looks, and the gate shown.
  virtual void Init(int value);
  // A moving gate stops where it is.
  virtual void StopIfMoving();
  // A covered gate is uncovered.
  virtual void UnlockSecret();
  // Covered: the cover shown and the covered objects hidden; uncovered: the reverse.
  virtual void SetGateSecret();

  // The hit animation, unless its "ScaleEffectGate" clip already plays.
  void OnTriggerBall();
  // What every gate effect ends with: UnlockSecret, OnTriggerBall, StopIfMoving.
  void TouchedByBall();

  int ValueInit() const { return valueInit; }
  int currentValue() const { return CurrentValue; }
  // The kind shows a value (multiplication, subtraction, lock), and also draws it.
  bool IsShowText() const;
  bool IsShowTextWithRandomValue() const { return IsShowText() && isRandomValue; }

  static void Reflect(eng::TypeBuilder<BaseGateTriggerBall>& t);

 protected:
  BaseGateTriggerBall() = default;
  BaseGateTriggerBall(const BaseGateTriggerBall& other) = default;
  void SetValueText(const std::string& text);
};

}  // namespace ropefall
