#pragma once
// One hero's configuration: kind, rarity, names, models, battle template, base stats at level
// 0, how it is obtained, how far and how fast it grows, and its spell set. Its saved record is
// loaded on first use and kept with the asset.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/heroes/HeroTypes.h"
#include "data/heroes/PlayerHeroInfo.h"
#include "data/stats/CharacterStatInfo.h"
#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Prefab.h"

namespace eng {
class SkeletonData;
}

namespace ropefall {

class SOSpells;

class SOHeroUnitInfo : public eng::DataAsset {
 public:
  int idHero = 0;
  CharacterType characterType = CharacterType::Hero;
  CharacterAttackType characterAttackType = CharacterAttackType::Melee;
  RarityType characterRarityType = RarityType::UnCommon;
  AttackType attackType = AttackType::SuperArcher;
  std::string nameHero;
  std::string nameWeapon;
  eng::AssetRef<eng::SkeletonData> modelForUIHome;  // skeletal model of the home screen
  eng::AssetRef<eng::SkeletonData> modelForUIHero;  // skeletal model of the hero screen
  eng::AssetRef<eng::Prefab> unitTemplate;          // the battle unit spawned for it
  CharacterStatInfo statInfo;
  HeroBuyType heroBuyType = HeroBuyType::Free;
  int maxLevelCanUpgrade = 0;
  float costBuyHeroByGem = 0;
  float costBuyHeroByChapterUp = 0;  // chapterUp heroes: the furthest chapter (from 0) needed
  std::string heroUiImgUnlock;       // sprite ids
  std::string heroUiImgLock;
  float AtkIncreaseRate = 0.15f;
  float HpIncreaseRate = 0.15f;
  float DefIncreaseRate = 0.5f;
  eng::AssetRef<SOSpells> spellsOwn;

  ::ropefall::PlayerHeroInfo& PlayerHeroInfo();
  // `statInfo` by kind: the asset's own stats, built on first use.
  const std::map<CharacterStatType, BaseStat*>& StatHero();

  // The value of `stat` at stat level n: its base times (1 + its rate)^n in single precision,
  // rounded to one decimal in double precision with halves to even.
  float CalculateStatUpgrade(int n, CharacterStatType stat);
  static float CalculateStatUpgrade(int n, float statBase, float increaseRate);
  // At the record's levels.
  float AtkValues() {
    return CalculateStatUpgrade(PlayerHeroInfo().currentLevelAtk, CharacterStatType::Atk);
  }
  float HpValues() {
    return CalculateStatUpgrade(PlayerHeroInfo().currentLevelHp, CharacterStatType::Hp);
  }
  float DefValues() {
    return CalculateStatUpgrade(PlayerHeroInfo().currentLevelDefense, CharacterStatType::Def);
  }
  // Base values; these do not grow with levels.
  float CritChanceValues() { return BaseValue(CharacterStatType::CritChance); }
  float CritDmgValues() { return BaseValue(CharacterStatType::CritDmg); }
  float blockAttackValues() { return BaseValue(CharacterStatType::BlockAttack); }
  // AtkValues, HpValues or DefValues by kind (defence for any other kind).
  float StatValue(CharacterStatType stat);

  // The stats the stat sheet reads need rows; a hero without them fights with zeros.
  void OnLoaded(std::vector<std::string>& problems) override;

  static void Reflect(eng::TypeBuilder<SOHeroUnitInfo>& t);

 private:
  float BaseValue(CharacterStatType stat);
  float RateOf(CharacterStatType stat) const;

  std::map<CharacterStatType, BaseStat*> _cachedStatHero;
  bool _statsCached = false;
  std::unique_ptr<::ropefall::PlayerHeroInfo> _playerHeroInfo;
};

}  // namespace ropefall
