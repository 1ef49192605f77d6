/*
 * Turns equipment stat values into display text by filling the placeholders of a configured
 * template, and looks up the row of a stat kind. OnLoaded reports kinds without a row, so that
 * lookups through DicStat find each of them.
 */
#include "data/equipment/SOStatInfoEquipData.h"

#include "engine/content/Reflection.h"
#include "foundation/format/FormatUtils.h"
#include "foundation/format/StringUtils.h"

namespace ropefall {

namespace {
// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

void StatNameEquip::Reflect(eng::TypeBuilder<StatNameEquip>& t) {
  t.Field("statInfoType", &StatNameEquip::statInfoType);
  t.Field("iconStat", &StatNameEquip::iconStat);
  t.Field("nameStat", &StatNameEquip::nameStat);
  t.Field("detail", &StatNameEquip::detail);
  t.Field("valueType", &StatNameEquip::valueType);
  t.Field("conditionValueType", &StatNameEquip::conditionValueType);
}

// Percentages are stored as fractions: 0.125 gives "12.5%", while a flat 3 is not scaled.
std::string StatNameEquip::FormatValue(float value, ValueType type) {
  if (type == ValueType::Flat) return FormatUtils::DefaultFloat(value);
  return FormatUtils::Format(value * 100.f, "F1") + "%";
}

std::string StatNameEquip::GetDetailDescription(float valueAdd, const eng::Color& colorValue,
                                                bool hasCondition, int conditionValue) const {
  const std::string value = FormatValue(valueAdd, valueType);
  const std::string condition =
      hasCondition ? FormatValue(static_cast<float>(conditionValue), conditionValueType)
                   : std::string();
  // Works on a copy, so the template keeps its placeholders for the next call.
  std::string text = detail;
  ReplaceAll(text, "{0}", StringUtils::ToColor(value, colorValue));
  ReplaceAll(text, "{1}", StringUtils::ToColor(condition, colorValue));
  return text;
}

// Takes no ValueType and treats the value as a fraction: 0.125 gives "+12.5%".
std::string StatNameEquip::ValueString(float value) {
  return "+" + FormatUtils::DefaultFloat(value * 100.f) + "%";
}

void SOStatInfoEquipData::Reflect(eng::TypeBuilder<SOStatInfoEquipData>& t) {
  t.Field("colorValue", &SOStatInfoEquipData::colorValue);
  t.Field("statNameEquips", &SOStatInfoEquipData::statNameEquips).UniqueKey("statInfoType");
}

void SOStatInfoEquipData::OnLoaded(std::vector<std::string>& problems) {
  // None, number 0, needs a row too. Duplicate rows are left to UniqueKey in Reflect.
  for (int kind = 0; kind < kEquipStatTypeCount; ++kind) {
    bool named = false;
    for (const StatNameEquip& row : statNameEquips)
      named = named || static_cast<int>(row.statInfoType) == kind;
    if (!named)
      problems.push_back("statNameEquips: no row for " +
                         eng::EnumName(static_cast<EquipStatType>(kind)));
  }
}

const std::map<EquipStatType, StatNameEquip>& SOStatInfoEquipData::DicStat() {
  return _cached.Get(statNameEquips, [](const StatNameEquip& row) { return row.statInfoType; });
}

ENG_REGISTER_TYPE(SOStatInfoEquipData);

}  // namespace ropefall
