#pragma once
// What game data asks of the running battle, narrowed to the calls the data rules make: the
// main hero's live stats and unit, the spells applied in this battle, the wave's place in the
// chapter, the selected mode, the current hero's spell set, the support hero of a hero-1 spell
// and the run's ball total (the puzzle's). The battle front implements IBattleFront and installs
// itself while it lives; with nothing installed there is no battle, and the data rules act as
// they would outside one.
//
//   if (IBattleFront* battle = BattleFront::Current())
//   battle->StatHero()[CharacterStatType::Atk]...
//
// Main thread only.

#include <vector>

#include "battle/front/BattleModeType.h"

namespace ropefall {

class BaseCharacterStats;
class SOBaseSpellItem;
class SOSpells;

// Hero 3's bear summoner, as its spells see it.
class IBearSummoner {
 public:
  virtual ~IBearSummoner() = default;
  // Bears are below their maximum.
  virtual bool CanSummonExtra() const = 0;
  virtual int NumberSummonCurrent() const = 0;
};

// Hero 6's seedling summoner, as its spells see it.
class ISeedlingSummoner {
 public:
  virtual ~ISeedlingSummoner() = default;
  virtual bool IsSummonLimitReached() const = 0;
};

// The main hero's unit, as the spells see it.
class IBattleHero {
 public:
  virtual ~IBattleHero() = default;
  virtual void UpdateHealthBar() = 0;
  virtual void UpdateShield() = 0;
  // One more bear (hero 3); nothing for other heroes.
  virtual void TrySummon() {}
  // Non-null only for hero 3 and hero 6 respectively.
  virtual IBearSummoner* BearSummoner() { return nullptr; }
  virtual ISeedlingSummoner* SeedlingSummoner() { return nullptr; }
};

class IBattleFront {
 public:
  virtual ~IBattleFront() = default;
  // The main hero's live stats; a kind it lacks is added at 0 (BaseCharacterStats).
  virtual BaseCharacterStats& StatHero() = 0;
  // Null when no hero is on the field.
  virtual IBattleHero* CurrentHero() = 0;
  // Every spell applied in this battle, one entry per application.
  virtual std::vector<SOBaseSpellItem*>& CurrentSpellOwns() = 0;
  virtual bool IsFinalWave() = 0;
  // The current wave index (from 0) divided by the number of waves.
  virtual float ProgressWave() = 0;
  virtual BattleModeType CurrentModeType() = 0;
  // The current hero's spell set; null when it has none.
  virtual SOSpells* SpellUsing() = 0;
  virtual void SpawnHeroSupport() = 0;
  virtual void DeSpawnHeroSupport() = 0;
  // The run's ball total, the balls the player can spend on spells.
  virtual int TotalBallPuzzle() = 0;
};

class BattleFront {
 public:
  // The installed battle, or null. `battle` is owned by the caller and must uninstall itself
  // (Install(nullptr)) before it goes away.
  static IBattleFront* Current();
  static void Install(IBattleFront* battle);
  // The selected mode, None without a battle.
  static BattleModeType CurrentModeType();
};

}  // namespace ropefall
