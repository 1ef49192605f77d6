#pragma once
// The saved inventory under "pl_eqm_info": the owned items in the order added, the upgrade
// stones ("designs") and the upgrade level of each slot type, both indexed by the EquipmentType
// number (nine entries, one per value; only 0 to 6 are ever addressed), and the id the next item
// gets. Created on first use and stored at once; every mutator stores the whole record.

#include <vector>

#include "data/equipment/EquipmentModel.h"

namespace ropefall {

class PlayerEquipmentInfo {
 public:
  static constexpr const char* KEY = "pl_eqm_info";
  // One entry per EquipmentType value.
  static constexpr int kTypeEntries = 9;

  std::vector<EquipmentModel> equipmentsHad;
  std::vector<int> designAmounts = std::vector<int>(kTypeEntries, 0);
  std::vector<int> levelEquipment = std::vector<int>(kTypeEntries, 0);
  int idEquipmentModel = 0;

  // A saved record is read as it is, except what no game writes: lists shorter than the type
  // count are padded with zeros, items of no slot type, set or rarity are dropped, counts and
  // levels outside their range are reset, and the next id is kept above every owned id. Each
  // repair is logged.
  static PlayerEquipmentInfo Create();
  void Save() const;

  // Gives the item the next id and appends it.
  void AddEquipment(EquipmentModel equipment);
  // Nothing for a negative id; otherwise every item with that id goes.
  void RemoveEquipment(int idRemove);
  // Nothing (and nothing stored) for an id no item has.
  void Equip(int idEquip);
  void UnEquip(int idEquip);
  void UpgradeEquipment(EquipmentType equipmentType);
  int GetLevelEquipment(EquipmentType equipmentType) const;
  int GetAmountStone(EquipmentType equipmentType) const;
  void AddDesign(EquipmentType equipmentType, int amount);
  // Never below 0.
  void SubtractStone(EquipmentType equipmentType, int amount);

  const EquipmentModel& EquipmentModelForMemory() const { return equipmentModelForMemory; }

  static void Reflect(eng::TypeBuilder<PlayerEquipmentInfo>& t);

 private:
  void SetEquip(int idEquip, bool worn);
  void Repair();
  // The list position of a type, or -1 (logged) for a number no list entry serves.
  static int IndexOf(EquipmentType type);

  EquipmentModel equipmentModelForMemory;
};

}  // namespace ropefall
