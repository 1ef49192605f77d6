#pragma once
// The flinch at a status-effect tick: back to Idle at the end, with no report, since damage
// over time takes no part in a turn's completion.

#include "battle/units/BaseState.h"

namespace ropefall {

class BaseHitSideVFXState : public BaseState {
 public:
  BaseHitSideVFXState() { stateId = StateID::HitSideVfx; }
  void RunState() override;
  static void Reflect(eng::TypeBuilder<BaseHitSideVFXState>& t);

 protected:
  void OnAnimationComplete() override { EnterIdle(); }
};

}  // namespace ropefall
