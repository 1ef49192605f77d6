#pragma once
// Block: the blocking hero takes a hit on its guard. 0.2 s after the animation it returns to
// Idle and reports its reaction over, once per block however often the exit is asked.

#include "battle/units/BaseState.h"
#include "foundation/audio/AudioType.h"

namespace eng {
class ParticleSystem;
}

namespace ropefall {

class BaseBlockState : public BaseState {
 public:
  eng::Ref<eng::ParticleSystem> vfx;  // required (content check)
  bool _isExitState = false;
  AudioType audioTypeBlock = AudioType::None;

  BaseBlockState() { stateId = StateID::Block; }
  void RunState() override;
  void OnExitState() override;

  static void Reflect(eng::TypeBuilder<BaseBlockState>& t);

 protected:
  void OnAnimationComplete() override { OnExitState(); }
};

}  // namespace ropefall
