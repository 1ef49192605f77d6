/*
 * Turns the events of a looping animation into counted throws, with RunState clearing the count
 * before the loop starts.
 */
#include "battle/heroes/Hero03AttackState.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void Hero03AttackState::RunState() {
  _countAttack = 0;
  PlayAnimation(animName, true, ScaledSpeed());
}

void Hero03AttackState::OnAnimationEvent(std::string_view eventName) {
  if (eventName == ATTACK_EVENT) CountAndCheckTarget();
}

void Hero03AttackState::OnAnimationComplete() {
  // Leaving waits for a completed loop, so the last throw's motion plays out.
  if (IsCurrent() && CanExitAttack()) OnExitState();
}

void Hero03AttackState::Reflect(eng::TypeBuilder<Hero03AttackState>& t) {
  t.Base<VolleyAttackState>();
}

ENG_REGISTER_TYPE(Hero03AttackState);

}  // namespace ropefall
