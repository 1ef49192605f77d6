/*
 * Computes the rocket's burn from live stats, with no stored damage base.
 */
#include "battle/effects/BurnMissileEffect.h"

#include "engine/content/Reflection.h"

namespace ropefall::Hero05 {

int BurnMissileEffect::StackStep() const {
  return WholeHeroStat(CharacterStatType::BurnMissile) + 1;
}

// With a share of 0.2, 3 stacks, an attack of 100 and a stat of 0.5, a tick is 90. It drops to 0
// when the origin is gone.
float BurnMissileEffect::TickAmount() const {
  return damagePercent * static_cast<float>(_Amount) * OriginAtk() *
         (HeroStat(CharacterStatType::BurnDamageMissile) + 1);
}

void BurnMissileEffect::Reflect(eng::TypeBuilder<BurnMissileEffect>& t) {
  t.Base<DamageOverTimeEffect>();
  t.Field("damagePercent", &BurnMissileEffect::damagePercent);
}

ENG_REGISTER_TYPE(BurnMissileEffect);

}  // namespace ropefall::Hero05
