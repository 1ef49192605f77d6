/*
 * Computes the burn's stacks and ticks; the damage base is stored once, the hero's stats are read
 * when needed.
 */
#include "battle/effects/BurnEffect.h"

#include "engine/content/Reflection.h"

namespace ropefall::Hero04 {

BaseStatusEffect* BurnEffect::SetDamageInit(float damage, float damagePercent) {
  BurnDamage = damage * damagePercent;
  return this;
}

// The stat is cut to a whole number before the 1 is added: 2.7 gives 3 stacks, 0 gives 1.
int BurnEffect::StackStep() const { return WholeHeroStat(CharacterStatType::BurnStack) + 1; }

float BurnEffect::TickAmount() const {
  return BurnDamage * static_cast<float>(_Amount) * (HeroStat(CharacterStatType::BurnDamage) + 1);
}

void BurnEffect::Reflect(eng::TypeBuilder<BurnEffect>& t) {
  t.Base<DamageOverTimeEffect>();
  t.Field("BurnDamage", &BurnEffect::BurnDamage);
}

ENG_REGISTER_TYPE(BurnEffect);

}  // namespace ropefall::Hero04
