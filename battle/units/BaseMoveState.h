#pragma once
// Move: the looping walk while a mover tweens the unit's position; the mover chooses the next
// state. An optional effect shows while walking and shrinks away when the walk is left.

#include "battle/units/BaseState.h"

namespace eng {
class ParticleSystem;
}

namespace ropefall {

class BaseMoveState : public BaseState {
 public:
  eng::Ref<eng::ParticleSystem> vfxMove;  // may be empty

  BaseMoveState() { stateId = StateID::Move; }
  void OnCreate(BaseCharacter* character, CharacterAnimController* controller,
                eng::SkeletonAnimation* animation) override;
  void RunState() override;
  // Shrinks the effect over 0.5 s; calls back at once.
  void ForceExitState(std::function<void()> onComplete) override;

  static void Reflect(eng::TypeBuilder<BaseMoveState>& t);

 protected:
  void ShrinkMoveEffect();
};

}  // namespace ropefall
