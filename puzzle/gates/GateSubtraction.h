#pragma once
// A subtraction gate: absorbs every ball that touches it, one from its value each, and hides
// when its value is used up, so it takes exactly its start value of balls (one, for a start
// value of 0 or less). Its text reads "-{0}".

#include "puzzle/gates/BaseGateTriggerBall.h"

namespace ropefall {

class GateSubtraction : public BaseGateTriggerBall {
 public:
  GateSubtraction() { gateType = GateType::SubtractionGate; }
  GateSubtraction(const GateSubtraction& other) = default;

  using BaseGateTriggerBall::Init;  // the drawn or authored value
  void Init(int value) override;
  // One ball absorbed: value - 1; hidden at 0 or below.
  void TriggerBall();

  static void Reflect(eng::TypeBuilder<GateSubtraction>& t);

 private:
  void ShowValue();
};

}  // namespace ropefall
