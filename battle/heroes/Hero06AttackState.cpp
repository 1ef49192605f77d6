/*
 * Fires a single projectile per strike and leaves the end of the action to its landing.
 */
#include "battle/heroes/Hero06AttackState.h"

#include "battle/projectiles/BaseBullet.h"
#include "battle/units/BaseCharacter.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void Hero06AttackState::MakeDamage() {
  BaseCharacter* unit = MyCharacter();
  if (!unit) return;
  PlayAudio(AudioType::SFX_Hero_6_Attack);
  // The callback captures nothing, so the explosion sound and the signal do not depend on this
  // state or the hero still existing.
  BaseBullet::Fire(bullet, MyCharacter(), BulletPoint(), [] {
    PlayAudio(AudioType::SFX_Hero_6_Explosion);
    GameSignal::Battle().OnCharacterAttacked.Dispatch();
  });
}

std::vector<std::string> Hero06AttackState::Problems() const {
  std::vector<std::string> problems = BaseHeroAttackState::Problems();
  // Reports an unsuitable prefab under its field name, next to the base state's own findings.
  CheckBullet("bullet", bullet, problems);
  return problems;
}

void Hero06AttackState::Reflect(eng::TypeBuilder<Hero06AttackState>& t) {
  t.Base<BaseHeroAttackState>();
  t.Field("bullet", &Hero06AttackState::bullet);
}

ENG_REGISTER_TYPE(Hero06AttackState);

}  // namespace ropefall
