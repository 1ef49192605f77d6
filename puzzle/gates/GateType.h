#pragma once
// The kinds of gate. No gate class implements RandomGate.

namespace ropefall {

enum class GateType : int {
  ScaleGate = 0,
  SubtractionGate = 1,
  TeleGate = 2,
  BounceGate = 3,
  RandomGate = 4,
  LockGate = 5,
};

}  // namespace ropefall
