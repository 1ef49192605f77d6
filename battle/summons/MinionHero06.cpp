/*
 * Gives the summoned seedling its turn, its growth and its reaction to spells. The attack type
 * decides whether a turn goes straight to the Attack state or through the dash. Between OnEnable
 * and OnDisable it listens to the battle's spell signal, so each spell used reaches OnUsingSpell
 * without the hero passing it on.
 */
#include "battle/summons/MinionHero06.h"

#include "data/spells/SOBaseSpellItem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Reflection.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void MinionHero06::TurnAttack() {
  if (characterAttackType == CharacterAttackType::Range)
    ForceSetState(StateID::Attack, nullptr);
  else
    MoveToAttack();
}

void MinionHero06::Summon() {
  eng::Ref<MinionHero06> self(this);
  ForceSetState(StateID::Evolve, [self] {
    // The reference is looked up again when Evolve ends, as the seedling may be gone by then.
    if (MinionHero06* seedling = self.Get()) seedling->ForceSetState(StateID::Idle, nullptr);
  });
}

void MinionHero06::OnUsingSpell(SOBaseSpellItem* spell) {
  // Spells of other kinds fail the cast and only refresh the bar.
  if (auto* health = dynamic_cast<SOSpellItemHealth*>(spell))
    health->ApplyHealthIncrease(characterStats[CharacterStatType::Hp]);
  UpdateHealthBar();
}

void MinionHero06::OnEnable() {
  BaseHeroCharacter::OnEnable();
  GameSignal::Battle().OnUsingSpell.AddListener(this, &MinionHero06::OnUsingSpell);
}

void MinionHero06::OnDisable() {
  GameSignal::Battle().OnUsingSpell.RemoveListener(this, &MinionHero06::OnUsingSpell);
  BaseHeroCharacter::OnDisable();
}

void MinionHero06::Reflect(eng::TypeBuilder<MinionHero06>& t) {
  t.Base<BaseHeroCharacter>();
  t.Field("vfxSummor", &MinionHero06::vfxSummor);
  t.Field("speedMove", &MinionHero06::speedMove);
  t.Field("minionType", &MinionHero06::minionType);
}

ENG_REGISTER_TYPE(MinionHero06);
ENG_REGISTER_ENUM(MinionType, {{"normal", 0}, {"special", 1}});

}  // namespace ropefall
