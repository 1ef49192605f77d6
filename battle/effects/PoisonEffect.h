#pragma once
// The seedlings' poison: a share of the hero's own live attack (whoever laid it) times the stacks,
// raised by the hero's PosionDamage.

#include "battle/effects/DamageOverTimeEffect.h"

namespace ropefall::Hero06 {

class PoisonEffect : public DamageOverTimeEffect {
 public:
  float damagePercent = 0.2f;

  PoisonEffect() { Type = StatusEffectType::Poison; }

  float TickAmount() const override;

  static void Reflect(eng::TypeBuilder<PoisonEffect>& t);

 protected:
  BaseCharacter* OriginFor(BaseCharacter* given) const override;
};

}  // namespace ropefall::Hero06
