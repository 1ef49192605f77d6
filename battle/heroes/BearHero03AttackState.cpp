/*
 * Applies the bear's swipe and registers its attack and evolve states. MakeDamage shows one hit
 * effect at the chosen target, then damages every unit in the hero's target list and adds a bleed
 * to it.
 */
#include "battle/heroes/BearHero03AttackState.h"

#include "battle/effects/BaseStatusEffect.h"
#include "battle/front/BattleController.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

// The chosen target places the effect and acts as a gate: without one, nobody in the list is hit.
void BearHero03AttackState::MakeDamage() {
  BaseCharacter* bear = MyCharacter();
  BaseCharacter* target = bear ? bear->TargetAble() : nullptr;
  if (!bear || !target) return;
  // A missing prefab, failed spawn or absent particle system skips only the effect; the damage
  // still follows.
  if (eng::GameObject* hit = TemplateOf(vfxHit))
    if (eng::GameObject* fx = QelPool::Spawn(hit, target->GetTransform()->Position(), 0,
                                             BattleController::VfxHolder()))
      if (auto* particles = fx->GetComponent<eng::ParticleSystem>()) particles->Play();
  BaseStatusEffect* bleed = BaseStatusEffect::Of(BleedEffect);
  for (BaseCharacter* unit : BattleUtils::LstTargetAbleForHero()) {
    // The hit comes before the new bleed stack, so that stack has no part in this hit.
    BattleUtils::MakeDamageWithPercent(bear, unit, 1);
    unit->AddStatusEffect(bear, bleed);
  }
}

std::vector<std::string> BearHero03AttackState::Problems() const {
  // The base state's problems come first; vfxHit is not checked because it may be empty.
  std::vector<std::string> problems = BaseHeroAttackState::Problems();
  CheckEffect("BleedEffect", BleedEffect, problems);
  return problems;
}

void BearHero03AttackState::Reflect(eng::TypeBuilder<BearHero03AttackState>& t) {
  t.Base<BaseHeroAttackState>();
  t.Field("BleedEffect", &BearHero03AttackState::BleedEffect);
  t.Field("vfxHit", &BearHero03AttackState::vfxHit);
}

void BearEvolveState::Reflect(eng::TypeBuilder<BearEvolveState>& t) { t.Base<BaseEvolveState>(); }

ENG_REGISTER_TYPE(BearHero03AttackState);
ENG_REGISTER_TYPE(BearEvolveState);

}  // namespace ropefall
