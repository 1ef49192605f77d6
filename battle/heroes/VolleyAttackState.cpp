/*
 * Counts the shots of an attack with several projectiles and decides which finishing projectile
 * may end the action. CountAndCheckTarget has to run before FireCounted, because the finish
 * callback compares _countAttack with the total.
 */
#include "battle/heroes/VolleyAttackState.h"

#include "battle/projectiles/BaseBullet.h"
#include "battle/units/BaseCharacter.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

int VolleyAttackState::AttackCount() {
  // The bonus is cut to a whole number first: 2.7 gives 2 + 1 = 3 shots.
  return WholeStat(CharacterStatType::FireBonusProjectile) + 1;
}

bool VolleyAttackState::CountAndCheckTarget() {
  ++_countAttack;
  return StrikeOrLeave();
}

void VolleyAttackState::FireCounted() {
  eng::Ref<VolleyAttackState> self(this);
  BaseBullet::Fire(bullet, MyCharacter(), posInitBullet.Get(), [self] {
    VolleyAttackState* state = self.Get();
    // Tested when the projectile finishes: of 3 shots, one finishing while the count is 2 sends
    // nothing.
    if (state && state->CanExitAttack()) GameSignal::Battle().OnCharacterAttacked.Dispatch();
  });
}

std::vector<std::string> VolleyAttackState::Problems() const {
  std::vector<std::string> problems = BaseHeroAttackState::Problems();
  CheckBullet("bullet", bullet, problems);
  return problems;
}

void VolleyAttackState::Reflect(eng::TypeBuilder<VolleyAttackState>& t) {
  t.Base<BaseHeroAttackState>();
  t.Field("posInitBullet", &VolleyAttackState::posInitBullet);
  t.Field("bullet", &VolleyAttackState::bullet);
}

}  // namespace ropefall
