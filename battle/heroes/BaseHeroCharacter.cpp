/*
 * Adds to the base character what heroes share: effects, revival, health changes and target
 * choice, with melee and range variants that differ in how they start an attack. While enabled, a
 * hero listens for stat spells, which it answers with a matching effect, and for the start of an
 * attack turn. Stat changes and bar updates are separate steps, so code that alters characterStats
 * must refresh the bar itself.
 */
#include "battle/heroes/BaseHeroCharacter.h"

#include <algorithm>
#include <string>

#include "battle/front/BattleSession.h"
#include "battle/front/TimeController.h"
#include "battle/units/BattleUtils.h"
#include "battle/units/HealthBar.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

namespace {
constexpr float kReviveHealDelay = 1;
constexpr float kReviveTextOffset = 0.5f;
}  // namespace

void BaseHeroCharacter::UpdateTarget() {
  // The team decides the search: player heroes look for targets from their own position, while any
  // other team uses the enemy search, which takes no position.
  _targetAble = teamId == TeamId::Player ? BattleUtils::TargetAbleForHero(GetTransform())
                                         : BattleUtils::TargetAbleForEnemy();
}

void BaseHeroCharacter::PlayEffect(eng::ParticleSystem* effect) {
  // Effects are optional references, so an unassigned one is skipped. It is shown before Play
  // because it may be hidden.
  if (!effect) return;
  GameExtension::Show(effect);
  effect->Play();
}

void BaseHeroCharacter::VFXLifeSteal() { PlayEffect(healingVFX.Get()); }

void BaseHeroCharacter::OnEnable() { AddHeroListeners(); }

void BaseHeroCharacter::OnDisable() {
  // Mirrors AddHeroListeners; a listener added there needs its removal here, or a disabled hero
  // would still react.
  RemoveHeroListeners();
  BaseCharacter::OnDisable();
}

void BaseHeroCharacter::AddHeroListeners() {
  GameSignal::Spell().OnAddStatSpell.AddListener(this, &BaseHeroCharacter::OnVFXAddStatSpell);
  GameSignal::Battle().OnBeginTurnAttack.AddListener(this, &BaseHeroCharacter::OnBeginTurnAttack);
}

void BaseHeroCharacter::RemoveHeroListeners() {
  GameSignal::Spell().OnAddStatSpell.RemoveListener(this, &BaseHeroCharacter::OnVFXAddStatSpell);
  GameSignal::Battle().OnBeginTurnAttack.RemoveListener(this,
                                                        &BaseHeroCharacter::OnBeginTurnAttack);
}

void BaseHeroCharacter::OnReviveHero(int amount) {
  PlayEffect(reviveVFX.Get());
  BaseStat& hp = characterStats[CharacterStatType::Hp];
  // Health is rebuilt from the maximum, while attack below multiplies its current value and so
  // keeps earlier buffs. With amount 2, a maximum of 100 gives 200 current health with the maximum
  // still 100, and an attack of 30 becomes 60.
  hp.currentValue = hp.initValue * static_cast<float>(amount);
  BaseStat& atk = characterStats[CharacterStatType::Atk];
  atk.currentValue *= static_cast<float>(amount);
  UpdateHealthBar();
  ForceSetState(StateID::Idle, nullptr);
  eng::Ref<BaseHeroCharacter> self(this);
  const uint64_t session = BattleSession::Current();
  GameExtension::TimeOut(
      this,
      [self, session, amount] {
        BaseHeroCharacter* hero = self.Get();
        // The delay can outlast the hero or the battle; the weak check and the token stop the
        // effect and texts in both cases.
        if (!hero || !BattleSession::Still(session)) return;
        PlayEffect(hero->healingVFX.Get());
        // A revive with amount 1 multiplies nothing, so no "X1" texts appear.
        if (amount < 2) return;
        // Read after the delay, so the texts appear where the hero stands now: attack half a unit
        // to the left, health half a unit to the right.
        const eng::Vec3 notify = hero->PosByNotify()->Position();
        const std::string text = "X" + std::to_string(amount);
        BattleUtils::SpawnStatBattle(notify - eng::Vec3{kReviveTextOffset, 0, 0}, text, nullptr,
                                     CharacterStatType::Atk);
        BattleUtils::SpawnStatBattle(notify + eng::Vec3{kReviveTextOffset, 0, 0}, text, nullptr,
                                     CharacterStatType::Hp);
      },
      kReviveHealDelay);
}

void BaseHeroCharacter::ApplyHealthIncrease(bool isMaxHealth, float valueAdd) {
  BaseStat& hp = characterStats[CharacterStatType::Hp];
  if (isMaxHealth) {
    // A maximum of 0 counts as an empty bar, which avoids dividing by zero.
    const float ratio = hp.initValue > 0 ? std::clamp(hp.currentValue / hp.initValue, 0.f, 1.f) : 0;
    hp.initValue *= 1 + valueAdd;
    hp.currentValue = ratio * hp.initValue;
  } else {
    hp.currentValue = std::min(hp.initValue, hp.currentValue + hp.initValue * valueAdd);
  }
}

void BaseHeroCharacter::UpdateHealthBar() {
  if (HealthBar* bar = healthBar.Get()) bar->UpdateHealthBar(characterStats[CharacterStatType::Hp]);
}

void BaseHeroCharacter::UpdateShield() {
  if (HealthBar* bar = healthBar.Get()) bar->UpdateShield(characterStats[CharacterStatType::Def]);
}

void BaseHeroCharacter::OnVFXAddStatSpell(SpellType spellType) {
  const int value = static_cast<int>(spellType);
  // Both tests are ranges over the enum's numbers, so SpellType's order matters: a value inserted
  // between HealthBy1 and MaxHealth3 would get the healing effect. Spells outside both ranges get
  // the default buff effect.
  if (value >= static_cast<int>(SpellType::HealthBy1) &&
      value <= static_cast<int>(SpellType::MaxHealth3))
    PlayEffect(healingVFX.Get());
  else if (value >= static_cast<int>(SpellType::Amor1) &&
           value <= static_cast<int>(SpellType::Amor3))
    PlayEffect(shieldVFX.Get());
  else
    PlayEffect(buffDefaultVFX.Get());
}

void BaseHeroCharacter::Reflect(eng::TypeBuilder<BaseHeroCharacter>& t) {
  t.Base<BaseCharacter>();
  t.Field("reviveVFX", &BaseHeroCharacter::reviveVFX);
  t.Field("healingVFX", &BaseHeroCharacter::healingVFX);
  t.Field("shieldVFX", &BaseHeroCharacter::shieldVFX);
  t.Field("buffDefaultVFX", &BaseHeroCharacter::buffDefaultVFX);
}

// --- melee --------------------------------------------------------------------------------

void BaseHeroMelee::MoveToAttack() {
  // A target already within reach is attacked on the spot; only otherwise does the hero dash
  // first.
  if (EnoughRangeToAttack()) {
    ForceSetState(StateID::Attack, nullptr);
    return;
  }
  DashToTarget(kDashTime);
}

float BaseHeroMelee::SpeedDashTime(float distance) const {
  return distance / (speedMove / TimeController::GameSpeed());
}

void BaseHeroMelee::MoveBackAfterAttack() { DashBackAfterAttack(kDashBackTime); }

void BaseHeroMelee::Reflect(eng::TypeBuilder<BaseHeroMelee>& t) {
  t.Base<BaseHeroCharacter>();
  t.Field("speedMove", &BaseHeroMelee::speedMove);
}

// --- range --------------------------------------------------------------------------------

void BaseHeroRange::TurnAttack() {
  // Any other attack type does nothing here, so a hero of this class set to melee in content would
  // not enter Attack through this call.
  if (characterAttackType == CharacterAttackType::Range) ForceSetState(StateID::Attack, nullptr);
}

void BaseHeroRange::Reflect(eng::TypeBuilder<BaseHeroRange>& t) { t.Base<BaseHeroCharacter>(); }

ENG_REGISTER_TYPE(BaseHeroCharacter);
ENG_REGISTER_TYPE(BaseHeroMelee);
ENG_REGISTER_TYPE(BaseHeroRange);

}  // namespace ropefall
