#pragma once
// Hit: the reaction to a hit (a miss included). Its sound plays at the start and again at the
// end; at the end the unit returns to Idle and reports that its reaction is over
// (OnCharacterCanAddTurn). A death during it replaces it without that report.

#include "battle/units/BaseState.h"
#include "foundation/audio/AudioType.h"

namespace eng {
class ParticleSystem;
}

namespace ropefall {

class BaseHitState : public BaseState {
 public:
  eng::Ref<eng::ParticleSystem> vfxHit;  // may be empty
  AudioType audioTypeHit = AudioType::None;

  BaseHitState() { stateId = StateID::Hit; }
  void RunState() override;
  void OnExitState() override;

  static void Reflect(eng::TypeBuilder<BaseHitState>& t);

 protected:
  void OnAnimationComplete() override { OnExitState(); }
};

}  // namespace ropefall
