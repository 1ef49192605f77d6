/*
 * Scans the worn items for three conditional stats and keeps a pointer to the entry found for
 * each. The pointers are cleared first, so a stat that is no longer worn reads as null.
 */
#include "battle/heroes/CharacterEquipment.h"

#include "battle/heroes/BaseHeroCharacter.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/equipment/SOEquipmentItemData.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void CharacterEquipment::Collect() {
  MaxHpForEveryKills = nullptr;
  healHpForEveryKills = nullptr;
  atkBossWhenHp = nullptr;
  SOEquipmentData* data = SOEquipmentData::Instance();
  LstEquipItemEquipped = data ? data->ListEquipItemEquipped() : std::vector<SOEquipmentItemData*>{};
  for (const SOEquipmentItemData* item : LstEquipItemEquipped) {
    if (!item) continue;
    for (const StatEquipWithRarityType& entry : item->mainStatEquips) {
      // Rarities compare by enum order: an item of rarity value 2 accepts entries 0 to 2 and skips
      // 3. With entries listed in rising order, the highest one allowed is kept.
      if (static_cast<int>(entry.rarityType) > static_cast<int>(item->currentRarityType)) continue;
      switch (entry.statWithValue.statInfoType) {
        case EquipStatType::MaxHpForEveryKills:
          // Points into the item's own list, so it holds only while that list is not rebuilt.
          MaxHpForEveryKills = &entry.statWithValue;
          break;
        case EquipStatType::HeldHpEveryKill:
          healHpForEveryKills = &entry.statWithValue;
          break;
        case EquipStatType::AtkBossWhenHp:
          atkBossWhenHp = &entry.statWithValue;
          break;
        default:
          break;
      }
    }
  }
}

void CharacterEquipment::Reflect(eng::TypeBuilder<CharacterEquipment>& t) {
  t.Field("baseCharacter", &CharacterEquipment::baseCharacter);
}

ENG_REGISTER_TYPE(CharacterEquipment);

}  // namespace ropefall
