#pragma once
// The texts and icons of the equipment stat kinds, and the colour of values in stat texts.

#include <map>
#include <string>
#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "data/types/RowIndex.h"
#include "engine/core/Math.h"
#include "foundation/core/DataAssetSingleton.h"

namespace ropefall {

struct StatNameEquip {
  EquipStatType statInfoType = EquipStatType::None;
  std::string iconStat;  // sprite id
  std::string nameStat;
  std::string detail;  // "{0}" for the value, "{1}" for the condition value
  ValueType valueType = ValueType::Percentage;
  ValueType conditionValueType = ValueType::Percentage;

  // The template with the value (and the condition value, empty without a condition) put in,
  // each in `colorValue`: a percentage as "5.0%" of 0.05, a flat value in its shortest form.
  std::string GetDetailDescription(float valueAdd, const eng::Color& colorValue, bool hasCondition,
                                   int conditionValue) const;
  static std::string ValueString(float value);  // "+50%"
  static std::string FormatValue(float value, ValueType type);

  static void Reflect(eng::TypeBuilder<StatNameEquip>& t);
};

class SOStatInfoEquipData : public DataAssetSingleton<SOStatInfoEquipData> {
 public:
  eng::Color colorValue = eng::Color::White();
  std::vector<StatNameEquip> statNameEquips;

  // By kind, built on first use.
  const std::map<EquipStatType, StatNameEquip>& DicStat();

  // Every kind needs a text.
  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOStatInfoEquipData>& t);

 private:
  RowIndex<EquipStatType, StatNameEquip> _cached;
};

}  // namespace ropefall
