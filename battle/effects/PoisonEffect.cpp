/*
 * Works out what one poison tick deals, using the current hero as the origin whichever character
 * is given.
 */
#include "battle/effects/PoisonEffect.h"

#include "battle/front/BattleController.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "engine/content/Reflection.h"

namespace ropefall::Hero06 {

// A seedling's poison hurts with the hero's own attack.
BaseCharacter* PoisonEffect::OriginFor(BaseCharacter*) const {
  return BattleController::CurrentHero();
}

float PoisonEffect::TickAmount() const {
  // With damagePercent 0.2, 3 stacks, an attack of 100 and a bonus of 0.5, a tick is 0.2 * 3 * 100
  // * 1.5 = 90.
  return damagePercent * static_cast<float>(_Amount) * OriginAtk() *
         (HeroStat(CharacterStatType::PosionDamage) + 1);
}

void PoisonEffect::Reflect(eng::TypeBuilder<PoisonEffect>& t) {
  t.Base<DamageOverTimeEffect>();
  t.Field("damagePercent", &PoisonEffect::damagePercent);
}

ENG_REGISTER_TYPE(PoisonEffect);

}  // namespace ropefall::Hero06
