/*
 * Leaving the walk takes two steps: ForceExitState stores the callback and starts the stop
 * animation, and that animation's completion runs the base exit with it.
 */
#include "battle/units/BossMoveState.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void BossMoveState::RunState() {
  // Cancels a stop cut short by re-entry; otherwise the new walk's first completed loop would
  // count as its end.
  _stopping = false;
  BaseMoveState::RunState();
}

void BossMoveState::ForceExitState(std::function<void()> onComplete) {
  _onMoveEnd = std::move(onComplete);
  _stopping = true;
  PlayAnimation(animMoveEnd, false, ScaledSpeed());
}

void BossMoveState::OnAnimationComplete() {
  if (!_stopping) return;  // a loop of the walk itself
  _stopping = false;
  BaseMoveState::ForceExitState(std::move(_onMoveEnd));
  _onMoveEnd = nullptr;
}

std::vector<std::string> BossMoveState::AnimationNames() const { return {animName, animMoveEnd}; }

void BossMoveState::Reflect(eng::TypeBuilder<BossMoveState>& t) {
  t.Base<BaseMoveState>();
  t.Field("animMoveEnd", &BossMoveState::animMoveEnd);
}

ENG_REGISTER_TYPE(BossMoveState);

}  // namespace ropefall
