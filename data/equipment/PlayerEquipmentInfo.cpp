/*
 * Keeps the player's equipment inventory in memory and in its saved record. Create loads the
 * record and repairs it before handing it out, because later code trusts the list sizes and the
 * next id. The mutators change the fields and then call Save, so each change is stored at once.
 * Stone and level access goes through IndexOf, which turns a type into a list position or refuses
 * it.
 */
#include "data/equipment/PlayerEquipmentInfo.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "data/player/SavedRecord.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace ropefall {

namespace {
// Far beyond the highest slot level (50 with the defaults); keeps the cost arithmetic finite.
constexpr int kLevelLimit = 10000;
constexpr int kStoneLimit = 1000000000;

// Narrower than the check in IndexOf: an item needs a real slot, while the stone and level lists
// have an entry for every type value.
bool IsSlotType(EquipmentType type) {
  return static_cast<int>(type) >= 0 && static_cast<int>(type) < kEquipmentSlotCount;
}
bool IsSet(EquipmentSetType set) {
  return static_cast<int>(set) >= 0 && static_cast<int>(set) < kEquipmentSetCount;
}
// Relies on Legend being the highest rarity an item may have; values declared after it are
// rejected.
bool IsItemRarity(RarityType rarity) {
  return static_cast<int>(rarity) >= 0 &&
         static_cast<int>(rarity) <= static_cast<int>(RarityType::Legend);
}
}  // namespace

void PlayerEquipmentInfo::Reflect(eng::TypeBuilder<PlayerEquipmentInfo>& t) {
  t.Field("equipmentsHad", &PlayerEquipmentInfo::equipmentsHad);
  t.Field("designAmounts", &PlayerEquipmentInfo::designAmounts);
  t.Field("levelEquipment", &PlayerEquipmentInfo::levelEquipment);
  t.Field("idEquipmentModel", &PlayerEquipmentInfo::idEquipmentModel);
}

// Repair runs only on a record that was really loaded; otherwise the defaults of the fields
// already satisfy its rules. Repair does not call Save, so its corrections reach storage with a
// later one.
PlayerEquipmentInfo PlayerEquipmentInfo::Create() {
  PlayerEquipmentInfo r;
  if (LoadSavedRecord(KEY, r, FirstWrite::AtCreation) == RecordLoad::Loaded) r.Repair();
  return r;
}

void PlayerEquipmentInfo::Repair() {
  // IndexOf checks against kTypeEntries, not the list's size, so a shorter list would be read past
  // its end. A list of seven keeps its values and gains two zeros; a longer one is left as it is.
  auto pad = [](std::vector<int>& list, const char* field) {
    if (list.size() >= static_cast<size_t>(kTypeEntries)) return;
    eng::Log::Warning(
        "[Save]", std::string("\"") + KEY + "\": " + field + ": " + std::to_string(list.size()) +
                      " entries, padded with zeros to " + std::to_string(kTypeEntries));
    list.resize(kTypeEntries, 0);
  };
  pad(designAmounts, "designAmounts");
  pad(levelEquipment, "levelEquipment");
  for (int& stones : designAmounts) KeepInRange(KEY, "designAmounts", stones, 0, kStoneLimit, 0);
  for (int& level : levelEquipment) KeepInRange(KEY, "levelEquipment", level, 0, kLevelLimit, 0);

  const size_t before = equipmentsHad.size();
  std::erase_if(equipmentsHad, [](const EquipmentModel& item) {
    return !IsSlotType(item.equipmentType) || !IsSet(item.equipmentSetType) ||
           !IsItemRarity(item.rarityType);
  });
  if (equipmentsHad.size() != before)
    eng::Log::Error("[Save]", std::string("\"") + KEY + "\": equipmentsHad: " +
                                  std::to_string(before - equipmentsHad.size()) +
                                  " items of no slot type, set or rarity were dropped");

  // Half the int range leaves ample room for the increments in AddEquipment.
  KeepInRange(KEY, "idEquipmentModel", idEquipmentModel, 0, std::numeric_limits<int>::max() / 2, 0);
  // Starting at -1 means an empty inventory never moves the next id. This runs after the drop
  // above, so only the items kept count.
  int highest = -1;
  for (const EquipmentModel& item : equipmentsHad) highest = std::max(highest, item.id);
  // With owned ids 3 and 7 and a next id of 5, the next id becomes 8. Without this, a new item
  // could share an id with an old one, and RemoveEquipment would delete both.
  if (highest >= idEquipmentModel) {
    eng::Log::Error("[Save]", std::string("\"") + KEY + "\": idEquipmentModel: " +
                                  std::to_string(idEquipmentModel) + " is not above the owned id " +
                                  std::to_string(highest) + "; it moves past it");
    idEquipmentModel = highest < std::numeric_limits<int>::max() / 2 ? highest + 1 : highest;
  }
}

void PlayerEquipmentInfo::Save() const { JsonHelper::SaveRecord(KEY, *this); }

int PlayerEquipmentInfo::IndexOf(EquipmentType type) {
  const int index = static_cast<int>(type);
  if (index >= 0 && index < kTypeEntries) return index;
  eng::Log::Error("[Equipment]",
                  "no stone or level entry for the type number " + std::to_string(index));
  return -1;
}

// Any id the item arrives with is replaced. The counter is not lowered on removal, so a removed
// item's id is not handed out again by later additions.
void PlayerEquipmentInfo::AddEquipment(EquipmentModel equipment) {
  equipment.id = idEquipmentModel;
  equipmentsHad.push_back(std::move(equipment));
  idEquipmentModel += 1;
  Save();
}

void PlayerEquipmentInfo::RemoveEquipment(int idRemove) {
  if (idRemove < 0) return;
  std::erase_if(equipmentsHad,
                [idRemove](const EquipmentModel& item) { return item.id == idRemove; });
  Save();
}

// Changes one item's flag only. Taking off another item in the same slot and updating the stat
// sheet are left to the caller.
void PlayerEquipmentInfo::SetEquip(int idEquip, bool worn) {
  for (EquipmentModel& item : equipmentsHad) {
    if (item.id != idEquip) continue;
    item.isEquip = worn;
    // Copied after the flag is set, so it shows the new state. The copy is not listed in Reflect
    // and stays out of the saved record.
    equipmentModelForMemory = item;
    Save();
    return;
  }
}

void PlayerEquipmentInfo::Equip(int idEquip) { SetEquip(idEquip, true); }
void PlayerEquipmentInfo::UnEquip(int idEquip) { SetEquip(idEquip, false); }

// Raises the level for the whole slot type and takes no stones; those are deducted separately
// through SubtractStone.
void PlayerEquipmentInfo::UpgradeEquipment(EquipmentType equipmentType) {
  const int i = IndexOf(equipmentType);
  if (i < 0) return;
  levelEquipment[static_cast<size_t>(i)] += 1;
  Save();
}

int PlayerEquipmentInfo::GetLevelEquipment(EquipmentType equipmentType) const {
  const int i = IndexOf(equipmentType);
  return i < 0 ? 0 : levelEquipment[static_cast<size_t>(i)];
}

int PlayerEquipmentInfo::GetAmountStone(EquipmentType equipmentType) const {
  const int i = IndexOf(equipmentType);
  return i < 0 ? 0 : designAmounts[static_cast<size_t>(i)];
}

void PlayerEquipmentInfo::AddDesign(EquipmentType equipmentType, int amount) {
  const int i = IndexOf(equipmentType);
  if (i < 0) return;
  designAmounts[static_cast<size_t>(i)] += amount;
  Save();
}

// Taking 5 from 3 stones leaves 0 and reports nothing, so a caller that needs the full price paid
// must check GetAmountStone first.
void PlayerEquipmentInfo::SubtractStone(EquipmentType equipmentType, int amount) {
  const int i = IndexOf(equipmentType);
  if (i < 0) return;
  int& stones = designAmounts[static_cast<size_t>(i)];
  stones -= amount;
  if (stones < 0) stones = 0;
  Save();
}

}  // namespace ropefall
