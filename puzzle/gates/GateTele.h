#pragma once
// A teleport gate: a ball that touches it for the first time reappears at its exit, a spot
// along the exit gate, at rest. The exit is a teleport gate too (and may be touched directly);
// a ball does not go back through it. A gate without an exit lets balls pass untouched; the
// map check rejects an entry gate without one.

#include "puzzle/gates/BaseGateTriggerBall.h"

namespace eng {
class Transform;
}

namespace ropefall {

class GateTele : public BaseGateTriggerBall {
 public:
  eng::Ref<GateTele> gateOut;

  GateTele() { gateType = GateType::TeleGate; }
  GateTele(const GateTele& other) = default;

  GateTele* GateOut() const { return gateOut.Get(); }
  eng::Transform* TrsGateOut() const;

  static void Reflect(eng::TypeBuilder<GateTele>& t);
};

}  // namespace ropefall
