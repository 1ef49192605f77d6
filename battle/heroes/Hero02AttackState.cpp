/*
 * Runs a melee stop of one or more strikes, each a one-shot animation. OnEnterState takes the
 * rolls from Hero02Melee, RunState starts a strike, the attack event counts it, and
 * OnAnimationComplete schedules either another strike or the leave. _countAttack counts within the
 * current set, while _countIndexAttack runs on across stops to rotate animations and sounds.
 */
#include "battle/heroes/Hero02AttackState.h"

#include "battle/front/BattleSession.h"
#include "battle/front/TimeController.h"
#include "battle/heroes/Hero02Melee.h"
#include "battle/units/BattleUtils.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

const std::string& Hero02AttackState::CurrentAniAttack() const {
  if (aniAttacks.empty()) return animName;
  // With three animations, indices 0, 1, 2, 3 pick 0, 1, 2, 0. The sound list wraps by its own
  // length.
  return aniAttacks[static_cast<size_t>(_countIndexAttack) % aniAttacks.size()];
}

AudioType Hero02AttackState::CurrentAudioAttack() const {
  if (audioAttacks.empty()) return audioTypeAttack;
  return audioAttacks[static_cast<size_t>(_countIndexAttack) % audioAttacks.size()];
}

void Hero02AttackState::OnEnable() {
  _countIndexAttack = 0;
  GameExtension::Hide(trailWeapon.Get());
}

void Hero02AttackState::OnEnterState() {
  OnEnterAttackCount();
  RunState();
}

void Hero02AttackState::OnEnterAttackCount() {
  _attackCount = 1;
  _countAttack = 0;
  if (auto* hero = dynamic_cast<Hero02Melee*>(MyCharacter())) {
    // The rolls serve the first stop of the action only.
    isDoubleAttack = hero->isDoubleAttack;
    isTripleAttack = hero->isTripleAttack;
    hero->isDoubleAttack = false;
    hero->isTripleAttack = false;
  } else {
    isDoubleAttack = false;
    isTripleAttack = false;
  }
  // The result is not needed here: the call only turns a roll into a strike count, and one strike
  // stands if there is none.
  CanContinueAttack();
}

// Each roll is cleared as it is used. If both are set, the triple goes first with 3 strikes and
// the double, still set, can add 2 more when those are done.
bool Hero02AttackState::CanContinueAttack() {
  if (isDoubleAttack && !isTripleAttack) {
    isDoubleAttack = false;
    SetAttackCount(2, "Double Attack");
    return true;
  }
  if (isTripleAttack) {
    isTripleAttack = false;
    SetAttackCount(3, "Triple Attack");
    return true;
  }
  return false;
}

void Hero02AttackState::SetAttackCount(int count, const std::string& text) {
  _attackCount = count;
  // The new set is counted from zero, or strikes already made would shorten it.
  _countAttack = 0;
  if (BaseCharacter* unit = MyCharacter())
    BattleUtils::SpawnTextBattle(unit->PosByNotify()->Position(), text, TextFlyType::Miss);
}

void Hero02AttackState::RunState() {
  eng::TrailRenderer* trail = trailWeapon.Get();
  // Old trail points would otherwise be joined to the new swing as a streak.
  if (trail) trail->Clear();
  BaseCharacter* unit = MyCharacter();
  BaseCharacter* target = unit ? unit->TargetAble() : nullptr;
  // Checked before every strike, so a target that dies during the set ends the stop early.
  if (!target || target->IsDie()) {
    After(kStopEnd, &Hero02AttackState::Leave);
    return;
  }
  PlayAnimation(CurrentAniAttack(), false, TimeController::GameSpeed());
  PlayAudio(CurrentAudioAttack());
  GameExtension::Show(trail);
}

void Hero02AttackState::OnAnimationEvent(std::string_view eventName) {
  if (eventName != ATTACK_EVENT) return;
  ++_countAttack;
  ++_countIndexAttack;
  StrikeOrLeave();
}

void Hero02AttackState::MakeDamage() {
  BaseCharacter* unit = MyCharacter();
  if (unit) BattleUtils::MakeDamageWithPercent(unit, unit->TargetAble(), damagePercent);
}

void Hero02AttackState::OnAnimationComplete() {
  // A completion can arrive after another state has taken over.
  if (!IsCurrent()) return;
  // CanContinueAttack uses up a roll, so it must be asked only once the set is done. For a double,
  // the first completion sees 1 < 2 and repeats; the second sees 2 and moves on.
  if (_countAttack < _attackCount || CanContinueAttack())
    After(kBetweenStrikes, &Hero02AttackState::RunState);
  else
    After(kStopEnd, &Hero02AttackState::Leave);
}

// Runs `next` after the delay only if this state still exists, the same battle session is running
// and the state is still current; otherwise the step is dropped.
void Hero02AttackState::After(float delay, void (Hero02AttackState::*next)()) {
  eng::Ref<Hero02AttackState> self(this);
  const uint64_t session = BattleSession::Current();
  GameExtension::TimeOut(
      this,
      [self, session, next] {
        Hero02AttackState* state = self.Get();
        if (state && BattleSession::Still(session) && state->IsCurrent()) (state->*next)();
      },
      delay);
}

void Hero02AttackState::OnExitState() {
  // Hidden here so that the trail does not outlast the attack, whichever path led to the exit.
  GameExtension::Hide(trailWeapon.Get());
  BaseHeroAttackState::OnExitState();
}

std::vector<std::string> Hero02AttackState::AnimationNames() const {
  std::vector<std::string> names = aniAttacks;
  // Matches CurrentAniAttack, which plays animName only when the list is empty.
  if (names.empty()) names.push_back(animName);
  return names;
}

void Hero02AttackState::Reflect(eng::TypeBuilder<Hero02AttackState>& t) {
  t.Base<BaseHeroAttackState>();
  t.Field("aniAttacks", &Hero02AttackState::aniAttacks);
  t.Field("audioAttacks", &Hero02AttackState::audioAttacks);
  t.Field("trailWeapon", &Hero02AttackState::trailWeapon);
  t.Field("damagePercent", &Hero02AttackState::damagePercent);
}

ENG_REGISTER_TYPE(Hero02AttackState);

}  // namespace ropefall
