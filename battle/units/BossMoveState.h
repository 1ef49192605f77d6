#pragma once
// A boss's walk: leaving it first plays a stop animation, then shrinks the move effect.

#include <string>

#include "battle/units/BaseMoveState.h"

namespace ropefall {

class BossMoveState : public BaseMoveState {
 public:
  std::string animMoveEnd;

  void RunState() override;
  void ForceExitState(std::function<void()> onComplete) override;
  std::vector<std::string> AnimationNames() const override;

  static void Reflect(eng::TypeBuilder<BossMoveState>& t);

 protected:
  void OnAnimationComplete() override;

 private:
  std::function<void()> _onMoveEnd;
  bool _stopping = false;
};

}  // namespace ropefall
