#pragma once
// Idle: the unit's looping rest animation, blended in over 0.1 s at the battle speed. It never
// ends by itself.

#include "battle/units/BaseState.h"

namespace ropefall {

class BaseIdleState : public BaseState {
 public:
  BaseIdleState() { stateId = StateID::Idle; }
  void RunState() override;
  static void Reflect(eng::TypeBuilder<BaseIdleState>& t);
};

}  // namespace ropefall
