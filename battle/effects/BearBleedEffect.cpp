/*
 * Computes the bear's bleed from a base fixed by SetDamageInit and a hero stat read at each tick.
 */
#include "battle/effects/BearBleedEffect.h"

#include "engine/content/Reflection.h"

namespace ropefall::Hero03 {

BaseStatusEffect* BearBleedEffect::SetDamageInit(float damage, float damagePercent) {
  bleedDamage = damage * damagePercent;
  return this;
}

// With a base of 50, 3 stacks and a stat of 0.2, a tick is 50 * 3 * 1.2 = 180.
float BearBleedEffect::TickAmount() const {
  return bleedDamage * static_cast<float>(_Amount) * (HeroStat(CharacterStatType::BearBleed) + 1);
}

void BearBleedEffect::Reflect(eng::TypeBuilder<BearBleedEffect>& t) {
  t.Base<DamageOverTimeEffect>();
  t.Field("bleedDamage", &BearBleedEffect::bleedDamage);
}

ENG_REGISTER_TYPE(BearBleedEffect);

}  // namespace ropefall::Hero03
