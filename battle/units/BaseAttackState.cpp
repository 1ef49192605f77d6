/*
 * Carries out a strike when the animation reports its event: target check, damage, effect, then
 * sound. A failed check leaves the state with none of these. Derived states supply the damage
 * through MakeDamage.
 */
#include "battle/units/BaseAttackState.h"

#include "battle/units/BaseCharacter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

void BaseAttackState::PlayAttackEffect() {
  if (eng::ParticleSystem* vfx = vfxAttack.Get()) {
    GameExtension::Show(vfx);
    vfx->Play();
  }
}

void BaseAttackState::OnAnimationEvent(std::string_view eventName) {
  if (eventName != ATTACK_EVENT) return;
  if (!StrikeAtTarget()) {
    OnExitState();
    return;
  }
  AudioAttack();
}

bool BaseAttackState::StrikeAtTarget() {
  BaseCharacter* unit = MyCharacter();
  if (!unit) return false;
  if (!unit->TargetAble()) unit->UpdateTarget();
  // Asked again because UpdateTarget may find nobody; MakeDamage therefore starts with a target
  // set.
  if (!unit->TargetAble()) return false;
  MakeDamage();
  PlayAttackEffect();
  return true;
}

void BaseAttackState::Reflect(eng::TypeBuilder<BaseAttackState>& t) {
  t.Base<BaseState>();
  t.Field("vfxAttack", &BaseAttackState::vfxAttack);
  t.Field("audioTypeAttack", &BaseAttackState::audioTypeAttack);
}

ENG_REGISTER_TYPE(BaseAttackState);

}  // namespace ropefall
