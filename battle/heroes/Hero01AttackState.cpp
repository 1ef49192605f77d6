/*
 * Fires on the attack events of a looping animation, then leaves through an optional end
 * animation. CountAndCheckTarget decides at each event whether PlayEndAttackAnim is called, and
 * _endPending separates the end animation's completion from those of the loop.
 */
#include "battle/heroes/Hero01AttackState.h"

#include "engine/anim/AnimationState.h"
#include "engine/content/Reflection.h"

namespace ropefall {

namespace {
constexpr float kEndMix = 0.05f;
}  // namespace

void Hero01AttackState::RunState() {
  _countAttack = 0;
  _endPending = false;
  // Without a multi-attack animation the normal one loops for several arrows as well.
  const bool multi = AttackCount() > 1 && !animNameMultiAttack.empty();
  PlayAnimation(multi ? animNameMultiAttack : animName, true, ScaledSpeed());
}

void Hero01AttackState::OnAnimationEvent(std::string_view eventName) {
  if (eventName != ATTACK_EVENT) return;
  if (CountAndCheckTarget()) PlayEndAttackAnim();
}

void Hero01AttackState::PlayEndAttackAnim() {
  if (!CanExitAttack()) return;
  // With no end animation there is no completion to wait for, so the state exits at once.
  if (animNameEndAttack.empty()) {
    OnExitState();
    return;
  }
  // OnAnimationComplete ignores completions while this is false, so without it the end animation
  // would never finish the state.
  _endPending = true;
  std::shared_ptr<eng::TrackEntry> entry =
      PlayAnimation(animNameEndAttack, false, ScaledSpeed(), /*fresh=*/false);
  if (entry) entry->SetMixDuration(kEndMix);
}

void Hero01AttackState::OnAnimationComplete() {
  if (!_endPending) return;
  _endPending = false;
  OnExitState();
}

std::vector<std::string> Hero01AttackState::AnimationNames() const {
  std::vector<std::string> names = VolleyAttackState::AnimationNames();
  // Optional animations are listed only when named.
  if (!animNameMultiAttack.empty()) names.push_back(animNameMultiAttack);
  if (!animNameEndAttack.empty()) names.push_back(animNameEndAttack);
  return names;
}

void Hero01AttackState::Reflect(eng::TypeBuilder<Hero01AttackState>& t) {
  t.Base<VolleyAttackState>();
  t.Field("animNameMultiAttack", &Hero01AttackState::animNameMultiAttack);
  t.Field("animNameEndAttack", &Hero01AttackState::animNameEndAttack);
}

ENG_REGISTER_TYPE(Hero01AttackState);

}  // namespace ropefall
