#pragma once
// The stats of one (slot type, set) pair: entry 0 of mainStatEquips is the main stat, which
// grows 1.16 times per slot level; entries 1 to 4 are the extra stats an item gains at rarity
// Common, Rare, Epic and Legend (an item of rarity number r has entries 1 to r).

#include <string>
#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "data/types/GameEnums.h"
#include "engine/content/DataAsset.h"

namespace ropefall {

struct StatEquipWithValue {
  EquipStatType statInfoType = EquipStatType::None;
  float value = 0;  // a fraction of the maximum for Atk, Hp and Def; an amount otherwise
  bool hasCondition = false;
  StatConditionType conditionType = StatConditionType::None;
  int conditionValue = 0;
  int currentConditionValue = 0;  // run-time counter (kills so far)

  bool IsConditionMet() const;
  // The same test against a value the caller supplies (the hero's Hp fraction).
  bool IsConditionMet(float currentValue) const;
  void IncreaseConditionValue(int increaseAmount);
  void ResetConditionValue();

  static void Reflect(eng::TypeBuilder<StatEquipWithValue>& t);
};

struct StatEquipWithRarityType {
  RarityType rarityType = RarityType::UnCommon;  // the rules go by the entry's position
  StatEquipWithValue statWithValue;

  static void Reflect(eng::TypeBuilder<StatEquipWithRarityType>& t);
};

class SOEquipmentItemData : public eng::DataAsset {
 public:
  // Main stat growth per slot level.
  static constexpr float kLevelGrowth = 1.16f;

  std::string iconEquip;                                // sprite id
  RarityType currentRarityType = RarityType::UnCommon;  // of the worn item last looked up
  EquipmentType equipmentType = EquipmentType::Weapon;
  EquipmentSetType equipmentSetType = EquipmentSetType::Magician;
  std::vector<StatEquipWithRarityType> mainStatEquips;

  StatEquipWithValue& GetMainStat() { return mainStatEquips.front().statWithValue; }
  const StatEquipWithValue& GetMainStat() const { return mainStatEquips.front().statWithValue; }
  // The main value at its slot's level: value x 1.16^level, in single precision.
  float GetCurrentValueAdd() const;
  float GetCurrentValueAddNextLevel() const { return GetCurrentValueAdd() * kLevelGrowth; }

  // A main stat and one extra stat per rarity above UnCommon; items are of a slot type and set.
  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOEquipmentItemData>& t);
};

}  // namespace ropefall
