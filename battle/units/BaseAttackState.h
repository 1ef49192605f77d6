#pragma once
// Base of every attack state: the strike animation plays once at the battle speed, the strike
// lands at its event "Attack" (MakeDamage) with an optional effect and a sound, and its end
// leaves the state (OnExitState: each side says what follows).

#include "battle/units/BaseState.h"
#include "foundation/audio/AudioType.h"

namespace eng {
class ParticleSystem;
}

namespace ropefall {

class BaseAttackState : public BaseState {
 public:
  static constexpr const char* ATTACK_EVENT = "Attack";

  eng::Ref<eng::ParticleSystem> vfxAttack;  // may be empty
  AudioType audioTypeAttack = AudioType::None;

  BaseAttackState() { stateId = StateID::Attack; }
  // The strike animation, once, at the battle speed.
  void RunState() override { PlayAnimation(animName, false, ScaledSpeed()); }
  // Deals the strike's damage (or launches its projectile).
  virtual void MakeDamage() {}
  void AudioAttack() { PlayAudio(audioTypeAttack); }

  static void Reflect(eng::TypeBuilder<BaseAttackState>& t);

 protected:
  // At "Attack": the strike and its sound; without a living target the state is left instead.
  void OnAnimationEvent(std::string_view eventName) override;
  void OnAnimationComplete() override { OnExitState(); }
  void PlayAttackEffect();
  // The moment of impact, at the "Attack" event: the strike at the unit's target (looked for
  // again when it has none), then the effect. False, with nothing dealt, when no target lives.
  bool StrikeAtTarget();
};

}  // namespace ropefall
