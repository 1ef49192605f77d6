#pragma once
// The rocket's burn: a share of the shooter's live attack times the stacks, raised by the hero's
// BurnDamageMissile; each rocket adds the hero's BurnMissile + 1 stacks.

#include "battle/effects/DamageOverTimeEffect.h"

namespace ropefall::Hero05 {

class BurnMissileEffect : public DamageOverTimeEffect {
 public:
  float damagePercent = 0.2f;

  BurnMissileEffect() { Type = StatusEffectType::BurnMissile; }

  float TickAmount() const override;

  static void Reflect(eng::TypeBuilder<BurnMissileEffect>& t);

 protected:
  int StackStep() const override;
};

}  // namespace ropefall::Hero05
