#pragma once
// Base of every attack state: the strike lands at the animation event "Attack" (MakeDamage),
// with an optional effect and a sound.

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
  // Deals the strike's damage (or launches its projectile).
  virtual void MakeDamage() {}
  void AudioAttack() { PlayAudio(audioTypeAttack); }

  static void Reflect(eng::TypeBuilder<BaseAttackState>& t);

 protected:
  void PlayAttackEffect();
  // The moment of impact, at the "Attack" event: the strike at the unit's target (looked for
  // again when it has none), then the effect. False, with nothing dealt, when no target lives.
  bool StrikeAtTarget();
};

}  // namespace ropefall
