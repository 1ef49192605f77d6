/*
 * Replaces the chain's collision step with one final hit, so the hop count and target list
 * prepared at set-up are not used to spawn a successor. Damage comes first, then the burn, then
 * the callback and the return to the pool.
 */
#include "battle/projectiles/BulletHero_5.h"

#include "battle/effects/BaseStatusEffect.h"
#include "battle/front/BattleController.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "foundation/content/ComponentReference.h"

namespace ropefall {

bool BulletHero_5::canBurnMissile() const {
  // The cast cuts off the fraction: 0.9 becomes 0 and gives no burn, 1.5 becomes 1 and does.
  return static_cast<int>(
             BattleController::StatHero()[CharacterStatType::BurnMissile].currentValue) > 0;
}

void BulletHero_5::OnCollisionCharacter() {
  StopFlight();
  BaseCharacter* shooter = _myCharacter.Get();
  BaseCharacter* victim = _targetAble.Get();
  const bool burn = canBurnMissile();
  if (data.aoe) {
    const std::vector<BaseCharacter*> victims = GetAoeTargetBullet();
    BattleUtils::MakeAoeDamage(shooter, victims, victim, percentAoeDame, percentAoeDame);
    if (burn)
      for (BaseCharacter* unit : victims)
        if (unit != victim) unit->AddStatusEffect(shooter, BaseStatusEffect::Of(BurnMissileEffect));
  } else {
    BattleUtils::MakeDamageWithPercent(shooter, victim, 1);
  }
  if (burn && victim) victim->AddStatusEffect(shooter, BaseStatusEffect::Of(BurnMissileEffect));
  RunCallbackOnce();
  DeSpawnNextFrame();
}

void BulletHero_5::Reflect(eng::TypeBuilder<BulletHero_5>& t) {
  t.Base<BulletHeroChain>();
  t.Field("BurnMissileEffect", &BulletHero_5::BurnMissileEffect);
}

ENG_REGISTER_TYPE(BulletHero_5);

}  // namespace ropefall
