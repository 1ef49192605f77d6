#pragma once
// A bounce gate: a ball that touches it for the first time is thrown up toward the middle of
// the screen as a trigger (it falls through what is not a wall until it touches a wall, another
// ball or the receiver), and may then pass the other gates again, never this one.

#include "puzzle/gates/BaseGateTriggerBall.h"

namespace ropefall {

class GateBounce : public BaseGateTriggerBall {
 public:
  float bounceValue = 3;  // the base upward speed, metres per second

  GateBounce() { gateType = GateType::BounceGate; }
  GateBounce(const GateBounce& other) = default;

  float BounceValue() const { return bounceValue; }

  static void Reflect(eng::TypeBuilder<GateBounce>& t);
};

}  // namespace ropefall
