#pragma once
// Base of every unit on the player's side: the chosen hero, its support copy and the allies
// heroes summon. It chooses the nearest living enemy as its target, answers the turn loop's
// signals while enabled (stat-spell effects, the start of every turn), revives, and raises its
// health for spells, equipment and the end of a puzzle. A hero never walks in: it attacks from
// its place (BaseHeroRange) or dashes to its target and back (BaseHeroMelee).
//
// The six heroes and their summons derive from the two bases below it; a subclass that listens
// to more signals adds them after these.

#include "battle/front/BattleFront.h"
#include "battle/front/BattleTypes.h"
#include "battle/units/BaseCharacter.h"
#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"

namespace eng {
class ParticleSystem;
}

namespace ropefall {

class BaseHeroCharacter : public BaseCharacter, public IBattleHero {
 public:
  eng::Ref<eng::ParticleSystem> reviveVFX;
  eng::Ref<eng::ParticleSystem> healingVFX;
  eng::Ref<eng::ParticleSystem> shieldVFX;
  eng::Ref<eng::ParticleSystem> buffDefaultVFX;

  BaseHeroCharacter() {
    teamId = TeamId::Player;
    characterType = CharacterType::Hero;
  }

  // --- the unit ---
  // A unit of team Player takes the nearest living enemy, one of team Enemy the last living
  // hero-side unit.
  void UpdateTarget() override;
  void TurnAttack() override {}
  bool NeedMoveToAttack() override { return false; }
  bool EnoughRangeToAttack() override { return false; }
  void MoveToEnoughAttack() override {}
  void MoveToAttack() override {}
  void MoveBackAfterAttack() override {}
  void VFXLifeSteal() override;

  void OnEnable() override;
  void OnDisable() override;

  // Health becomes `amount` times the maximum and the live attack `amount` times itself; the
  // hero stands in Idle, and a second later heals visibly (with "X2" texts for 2 and more).
  virtual void OnReviveHero(int amount);
  void TrySummon() override {}
  virtual void OnBeginTurnAttack(BattleTurn currentTurn) = 0;

  // isMaxHealth: the maximum grows by the fraction and the health keeps its ratio; otherwise
  // heals by the fraction of the maximum, up to it. The bar is left for the caller.
  void ApplyHealthIncrease(bool isMaxHealth, float valueAdd);
  void UpdateHealthBar() override;
  void UpdateShield() override;
  void OnVFXAddStatSpell(SpellType spellType);

  static void Reflect(eng::TypeBuilder<BaseHeroCharacter>& t);

 protected:
  // The signals every hero hears; summons that hear none skip these.
  void AddHeroListeners();
  void RemoveHeroListeners();
  static void PlayEffect(eng::ParticleSystem* effect);
};

// A hero that dashes to its target, strikes and dashes back: 0.4 s there and 0.2 s back at
// battle speed 1, both divided by the battle speed; it stops ATTACK_RANGE_REAL from the target
// on the line between them.
class BaseHeroMelee : public BaseHeroCharacter {
 public:
  float speedMove = 1;  // the speed-based dashes of later heroes

  BaseHeroMelee() { characterAttackType = CharacterAttackType::Melee; }
  void TurnAttack() override { MoveToAttack(); }
  void MoveToAttack() override;
  void MoveBackAfterAttack() override;
  void OnBeginTurnAttack(BattleTurn) override {}

  static constexpr float kDashTime = 0.4f;
  static constexpr float kDashBackTime = 0.2f;

  // Seconds of a speed-based dash over `distance` (the later melee heroes' and the bear's): it
  // moves at speedMove / GameSpeed units a second, so a higher battle speed makes it slower.
  // That is how these dashes are meant to be; keep it.
  float SpeedDashTime(float distance) const;

  static void Reflect(eng::TypeBuilder<BaseHeroMelee>& t);
};

// A hero that attacks from where it stands; one whose attack type says Melee does nothing.
class BaseHeroRange : public BaseHeroCharacter {
 public:
  BaseHeroRange() { characterAttackType = CharacterAttackType::Range; }
  void TurnAttack() override;
  void OnBeginTurnAttack(BattleTurn) override {}

  static void Reflect(eng::TypeBuilder<BaseHeroRange>& t);
};

}  // namespace ropefall
