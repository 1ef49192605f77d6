#pragma once
// How the battle front reaches a battle mode (the campaign or the boss event): the wave and
// stage, the holders and templates, the unit lists, the spells taken, and the few operations
// other parts ask of the running battle.

#include <vector>

#include "battle/front/BattleTypes.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace ropefall {

class BaseCharacter;
class BaseHeroCharacter;
class SOBaseSpellItem;
class SOCampaign;
class SOSpells;
class StatFly;
class TextFly;

class IBaseBattleMode {
 public:
  virtual ~IBaseBattleMode() = default;

  virtual int CurrentWave() const = 0;  // from 0
  virtual int TotalWave() const = 0;
  virtual int CurrentStage() const = 0;  // from 0, within the wave
  virtual int TotalStage() const = 0;
  virtual bool isBattleActive() const = 0;
  // The selected hero's spell set.
  virtual SOSpells* SpellUsing() = 0;
  virtual SOCampaign* SoCampaign() = 0;
  virtual eng::Transform* posSpawnHeroSummoner() = 0;
  // The floating-text templates.
  virtual ::ropefall::TextFly* TextFly() = 0;
  virtual ::ropefall::StatFly* StatFly() = 0;
  // Parents of bullets and floating texts, and of battle effects.
  virtual eng::Transform* BulletHolder() = 0;
  virtual eng::Transform* VfxHolder() = 0;
  virtual BattleState CurrentBattleState() const = 0;
  // The player's side in acting order: the main hero first, then a support hero and summons.
  // Dead units stay listed and are skipped.
  virtual std::vector<eng::Ref<BaseHeroCharacter>>& HeroCharacters() = 0;
  // The enemies of the current stage; the dead stay until the stage is cleared.
  virtual std::vector<eng::Ref<BaseCharacter>>& EnemyCharacters() = 0;
  // Every spell taken in this battle, one entry per taking.
  virtual std::vector<SOBaseSpellItem*>& CurrentSpellOwns() = 0;
  virtual void SetBattleStateIsBattle() = 0;
  virtual void SpawnHeroSupport() = 0;
  virtual void DeSpawnHeroSupport() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace ropefall
