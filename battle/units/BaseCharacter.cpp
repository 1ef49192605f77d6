/*
 * Shared body of the battle units: set-up, health changes, status effects, state switches and
 * tweened moves. OnCreate has to run first, since it supplies the stats and the slot that
 * MoveBackBegin returns to. Damage lowers Hp and, once nothing is left, leads through Die into the
 * Die state. DashToTarget and DashBackAfterAttack form a pair that shares _isMoveToAttacked and
 * _posBeforeAttack.
 */
#include "battle/units/BaseCharacter.h"

#include "battle/effects/BaseStatusEffect.h"
#include "battle/front/TimeController.h"
#include "battle/heroes/CharacterEquipment.h"
#include "battle/units/BattleUtils.h"
#include "battle/units/CharacterAnimController.h"
#include "battle/units/HealthBar.h"
#include "data/stats/CharacterStatInfo.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

// Copies the template data only. Target, slot, block values, dash data and status effects keep
// their defaults, so a clone does not share the pooled effects of its source. A new template field
// has to be added here too, or clones lose it.
BaseCharacter::BaseCharacter(const BaseCharacter& other)
    : eng::Behaviour(other),
      teamId(other.teamId),
      characterType(other.characterType),
      characterAttackType(other.characterAttackType),
      characterStats(other.characterStats),
      healthBar(other.healthBar),
      characterAnimController(other.characterAnimController),
      skeletonAnimation(other.skeletonAnimation),
      posByHits(other.posByHits),
      posByBullets(other.posByBullets),
      posByNotify(other.posByNotify),
      characterEquipment(other.characterEquipment),
      ATTACK_RANGE(other.ATTACK_RANGE),
      ATTACK_RANGE_REAL(other.ATTACK_RANGE_REAL) {}

eng::Transform* BaseCharacter::PosBegin() const { return _posBegin.Get(); }

// This getter and the next two fall back to the unit's own transform when no anchor is set, so the
// damage methods can use the result unchecked. PosBegin has no such fallback.
eng::Transform* BaseCharacter::PosByHits() const {
  eng::Transform* t = posByHits.Get();
  return t ? t : GetTransform();
}

eng::Transform* BaseCharacter::PosByBullets() const {
  eng::Transform* t = posByBullets.Get();
  return t ? t : GetTransform();
}

eng::Transform* BaseCharacter::PosByNotify() const {
  eng::Transform* t = posByNotify.Get();
  return t ? t : GetTransform();
}

::ropefall::CharacterEquipment* BaseCharacter::CharacterEquipment() const {
  return characterEquipment.Get();
}

bool BaseCharacter::IsDie() const {
  // Exactly 0 counts as dead, which is the value Die writes. The cast only serves a read through
  // operator[].
  return const_cast<BaseCharacter*>(this)->characterStats[CharacterStatType::Hp].currentValue <= 0;
}

void BaseCharacter::OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) {
  if (CharacterAnimController* controller = characterAnimController.Get())
    controller->OnCreate(this, skeletonAnimation.Get());
  _posBegin = posBegin;
  _isMoveToAttacked = false;
  // A pooled unit starts clean of what its previous life left.
  damageBlock = 0;
  isBlocking = false;
  _isCounterAttacked = false;
  _targetAble.Reset();
  // Has to be false before RemoveAllStatusEffects below, which returns early while it is true and
  // would leave the previous life's effects on the unit.
  isApplyingEffect = false;
  InitStat(statInfo, 1);
  RemoveAllStatusEffects();
  // A walk-in must not stop closer than the strike distance: with ATTACK_RANGE 1 and
  // ATTACK_RANGE_REAL 1.2, the first becomes 1.2.
  if (ATTACK_RANGE < ATTACK_RANGE_REAL) ATTACK_RANGE = ATTACK_RANGE_REAL;
}

void BaseCharacter::InitStat(const CharacterStatInfo& statInfo, float scaleStat) {
  // The stats are filled first because the bar is set up from them.
  characterStats.Init(statInfo, scaleStat);
  if (HealthBar* bar = healthBar.Get())
    bar->Setup(characterStats[CharacterStatType::Hp], &characterStats[CharacterStatType::Def]);
}

bool BaseCharacter::CanMultiAttack() {
  return characterAttackType == CharacterAttackType::Range || !NeedMoveToAttack();
}

void BaseCharacter::ForceSetState(StateID stateID, std::function<void()> callbackExit) {
  if (CharacterAnimController* controller = characterAnimController.Get())
    controller->ForceSetState(stateID, std::move(callbackExit));
}

// Without a controller onComplete is still called, so a caller waiting for it goes on.
// ForceSetState drops its callback in that case.
void BaseCharacter::ForceExitState(StateID stateID, std::function<void()> onComplete) {
  if (CharacterAnimController* controller = characterAnimController.Get())
    controller->ForceExitState(stateID, std::move(onComplete));
  else if (onComplete)
    onComplete();
}

StateID BaseCharacter::CurrentStateID() const {
  CharacterAnimController* controller = characterAnimController.Get();
  return controller ? controller->CurrentStateID() : StateID::Idle;
}

void BaseCharacter::BlockDmg() { ForceSetState(StateID::Block, nullptr); }

void BaseCharacter::ApplyBlockDamage(float) {}

void BaseCharacter::TakenDamage(float damage) {
  // Entered before the damage is counted, so that on a killing blow the Die state comes after Hit
  // and not before it. A miss goes through Hit as well.
  ForceSetState(StateID::Hit, nullptr);
  if (damage <= 0) {
    BattleUtils::SpawnTextBattle(PosByNotify()->Position(), "Miss", TextFlyType::Miss);
    return;
  }
  BaseStat& hp = characterStats[CharacterStatType::Hp];
  // With Hp 10 and damage 12 the value falls to -2, IsDie holds and Die sets it to 0.
  hp.currentValue -= damage;
  if (HealthBar* bar = healthBar.Get()) bar->UpdateHealthBar(hp);
  if (IsDie()) Die();
}

void BaseCharacter::TakenDamageSideVfx(float damage) {
  // Only an idle unit shows the reaction; a tick must not cut off an attack, a move or a hit in
  // progress.
  if (CurrentStateID() == StateID::Idle) ForceSetState(StateID::HitSideVfx, nullptr);
  if (damage <= 0) {
    BattleUtils::SpawnTextBattle(PosByNotify()->Position(), "Miss", TextFlyType::Miss);
    return;
  }
  BattleUtils::SpawnTextDmg(PosByNotify()->Position(), damage, TextFlyType::NormalDmg, true);
  BaseStat& hp = characterStats[CharacterStatType::Hp];
  hp.currentValue -= damage;
  if (HealthBar* bar = healthBar.Get()) bar->UpdateHealthBar(hp);
  if (IsDie()) Die();
}

void BaseCharacter::LifeSteal(float damage) {
  BaseStat& hp = characterStats[CharacterStatType::Hp];
  hp.currentValue += damage;
  // Healing stops at initValue: with a maximum of 100, 90 + 20 ends at 100.
  if (hp.currentValue > hp.initValue)
    hp.currentValue = hp.initValue;
  else
    VFXLifeSteal();
  if (HealthBar* bar = healthBar.Get()) bar->UpdateHealthBar(hp);
  GameSignal::Quest().OnHealHp.Dispatch(QuestValue(damage));
}

void BaseCharacter::Die() {
  // Makes IsDie true also when Die is called on a unit that still has health, and clears the
  // negative rest of an overkill.
  characterStats[CharacterStatType::Hp].currentValue = 0;
  RemoveAllStatusEffects();
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayAudio(AudioType::SFX_EnemyDeath);
    audio->PlayVibrate(0.5f, 0.5f);
  }
  ForceSetState(StateID::Die, nullptr);
}

void BaseCharacter::AddStatusEffect(BaseCharacter* origin, BaseStatusEffect* newEffect) {
  if (IsDie() || !newEffect) return;
  auto held = sideEffects.find(newEffect->Type);
  // One effect is held per type: a second one stacks on it and spawns nothing. An entry whose Ref
  // is empty does not count and is overwritten at the end.
  if (held != sideEffects.end() && held->second) {
    held->second->StackEffect();
    return;
  }
  BaseStatusEffect* effect = QelPool::Spawn(newEffect, GetTransform());
  if (!effect) return;
  effect->Create(origin, this);
  effect->SetDamageInit(characterStats[CharacterStatType::Atk].currentValue, 0.5f);
  effect->SetLocalPosition({0, 0});
  effect->ShowObj();
  sideEffects[effect->Type] = effect;
}

void BaseCharacter::RemoveStatusEffect(StatusEffectType effectType) {
  auto held = sideEffects.find(effectType);
  if (held == sideEffects.end()) return;
  if (BaseStatusEffect* effect = held->second.Get()) {
    effect->RemoveEffect();
    QelPool::DeSpawn(effect->GetGameObject());
  }
  // Erased also when the Ref is empty, so no stale entry stays behind.
  sideEffects.erase(held);
}

void BaseCharacter::RemoveAllStatusEffects() {
  // Clearing the map would invalidate the iterators of a loop over it. A tick can kill its carrier
  // through TakenDamageSideVfx and Die, so a call made during the ticking does nothing.
  if (sideEffects.empty() || isApplyingEffect) return;
  for (auto& [type, ref] : sideEffects) {
    if (BaseStatusEffect* effect = ref.Get()) {
      effect->RemoveEffect();
      QelPool::DeSpawn(effect->GetGameObject());
    }
  }
  sideEffects.clear();
}

void BaseCharacter::SetSortingOrder(int newOrder) {
  if (eng::SkeletonAnimation* body = skeletonAnimation.Get()) body->SetSortingOrder(newOrder);
}

void BaseCharacter::MoveToTarget(eng::Transform* target, std::function<void()> onComplete,
                                 float duration) {
  // A caller that waits for onComplete must pass a target: null returns without calling it.
  if (!target) return;
  if (duration <= 0) {
    GetTransform()->SetPosition(target->Position());
    if (onComplete) onComplete();
    return;
  }
  ForceSetState(StateID::Move, nullptr);
  // The target's position is read once, here; a target that moves later is not followed.
  eng::Tweens::Move(GetTransform(), target->Position(), duration)
      .OnComplete([this, done = std::move(onComplete)] {
        ForceSetState(StateID::Idle, nullptr);
        if (done) done();
      });
}

void BaseCharacter::MoveBackBegin(std::function<void()> onComplete, float duration) {
  eng::Transform* slot = _posBegin.Get();
  if (!slot) return;
  if (duration <= 0) {
    GetTransform()->SetPosition(slot->Position());
    if (onComplete) onComplete();
    return;
  }
  ForceSetState(StateID::Move, nullptr);
  eng::Tweens::Move(GetTransform(), slot->Position(), duration)
      .OnComplete([this, done = std::move(onComplete)] {
        // Idle comes last, so it replaces a state set by the callback. In MoveToTarget the
        // callback comes last and its state stays.
        if (done) done();
        ForceSetState(StateID::Idle, nullptr);
      });
}

void BaseCharacter::DashToTarget(float baseDuration) {
  BaseCharacter* target = _targetAble.Get();
  if (!target) {
    ForceSetState(StateID::Attack, nullptr);
    return;
  }
  eng::Transform* self = GetTransform();
  _isMoveToAttacked = true;
  // Saved before the tween moves the unit, as this is the point DashBackAfterAttack returns to.
  _posBeforeAttack = self->Position();
  const float distance = BattleUtils::GetDistanceTarget(self, target->GetTransform());
  eng::Vec3 away = self->Position() - target->GetTransform()->Position();
  const float length = away.Length();
  // Avoids a division by zero: two units on the same spot give a zero direction, and the dash then
  // ends where it began.
  away = length > 0.00001f ? away / length : eng::Vec3{};
  // With the unit at x 0, the target at x 5 and a distance of 5, away is -1 and the end is 0 + (5
  // - 1.2) = 3.8. A unit already closer than 1.2 gets a negative step and backs off to that
  // distance.
  const eng::Vec3 end = self->Position() - away * (distance - ATTACK_RANGE_REAL);
  ForceSetState(StateID::Move, nullptr);
  eng::Ref<BaseCharacter> unit(this);
  // At game speed 2 a base duration of 0.4 s takes 0.2 s.
  eng::Tweens::Move(self, end, baseDuration / TimeController::GameSpeed()).OnComplete([unit] {
    if (BaseCharacter* u = unit.Get()) u->ForceSetState(StateID::Attack, nullptr);
  });
}

void BaseCharacter::DashBackAfterAttack(float baseDuration) {
  if (!_isMoveToAttacked) {
    ForceSetState(StateID::Idle, nullptr);
    GameSignal::Battle().OnCharacterAttacked.Dispatch();
    return;
  }
  // Cleared before the way back starts, so the next action without a dash takes the short branch
  // above.
  _isMoveToAttacked = false;
  ForceSetState(StateID::Move, nullptr);
  eng::Ref<BaseCharacter> unit(this);
  eng::Tweens::Move(GetTransform(), _posBeforeAttack, baseDuration / TimeController::GameSpeed())
      .OnComplete([unit] {
        if (BaseCharacter* u = unit.Get()) u->ForceSetState(StateID::Idle, nullptr);
        // Stands outside the unit check: the end of the action is reported even when the Ref has
        // become empty.
        GameSignal::Battle().OnCharacterAttacked.Dispatch();
      });
}

// MoveToTarget and MoveBackBegin capture a bare `this`, so their tweens must not run on after the
// unit is disabled.
void BaseCharacter::OnDisable() { eng::Tweens::KillTarget(GetTransform()); }

void BaseCharacter::Reflect(eng::TypeBuilder<BaseCharacter>& t) {
  t.Field("teamId", &BaseCharacter::teamId);
  t.Field("characterType", &BaseCharacter::characterType);
  t.Field("characterAttackType", &BaseCharacter::characterAttackType);
  t.Field("healthBar", &BaseCharacter::healthBar);
  t.Field("characterAnimController", &BaseCharacter::characterAnimController);
  t.Field("skeletonAnimation", &BaseCharacter::skeletonAnimation);
  t.Field("posByHits", &BaseCharacter::posByHits);
  t.Field("posByBullets", &BaseCharacter::posByBullets);
  t.Field("posByNotify", &BaseCharacter::posByNotify);
  t.Field("characterEquipment", &BaseCharacter::characterEquipment);
  t.Field("ATTACK_RANGE", &BaseCharacter::ATTACK_RANGE);
  t.Field("ATTACK_RANGE_REAL", &BaseCharacter::ATTACK_RANGE_REAL);
}

ENG_REGISTER_TYPE(BaseCharacter);

}  // namespace ropefall
