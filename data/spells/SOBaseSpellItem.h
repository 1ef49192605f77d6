#pragma once
// A spell: a temporary upgrade of the hero bought with balls between waves. One data asset per
// spell, of this class or a subclass; the asset is shared, so its level in the battle, its draw
// weight and its ad-only flag live on the one instance.
//
// Using a spell applies its effect to the main hero's live stats, records it among the battle's
// applied spells and raises its level. Without a battle (nothing installed in BattleFront) the
// effect has nowhere to go: only the signals and the level change.

#include <functional>
#include <string>
#include <vector>

#include "battle/front/BattleModeType.h"
#include "data/spells/PlayerSpellItem.h"
#include "data/types/GameEnums.h"
#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"

namespace ropefall {

class BaseCharacterStats;
struct BaseStat;
class IBattleFront;

enum class DetailDescriptionType : int { ValueFirst = 0, ValueBefore = 1, NoValue = 2 };

class SOBaseSpellItem : public eng::DataAsset {
 public:
  SpellType spellType = SpellType::None;
  RarityType rarityType = RarityType::UnCommon;
  std::string bg;  // sprite ids
  std::string bgOwn;
  std::string icon;
  bool isUsePriceByLevel = false;
  int priceBall = 0;
  std::vector<int> priceBalls;  // by current level
  bool isBuffUnLimit = false;
  int maxLevel = 1;
  float valueAdd = 0;  // a fraction for percent effects
  std::string spellName;
  DetailDescriptionType detailDescriptionType = DetailDescriptionType::ValueFirst;
  std::string detail;
  BattleModeType modeCanPurchase = BattleModeType::None;  // None: every mode

  // Run-time state of the offer draw, never read from content.
  float weight = 0;
  bool onlyBuyAds = false;

  ~SOBaseSpellItem() override = default;

  virtual bool CanPurchaseSpell();
  virtual int GetPrice();
  virtual void UseSpell();
  // End of battle: out of the run's record, level 0.
  virtual void ResetLevel();
  // End of a wave; nothing here.
  virtual void ResetLevelByWave() {}

  ::ropefall::PlayerSpellItem& PlayerSpellItem();
  int CurrentLevel() { return PlayerSpellItem().currentLevel; }
  int PriceBall() { return GetPrice(); }
  bool IsMax() { return !isBuffUnLimit && PlayerSpellItem().IsMax(); }
  bool IsUnlock() { return PlayerSpellItem().IsUnlock(); }

  bool IsModeValid() const;
  // The player takes the spell: recorded in the unfinished run, then used.
  void ClaimSpell();
  void ClaimSpellUsed() { UseSpell(); }
  void LevelUp() { PlayerSpellItem().LevelUp(); }

  std::string GetDetailDescription() const;
  // "+50%" for 0.5.
  static std::string ValueString(float value);

  void OnLoaded(std::vector<std::string>& problems) override;

  static void Reflect(eng::TypeBuilder<SOBaseSpellItem>& t);

 protected:
  // The five steps every use ends with: balls, the buff signal, the battle's list, the use
  // signal and the level.
  void BaseUse();
  // The base class's own gate cases (after the mode test).
  bool BaseCanPurchase();
  // The spells a subclass handles; empty: any.
  virtual std::vector<SpellType> HandledTypes() const { return {}; }
  // Adds valueAdd to the live value of `stat` of the main hero.
  void AddToHeroStat(CharacterStatType stat);
  // The same for the hero stat named like this spell, when this class handles the spell.
  void AddOwnStat();

  static IBattleFront* Battle();
  // The main hero's live stat, or null without a battle.
  static BaseStat* HeroStat(CharacterStatType stat);
  // Its live value; 0 without a battle.
  static float HeroValue(CharacterStatType stat);
  // The main hero's Hp as a fraction of its maximum; 0 without a battle.
  static float HeroHpFraction();

 private:
  ::ropefall::PlayerSpellItem _playerSpellItem;
  bool _levelMade = false;
};

// Health: heals a fraction of the maximum, or raises the maximum and keeps the health fraction.
class SOSpellItemHealth : public SOBaseSpellItem {
 public:
  bool isMaxHealth = false;

  bool CanPurchaseSpell() override;
  void UseSpell() override;
  void ApplyHealthIncrease(BaseStat& statHp) const;

  static void Reflect(eng::TypeBuilder<SOSpellItemHealth>& t);

 protected:
  std::vector<SpellType> HandledTypes() const override;
};

// A lasting stat buff: a fraction of the base value or a flat amount.
class SOSpellItemStat : public SOBaseSpellItem {
 public:
  bool workByPercentBase = false;
  CharacterStatType characterStatTypeBuff = CharacterStatType::Atk;

  bool CanPurchaseSpell() override;
  void UseSpell() override;
  void ApplyStatBuff(BaseCharacterStats& stats) const;

  static void Reflect(eng::TypeBuilder<SOSpellItemStat>& t);
};

// A buff for the rest of the wave it is bought in; it can be bought again in the next wave.
class SOAttackNextWave : public SOBaseSpellItem {
 public:
  bool workByPercentBase = false;
  CharacterStatType characterStatTypeBuff = CharacterStatType::Atk;

  void UseSpell() override;
  // Takes back exactly what the spell added and has not taken back yet, then level 0.
  void ResetLevelByWave() override;
  float AmountBuff() const { return amountBuff; }

  static void Reflect(eng::TypeBuilder<SOAttackNextWave>& t);

 private:
  float amountBuff = 0;
};

// Hero spells: each raises the hero stat of the same name unless said otherwise.
class SoBaseSpellHero1 : public SOBaseSpellItem {
 public:
  bool CanPurchaseSpell() override;
  void UseSpell() override;
  void ResetLevelByWave() override;
  static void Reflect(eng::TypeBuilder<SoBaseSpellHero1>& t);

 protected:
  std::vector<SpellType> HandledTypes() const override;

 private:
  std::function<void()> _actionCallBackReset;
};

class SoBaseSpellHero2 : public SOBaseSpellItem {
 public:
  void UseSpell() override;
  void ResetLevelByWave() override;
  static void Reflect(eng::TypeBuilder<SoBaseSpellHero2>& t);

 protected:
  std::vector<SpellType> HandledTypes() const override;

 private:
  std::function<void()> _actionCallBackReset;
};

class SoBaseSpellHero3 : public SOBaseSpellItem {
 public:
  bool CanPurchaseSpell() override;
  // ExtraBear costs 200 more per living bear while hero 3 fights.
  int GetPrice() override;
  void UseSpell() override;
  void ResetLevelByWave() override;
  static void Reflect(eng::TypeBuilder<SoBaseSpellHero3>& t);

 protected:
  std::vector<SpellType> HandledTypes() const override;

 private:
  std::function<void()> _actionCallBackReset;
};

class SoBaseSpellHero4 : public SOBaseSpellItem {
 public:
  bool CanPurchaseSpell() override;
  void UseSpell() override;
  static void Reflect(eng::TypeBuilder<SoBaseSpellHero4>& t);

 protected:
  std::vector<SpellType> HandledTypes() const override;
};

class SoBaseSpellHero5 : public SOBaseSpellItem {
 public:
  bool CanPurchaseSpell() override;
  void UseSpell() override;
  static void Reflect(eng::TypeBuilder<SoBaseSpellHero5>& t);

 protected:
  std::vector<SpellType> HandledTypes() const override;
};

class SoBaseSpellHero6 : public SOBaseSpellItem {
 public:
  bool CanPurchaseSpell() override;
  void UseSpell() override;
  static void Reflect(eng::TypeBuilder<SoBaseSpellHero6>& t);

 protected:
  std::vector<SpellType> HandledTypes() const override;
};

// A plain holder of spells; nothing uses it.
struct Spell {
  std::vector<eng::AssetRef<SOBaseSpellItem>> spellItems;
  static void Reflect(eng::TypeBuilder<Spell>& t);
};

}  // namespace ropefall
