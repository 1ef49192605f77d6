#pragma once
// Summon: the summoning animation; its exit callback runs once, at the "Attack" event or at the
// animation's end, whichever comes first.

#include "battle/units/BaseState.h"

namespace ropefall {

class BaseSummonState : public BaseState {
 public:
  static constexpr const char* ATTACK_EVENT = "Attack";

  BaseSummonState() { stateId = StateID::Summon; }
  void RunState() override { PlayAnimation(animName, false, ScaledSpeed()); }
  void OnExitState() override;
  static void Reflect(eng::TypeBuilder<BaseSummonState>& t);

 protected:
  void OnAnimationEvent(std::string_view eventName) override {
    if (eventName == ATTACK_EVENT) OnExitState();
  }
  void OnAnimationComplete() override { OnExitState(); }
};

}  // namespace ropefall
