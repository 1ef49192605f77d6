/*
 * Holds the stats of one slot type and set, and works out the main stat's value from the slot
 * level kept by SOEquipmentData. Conditional stats carry their own counter, which is raised,
 * tested and reset through StatEquipWithValue. OnLoaded checks that rarities match positions,
 * since the position decides which extra stats an item has.
 */
#include "data/equipment/SOEquipmentItemData.h"

#include <cmath>

#include "data/equipment/SOEquipmentData.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void StatEquipWithValue::Reflect(eng::TypeBuilder<StatEquipWithValue>& t) {
  t.Field("statInfoType", &StatEquipWithValue::statInfoType);
  t.Field("value", &StatEquipWithValue::value);
  t.Field("hasCondition", &StatEquipWithValue::hasCondition);
  t.Field("conditionType", &StatEquipWithValue::conditionType);
  t.Field("conditionValue", &StatEquipWithValue::conditionValue);
  t.Field("currentConditionValue", &StatEquipWithValue::currentConditionValue);
}

// A stat without a condition always passes. With a conditionValue of 10, a count of 9 fails and 10
// passes.
bool StatEquipWithValue::IsConditionMet() const {
  return !hasCondition || currentConditionValue >= conditionValue;
}

// Ignores the stored counter; the caller's value takes its place.
bool StatEquipWithValue::IsConditionMet(float currentValue) const {
  return !hasCondition || currentValue >= static_cast<float>(conditionValue);
}

// The count is not capped and runs on past the threshold, so with positive steps a met condition
// stays met until ResetConditionValue. The counter is part of the stat object, so all users of
// that object share it.
void StatEquipWithValue::IncreaseConditionValue(int increaseAmount) {
  if (hasCondition) currentConditionValue += increaseAmount;
}

void StatEquipWithValue::ResetConditionValue() {
  if (hasCondition) currentConditionValue = 0;
}

void StatEquipWithRarityType::Reflect(eng::TypeBuilder<StatEquipWithRarityType>& t) {
  t.Field("rarityType", &StatEquipWithRarityType::rarityType);
  t.Field("statWithValue", &StatEquipWithRarityType::statWithValue);
}

void SOEquipmentItemData::Reflect(eng::TypeBuilder<SOEquipmentItemData>& t) {
  t.Field("iconEquip", &SOEquipmentItemData::iconEquip);
  t.Field("currentRarityType", &SOEquipmentItemData::currentRarityType);
  t.Field("equipmentType", &SOEquipmentItemData::equipmentType);
  t.Field("equipmentSetType", &SOEquipmentItemData::equipmentSetType);
  t.Field("mainStatEquips", &SOEquipmentItemData::mainStatEquips).MinCount(5);
}

void SOEquipmentItemData::OnLoaded(std::vector<std::string>& problems) {
  const int type = static_cast<int>(equipmentType);
  if (type < 0 || type >= kEquipmentSlotCount)
    problems.push_back("equipmentType: " + eng::EnumName(equipmentType) + " is not a slot type");
  // The battle compares these rarities with the worn item's.
  for (size_t i = 0; i < mainStatEquips.size() && i <= static_cast<size_t>(RarityType::Legend); ++i)
    if (static_cast<size_t>(mainStatEquips[i].rarityType) != i)
      problems.push_back("mainStatEquips[" + std::to_string(i) + "].rarityType: entry " +
                         std::to_string(i) + " belongs to " +
                         eng::EnumName(static_cast<RarityType>(i)));
  const int set = static_cast<int>(equipmentSetType);
  if (set < 0 || set >= kEquipmentSetCount)
    problems.push_back("equipmentSetType: " + eng::EnumName(equipmentSetType) + " is not a set");
}

float SOEquipmentItemData::GetCurrentValueAdd() const {
  // GetMainStat calls front(), which is undefined on an empty vector.
  if (mainStatEquips.empty()) return 0;
  SOEquipmentData* data = SOEquipmentData::Instance();
  // Without the singleton the level counts as 0 and the factor is 1, leaving the configured value.
  // At level 2 a value of 0.1 becomes 0.1 x 1.3456 = 0.13456. currentRarityType has no influence.
  const int level = data ? data->GetLevelEquipmentType(equipmentType) : 0;
  return GetMainStat().value * powf(kLevelGrowth, static_cast<float>(level));
}

// SOStatInfoEquipData::OnLoaded walks these kinds as numbers from 0 up to kEquipStatTypeCount, so
// a new kind should take the next number and the count must grow with it.
ENG_REGISTER_ENUM(EquipStatType, {{"None", 0},
                                  {"Atk", 1},
                                  {"Hp", 2},
                                  {"Def", 3},
                                  {"Gold", 4},
                                  {"DesignDrop", 5},
                                  {"HealHpOnWaveEnd", 6},
                                  {"AtkBossWhenHp", 7},
                                  {"AtkBoss", 8},
                                  {"SkillDiscount", 9},
                                  {"BallBaseInCup", 10},
                                  {"EnemyDropBallChance", 11},
                                  {"MaxHpForEveryKills", 12},
                                  {"ExtraBallsOnChapterStart", 13},
                                  {"FreeSkillRerollOnChap", 14},
                                  {"CritChance", 15},
                                  {"CritDmg", 16},
                                  {"LifeSteal", 17},
                                  {"Dodge", 18},
                                  {"ExtraBallsOnWaveEnd", 19},
                                  {"ExtraSelectSkill", 20},
                                  {"BonusProjectile", 21},
                                  {"HeldHpEveryKill", 22}});
ENG_REGISTER_ENUM(
    StatConditionType,
    {{"None", 0}, {"HpBelow", 1}, {"HpAbove", 2}, {"TimeAfterSkill", 3}, {"OnKillEnemy", 4}});
// StatNameEquip::FormatValue treats whatever is not Flat as a percentage.
ENG_REGISTER_ENUM(ValueType, {{"Percentage", 0}, {"Flat", 1}});
ENG_REGISTER_TYPE(SOEquipmentItemData);

}  // namespace ropefall
