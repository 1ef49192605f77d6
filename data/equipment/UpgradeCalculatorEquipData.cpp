/*
 * Computes the level cap, gold, design and attribute numbers of a slot upgrade from the tuning
 * values that Reflect binds by name.
 */
#include "data/equipment/UpgradeCalculatorEquipData.h"

#include <cmath>

#include "engine/content/Reflection.h"

namespace ropefall {

void RarityLevel::Reflect(eng::TypeBuilder<RarityLevel>& t) {
  t.Field("rarity", &RarityLevel::rarity);
  t.Field("maxLevel", &RarityLevel::maxLevel);
}

void UpgradeCalculatorEquipData::Reflect(eng::TypeBuilder<UpgradeCalculatorEquipData>& t) {
  t.Field("rarityLevels", &UpgradeCalculatorEquipData::rarityLevels)
      .MinCount(1)
      .UniqueKey("rarity");
  t.Field("goldBase", &UpgradeCalculatorEquipData::goldBase);
  t.Field("designBase", &UpgradeCalculatorEquipData::designBase);
  t.Field("attributeMultiplier", &UpgradeCalculatorEquipData::attributeMultiplier);
}

int UpgradeCalculatorEquipData::GetMaxLevel(RarityType rarity) const {
  for (const RarityLevel& entry : rarityLevels)
    if (entry.rarity == rarity) return entry.maxLevel;
  // A rarity without an entry gets the first entry's cap, so the order of the list matters.
  return rarityLevels.empty() ? 0 : rarityLevels.front().maxLevel;
}

float UpgradeCalculatorEquipData::GetGoldCost(int level) const {
  const float base = static_cast<float>(goldBase);
  if (level < 2) return base;
  // Counts the steps past level 1: level 3 gives 2, so with the default base the cost is 150 +
  // (0.8 + 0.4) * 2 = 152.4.
  const float l = static_cast<float>(level - 1);
  return base + (0.8f + 0.2f * l) * l;
}

int UpgradeCalculatorEquipData::GetDesignCost(int level) const { return level + designBase - 1; }

float UpgradeCalculatorEquipData::GetAttributeValue(float baseAttribute, int level) const {
  // Level 1 has exponent 0 and returns the base unchanged; at 1.16, level 3 turns 100 into about
  // 134.56.
  return powf(attributeMultiplier, static_cast<float>(level - 1)) * baseAttribute;
}

}  // namespace ropefall
