#pragma once
// The slot upgrade rules: the highest slot level each rarity allows, and the gold, stones and
// growth of the first upgrade.

#include <vector>

#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct RarityLevel {
  RarityType rarity = RarityType::UnCommon;
  int maxLevel = 0;

  static void Reflect(eng::TypeBuilder<RarityLevel>& t);
};

class UpgradeCalculatorEquipData {
 public:
  std::vector<RarityLevel> rarityLevels = {{RarityType::UnCommon, 10},
                                           {RarityType::Common, 20},
                                           {RarityType::Rare, 30},
                                           {RarityType::Epic, 40},
                                           {RarityType::Legend, 50}};

  // The maxLevel of the rarity's entry, else of the first entry (0 for an empty list).
  int GetMaxLevel(RarityType rarity) const;
  // The same costs and growth as the equipment facade computes, counted from level 1; nothing
  // in the game calls these.
  float GetGoldCost(int level) const;
  int GetDesignCost(int level) const;
  float GetAttributeValue(float baseAttribute, int level) const;

  int GoldBase() const { return goldBase; }
  int DesignBase() const { return designBase; }

  static void Reflect(eng::TypeBuilder<UpgradeCalculatorEquipData>& t);

 private:
  int goldBase = 150;
  int designBase = 1;
  float attributeMultiplier = 1.16f;
};

}  // namespace ropefall
