/*
 * Turns an equipment item into changes on the hero's stat sheet and into display names.
 * ApplyToSheet looks up the item's configuration by type and set, translates each equipment stat
 * into a character stat, and passes it to AddModifier or RemoveModifier, which pick the percentage
 * or the flat operation. The item holds no computed values: they come from the shared
 * SOEquipmentData and TotalStatInfo instances, and nothing happens while either is absent.
 */
#include "data/equipment/EquipmentModel.h"

#include "data/equipment/SOEquipmentData.h"
#include "data/equipment/SOEquipmentItemData.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/content/Reflection.h"

namespace ropefall {

EquipmentModel::EquipmentModel(int id_, EquipmentType type, EquipmentSetType set, RarityType rarity)
    : id(id_), equipmentType(type), equipmentSetType(set), rarityType(rarity) {}

void EquipmentModel::Reflect(eng::TypeBuilder<EquipmentModel>& t) {
  t.Field("id", &EquipmentModel::id);
  t.Field("equipmentType", &EquipmentModel::equipmentType);
  t.Field("equipmentSetType", &EquipmentModel::equipmentSetType);
  t.Field("rarityType", &EquipmentModel::rarityType);
  t.Field("isPopular", &EquipmentModel::isPopular);
  t.Field("isEquip", &EquipmentModel::isEquip);
}

// AddModifier and RemoveModifier both branch on this, so a stat put on as a percentage is also
// taken off as one.
bool EquipmentModel::IsPercentageStat(CharacterStatType type) {
  return type == CharacterStatType::Atk || type == CharacterStatType::Hp ||
         type == CharacterStatType::Def;
}

// The constructor leaves isPopular and isEquip at false. The id 0 is only provisional for a copy
// that goes through PlayerEquipmentInfo::AddEquipment, which overwrites it.
EquipmentModel EquipmentModel::Clone() const {
  return EquipmentModel(0, equipmentType, equipmentSetType, rarityType);
}

// Ids and the worn flag are not compared, so an item also equals itself; a caller looking for
// companions has to exclude it by id. Null gives false.
bool EquipmentModel::IsEqualMergeTo(const EquipmentModel* other) const {
  return other && other->equipmentType == equipmentType && other->rarityType == rarityType &&
         other->equipmentSetType == equipmentSetType;
}

std::string EquipmentModel::GetEquipmentNameAndSet() const {
  if (equipmentType == EquipmentType::None || equipmentSetType == EquipmentSetType::None)
    return "None";
  // This set reads "Magic" instead of its enum name, so it must be tested before the general form
  // below. GetEquipmentSetName makes no such exception.
  if (equipmentSetType == EquipmentSetType::Magician)
    return eng::EnumName(equipmentType) + "'s Magic";
  return eng::EnumName(equipmentType) + "'s " + eng::EnumName(equipmentSetType);
}

std::string EquipmentModel::GetEquipmentSetName() const {
  if (equipmentType == EquipmentType::None || equipmentSetType == EquipmentSetType::None)
    return "None";
  return eng::EnumName(equipmentSetType) + " Set";
}

std::string EquipmentModel::GetEquipmentName() const {
  if (equipmentType == EquipmentType::None || equipmentSetType == EquipmentSetType::None)
    return "None";
  return eng::EnumName(equipmentType);
}

// The switch has no default, which lets a compiler warn when a new EquipStatType is not mapped.
// None, and a number outside the enum, reach the return at the end and count as Atk.
CharacterStatType EquipmentModel::GetCharacterStatType(EquipStatType equipStatType) {
  switch (equipStatType) {
    case EquipStatType::Atk:
      return CharacterStatType::Atk;
    case EquipStatType::Hp:
      return CharacterStatType::Hp;
    case EquipStatType::Def:
      return CharacterStatType::Def;
    case EquipStatType::Gold:
      return CharacterStatType::Gold;
    case EquipStatType::DesignDrop:
      return CharacterStatType::DesignDrop;
    case EquipStatType::HealHpOnWaveEnd:
      return CharacterStatType::HealHpOnWaveEnd;
    case EquipStatType::AtkBossWhenHp:
      return CharacterStatType::AtkBossWhenHp;
    case EquipStatType::AtkBoss:
      return CharacterStatType::AtkBoss;
    case EquipStatType::SkillDiscount:
      return CharacterStatType::SkillDiscount;
    case EquipStatType::BallBaseInCup:
      return CharacterStatType::BallBaseInCup;
    case EquipStatType::EnemyDropBallChance:
      return CharacterStatType::EnemyDropBallChance;
    case EquipStatType::MaxHpForEveryKills:
      return CharacterStatType::MaxHpForEveryKills;
    case EquipStatType::ExtraBallsOnChapterStart:
      return CharacterStatType::ExtraBallsOnChapterStart;
    case EquipStatType::FreeSkillRerollOnChap:
      return CharacterStatType::FreeSkillRerollOnChap;
    case EquipStatType::CritChance:
      return CharacterStatType::CritChance;
    case EquipStatType::CritDmg:
      return CharacterStatType::CritDmg;
    case EquipStatType::LifeSteal:
      return CharacterStatType::LifeSteal;
    case EquipStatType::Dodge:
      return CharacterStatType::MissAttack;
    case EquipStatType::ExtraBallsOnWaveEnd:
      return CharacterStatType::ExtraBallsOnWaveEnd;
    case EquipStatType::ExtraSelectSkill:
      return CharacterStatType::ExtraSelectSkill;
    case EquipStatType::BonusProjectile:
      return CharacterStatType::FireBonusProjectile;
    case EquipStatType::HeldHpEveryKill:
      return CharacterStatType::HeldHpEveryKill;
    case EquipStatType::None:
      break;
  }
  return CharacterStatType::Atk;
}

void EquipmentModel::AddModifier(CharacterStatType type, float value) {
  TotalStatInfo* sheet = TotalStatInfo::Instance();
  if (!sheet) return;
  if (IsPercentageStat(type))
    sheet->AddPercentageToCurrentValue(type, value);
  else
    sheet->AddModifier(type, value);
}

void EquipmentModel::RemoveModifier(CharacterStatType type, float value) {
  TotalStatInfo* sheet = TotalStatInfo::Instance();
  if (!sheet) return;
  if (IsPercentageStat(type))
    sheet->RemovePercentageFromCurrentValue(type, value);
  else
    sheet->RemoveModifier(type, value);
}

// Adding and removing each work out the values afresh instead of remembering what was applied. The
// item therefore has to come off the sheet before its slot level or rarity changes and go back on
// afterwards; otherwise the amount removed differs from the amount added.
void EquipmentModel::ApplyToSheet(bool add) const {
  SOEquipmentData* data = SOEquipmentData::Instance();
  SOEquipmentItemData* config = data ? data->ConfigOf(equipmentType, equipmentSetType) : nullptr;
  if (!config || config->mainStatEquips.empty()) return;
  auto apply = [add](CharacterStatType type, float value) {
    if (add)
      AddModifier(type, value);
    else
      RemoveModifier(type, value);
  };
  // The main stat applies at every rarity, and its value is the one that follows the slot level;
  // the extras below use fixed configured values.
  apply(GetCharacterStatType(config->GetMainStat().statInfoType), config->GetCurrentValueAdd());
  const int rarity = static_cast<int>(rarityType);
  // The rarity number is the count of extra stats, starting at entry 1. Rarity 2 with five entries
  // applies entries 1 and 2; with only two entries the size check stops after entry 1; rarity 0
  // applies none.
  for (int index = 1; index <= rarity && index < static_cast<int>(config->mainStatEquips.size());
       ++index) {
    const StatEquipWithValue& extra =
        config->mainStatEquips[static_cast<size_t>(index)].statWithValue;
    apply(GetCharacterStatType(extra.statInfoType), extra.value);
  }
}

void EquipmentModel::AddModifierTotalStatInfo() const { ApplyToSheet(true); }
void EquipmentModel::RemoveModifierTotalStatInfo() const { ApplyToSheet(false); }

}  // namespace ropefall
