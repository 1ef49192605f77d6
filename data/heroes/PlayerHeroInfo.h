#pragma once
// The saved record of one hero, under "pl_hero_info_<id>": owned or not, its level, the levels
// of its three growing stats and the price of its next level. Created on first use by its hero
// asset and stored at once.

#include <string>

#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct PlayerHeroInfo {
  static constexpr const char* KEY_PREFIX = "pl_hero_info";
  // The tokens and upgrade cards of the first level.
  static constexpr int kFirstPrice = 20;

  int idHero = 0;
  bool isUnlock = false;
  int currentLevel = 0;
  int currentLevelAtk = 0;
  int currentLevelHp = 0;
  int currentLevelDefense = 0;
  int maxLevelCanUpgrade = 0;
  int priceTokenUpgrade = kFirstPrice;
  int priceCardUpgrade = kFirstPrice;

  static std::string Key(int id);
  // Hero 0 is owned from the start; `maxLevel` is copied once, when the record is made.
  static PlayerHeroInfo Create(int id, int maxLevel);
  void Save() const;

  void UnlockHero();
  // The level of Hp for Hp, of Atk for Atk, of defence for any other stat.
  int CurrentLevelStat(CharacterStatType stat) const;
  // One level up, with the stat gains handed to the hero stat sheet; nothing at the top level.
  void LevelUp();
  bool IsMaxLevel() const { return currentLevel == maxLevelCanUpgrade; }
  void ResetLevel();

  static float CalculateCardUpgrade(int n, int initialValue, int a0, int deltaA);
  static float CalculateTokenUpgrade(int n, float initialValue, float a0, float deltaA);
  static int ConvertFloatToInt(float value);

  static void Reflect(eng::TypeBuilder<PlayerHeroInfo>& t);
};

}  // namespace ropefall
