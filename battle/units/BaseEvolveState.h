#pragma once
// Evolve: a transformation animation; at its end the exit callback given with it runs once.

#include "battle/units/BaseState.h"

namespace ropefall {

class BaseEvolveState : public BaseState {
 public:
  BaseEvolveState() { stateId = StateID::Evolve; }
  void RunState() override { PlayAnimation(animName, false, ScaledSpeed()); }
  void OnExitState() override;
  static void Reflect(eng::TypeBuilder<BaseEvolveState>& t);

 protected:
  void OnAnimationComplete() override { OnExitState(); }
};

}  // namespace ropefall
