#pragma once
// One owned equipment item, stored inside the saved inventory. Upgrade levels belong to the
// slot type, not to the item: an item applies the level of its type.

#include <string>

#include "data/equipment/EquipmentTypes.h"
#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

class EquipmentModel {
 public:
  int id = 0;
  EquipmentType equipmentType = EquipmentType::Weapon;
  EquipmentSetType equipmentSetType = EquipmentSetType::Magician;
  RarityType rarityType = RarityType::UnCommon;
  bool isPopular = false;  // set by the merge list: the item has two equal companions
  bool isEquip = false;

  EquipmentModel() = default;
  EquipmentModel(int id, EquipmentType equipmentType, EquipmentSetType equipmentSetType,
                 RarityType rarityType);

  // Raised by a percentage of their maximum; every other stat by a flat amount.
  static bool IsPercentageStat(CharacterStatType type);

  // Same type, set and rarity; id 0, not worn, not marked.
  EquipmentModel Clone() const;
  bool IsEqualMergeTo(const EquipmentModel* other) const;
  // "Ring's Overlord", "Helmet's Magic"; "None" for a None type or set.
  std::string GetEquipmentNameAndSet() const;
  std::string GetEquipmentSetName() const;  // "Hunter Set"
  std::string GetEquipmentName() const;

  // Puts the item's main stat (at its slot's level) and the extra stats of its rarity on the
  // hero stat sheet, or takes them off.
  void AddModifierTotalStatInfo() const;
  void RemoveModifierTotalStatInfo() const;
  static void AddModifier(CharacterStatType type, float value);
  static void RemoveModifier(CharacterStatType type, float value);
  static CharacterStatType GetCharacterStatType(EquipStatType equipStatType);

  static void Reflect(eng::TypeBuilder<EquipmentModel>& t);

 private:
  void ApplyToSheet(bool add) const;
};

}  // namespace ropefall
