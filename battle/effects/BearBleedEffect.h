#pragma once
// The bear's bleed: half the carrier's attack at the first swipe, times the stacks, raised by the
// hero's BearBleed.

#include "battle/effects/DamageOverTimeEffect.h"

namespace ropefall::Hero03 {

class BearBleedEffect : public DamageOverTimeEffect {
 public:
  float bleedDamage = 0;

  BearBleedEffect() { Type = StatusEffectType::Bleed; }
  BaseStatusEffect* SetDamageInit(float damage, float damagePercent) override;
  float TickAmount() const override;

  static void Reflect(eng::TypeBuilder<BearBleedEffect>& t);
};

}  // namespace ropefall::Hero03
