/*
 * Drives two kinds of attack from one set of animation callbacks. OnEnterState picks the kind and
 * leads to RunState, directly or through the start animation. Events in the main animation then
 * fire rockets, and its completions decide when OnExitState runs. Landing rockets report back
 * through FireRocket's callback, which updates the dot bar and may end the action, so charge grows
 * on landing, not on launch. _inLoop separates the main animation from the start and end ones, and
 * _onOnceDone holds the step that follows those.
 */
#include "battle/heroes/Hero05AttackState.h"

#include "battle/front/BattleController.h"
#include "battle/heroes/DotBarHolder.h"
#include "battle/heroes/Hero05Range.h"
#include "battle/projectiles/BaseBullet.h"
#include "battle/units/BaseCharacter.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/anim/AnimationState.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

Hero05Range* Hero05AttackState::hero() const { return dynamic_cast<Hero05Range*>(MyCharacter()); }

int Hero05AttackState::AtkCountForSpecial() const {
  const Hero05Range* h = hero();
  return h ? h->atkCountForSpecial : 0;
}

bool Hero05AttackState::CanTriggerAttackSpecial() const {
  // The hero check matters: without a hero the threshold reads 0, and a charge of 0 would pass.
  return hero() && _countAttackNormal >= AtkCountForSpecial();
}

int Hero05AttackState::AtkCountSpecial() const {
  // Read from the shared hero stats, with the fraction cut off: 2.9 gives 2 + 1 = 3 rockets.
  return static_cast<int>(
             BattleController::StatHero()[CharacterStatType::HellFireRocket].currentValue) +
         1;
}

bool Hero05AttackState::CanAttackSpecial() const {
  return _countAttackSpecial < AtkCountSpecial() && CanTriggerAttackSpecial();
}

void Hero05AttackState::OnCreate(BaseCharacter* character, CharacterAnimController* controller,
                                 eng::SkeletonAnimation* animation) {
  BaseHeroAttackState::OnCreate(character, controller, animation);
  _countAttackNormal = 0;
}

void Hero05AttackState::OnEnterState() {
  _leaving = false;
  _inLoop = false;
  // Decided once on entry, so charge gained during a normal attack waits for the next entry.
  isAttackingSpecial = CanAttackSpecial();
  if (isAttackingSpecial) {
    RunState();
    return;
  }
  eng::Ref<Hero05AttackState> self(this);
  PlayAnimationOnce(animNameStart, [self] {
    if (Hero05AttackState* state = self.Get()) state->RunState();
  });
}

void Hero05AttackState::PlayAnimationOnce(const std::string& name,
                                          std::function<void()> onComplete) {
  // Attack events in a start or end animation are ignored while this is false.
  _inLoop = false;
  _onOnceDone = std::move(onComplete);
  if (std::shared_ptr<eng::TrackEntry> entry =
          PlayAnimation(name, false, ScaledSpeed(), /*fresh=*/false))
    entry->SetMixDuration(kMix);
}

void Hero05AttackState::RunState() {
  // A finished volley leaves this at its limit, which keeps CanAttackSpecial false. Clearing it
  // here lets a later volley qualify.
  _countAttackSpecial = 0;
  _countAttack = 0;
  _onOnceDone = nullptr;
  _inLoop = true;
  // A single normal rocket needs no repeat; a volley loops even for one.
  const bool loop = isAttackingSpecial || AttackCount() > 1;
  PlayAnimation(isAttackingSpecial ? animNameSpecial : animNameNormal, loop, ScaledSpeed(),
                /*fresh=*/false);
}

void Hero05AttackState::OnAnimationEvent(std::string_view eventName) {
  if (eventName != ATTACK_EVENT || !_inLoop) return;
  ++_countAttack;
  StrikeOrLeave();
}

void Hero05AttackState::OnAnimationComplete() {
  if (!IsCurrent()) return;
  if (_onOnceDone) {
    // Moved out before the call because the step itself changes _onOnceDone: RunState clears it,
    // which would destroy the function while it runs.
    std::function<void()> next = std::move(_onOnceDone);
    _onOnceDone = nullptr;
    next();
    return;
  }
  if (!_inLoop) return;
  // Checked at the end of a pass, so the animation finishes after the last rocket is fired.
  if (isAttackingSpecial ? !CanAttackSpecial() : CanExitAttack()) OnExitState();
}

void Hero05AttackState::OnExitState() {
  // The end animation keeps this state current for a while, so a second call must not restart it.
  // OnEnterState clears the flag.
  if (_leaving) return;
  _leaving = true;
  _inLoop = false;
  // A volley skipped the start animation and skips the end one too.
  if (isAttackingSpecial) {
    EnterIdle();
    return;
  }
  eng::Ref<Hero05AttackState> self(this);
  PlayAnimationOnce(animNameEnd, [self] {
    if (Hero05AttackState* state = self.Get()) state->EnterIdle();
  });
}

void Hero05AttackState::MakeDamage() {
  if (!(CanAttackSpecial() && isAttackingSpecial)) {
    OnNormalAttack();
    return;
  }
  ++_countAttackSpecial;
  // The count was just raised, so this holds on the last rocket: with 3 per volley, 1 and 2 are
  // below 3 but 3 is not. hero() is non-null here because CanAttackSpecial passed above.
  if (!CanAttackSpecial()) {
    // The volley's last rocket: the bar shows the charge again, from nothing.
    if (Hero05::DotBarHolder* bar = hero()->DotBarHolder()) bar->Change(true);
    ResetDotNormal();
  }
  OnFullAttackReady();
}

void Hero05AttackState::OnNormalAttack() {
  FireRocket(bulletNormal, AudioType::SFX_Hero_5_Attack_Normal,
             AudioType::SFX_Hero_5_Explosion_Normal, [](Hero05AttackState& state) {
               state.AddDotNormal();
               // A rocket that lands while others of a normal attack are still to be fired does
               // not end the action.
               return state.isAttackingSpecial || state.CanExitAttack();
             });
}

void Hero05AttackState::OnFullAttackReady() {
  FireRocket(bulletSpecial, AudioType::SFX_Hero_5_Attack_Special,
             AudioType::SFX_Hero_5_Explosion_Special, [](Hero05AttackState& state) {
               state.RemoveDotSpecial();
               // By the last launch the charge is empty and the count is full, so landings from
               // then on end the action.
               return !state.isAttackingSpecial || !state.CanAttackSpecial();
             });
}

void Hero05AttackState::FireRocket(const eng::AssetRef<eng::Prefab>& bullet, AudioType launch,
                                   AudioType explosion,
                                   std::function<bool(Hero05AttackState&)> landed) {
  if (!MyCharacter()) return;
  PlayAudio(launch);
  eng::Ref<Hero05AttackState> self(this);
  BaseBullet::Fire(bullet, MyCharacter(), BulletPoint(), [self, explosion, landed] {
    Hero05AttackState* state = self.Get();
    if (!state) return;
    // The verdict is taken before the signal goes out, since listeners may move the battle on. If
    // the state is gone, neither sound nor signal follows.
    const bool actionOver = landed(*state);
    PlayAudio(explosion);
    if (actionOver) GameSignal::Battle().OnCharacterAttacked.Dispatch();
  });
}

void Hero05AttackState::AddDotNormal() {
  // The charge may overshoot: with a threshold of 5 and a step of 2 it goes 2, 4, 6, and the third
  // landing readies the volley. The excess is dropped when the volley empties it.
  _countAttackNormal += stepAttack();
  Hero05Range* h = hero();
  Hero05::DotBarHolder* bar = h ? h->DotBarHolder() : nullptr;
  if (bar) bar->UpdateDotNormal(_countAttackNormal, CanTriggerAttackSpecial());
  if (!CanTriggerAttackSpecial()) return;
  if (bar) bar->Change(false);
  // Sizes the special dots for the coming volley once the bar has switched over.
  ResetDotSpecial();
}

void Hero05AttackState::ResetDotNormal() {
  _countAttackNormal = 0;
  Hero05Range* h = hero();
  if (Hero05::DotBarHolder* bar = h ? h->DotBarHolder() : nullptr) bar->ResetDotNormal();
}

void Hero05AttackState::ResetDotSpecial() {
  Hero05Range* h = hero();
  if (Hero05::DotBarHolder* bar = h ? h->DotBarHolder() : nullptr)
    bar->ResetDotSpecial(AtkCountSpecial());
}

void Hero05AttackState::RemoveDotSpecial() {
  Hero05Range* h = hero();
  if (Hero05::DotBarHolder* bar = h ? h->DotBarHolder() : nullptr)
    bar->UpdateDotSpecial(_countAttackSpecial);
}

std::vector<std::string> Hero05AttackState::AnimationNames() const {
  std::vector<std::string> names;
  for (const std::string* name : {&animNameStart, &animNameNormal, &animNameSpecial, &animNameEnd})
    if (!name->empty()) names.push_back(*name);
  return names;
}

std::vector<std::string> Hero05AttackState::Problems() const {
  std::vector<std::string> problems = BaseHeroAttackState::Problems();
  CheckBullet("bulletNormal", bulletNormal, problems);
  CheckBullet("bulletSpecial", bulletSpecial, problems);
  return problems;
}

void Hero05AttackState::Reflect(eng::TypeBuilder<Hero05AttackState>& t) {
  t.Base<BaseHeroAttackState>();
  t.Field("bulletNormal", &Hero05AttackState::bulletNormal);
  t.Field("bulletSpecial", &Hero05AttackState::bulletSpecial);
  t.Field("animNameNormal", &Hero05AttackState::animNameNormal);
  t.Field("animNameSpecial", &Hero05AttackState::animNameSpecial);
  t.Field("animNameEnd", &Hero05AttackState::animNameEnd);
  t.Field("animNameStart", &Hero05AttackState::animNameStart);
}

ENG_REGISTER_TYPE(Hero05AttackState);

}  // namespace ropefall
