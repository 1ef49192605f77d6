#pragma once
// The flame's burn: half the carrier's attack at the first touch, times the stacks, raised by the
// hero's BurnDamage; each touch adds the hero's BurnStack + 1 stacks.

#include "battle/effects/DamageOverTimeEffect.h"

namespace ropefall::Hero04 {

class BurnEffect : public DamageOverTimeEffect {
 public:
  float BurnDamage = 0;

  BurnEffect() { Type = StatusEffectType::Burn; }
  BaseStatusEffect* SetDamageInit(float damage, float damagePercent) override;
  float TickAmount() const override;

  static void Reflect(eng::TypeBuilder<BurnEffect>& t);

 protected:
  int StackStep() const override;
};

}  // namespace ropefall::Hero04
