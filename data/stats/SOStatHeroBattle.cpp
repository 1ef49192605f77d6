#include "data/stats/SOStatHeroBattle.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void StatName::Reflect(eng::TypeBuilder<StatName>& t) {
  t.Field("statInfoType", &StatName::statInfoType);
  t.Field("iconStat", &StatName::iconStat);
  t.Field("urNameStat", &StatName::urNameStat);
  t.Field("unitStat", &StatName::unitStat);
}

void SOStatHeroBattle::Reflect(eng::TypeBuilder<SOStatHeroBattle>& t) {
  t.Field("statNames", &SOStatHeroBattle::statNames).UniqueKey("statInfoType");
  t.Field("icon", &SOStatHeroBattle::icon);
}

void SOStatHeroBattle::OnLoaded(std::vector<std::string>& problems) {
  const CharacterStatType* all = AllCharacterStatTypes();
  for (int i = 0; i < kCharacterStatTypeCount; ++i) {
    bool named = false;
    for (const StatName& row : statNames) named = named || row.statInfoType == all[i];
    if (!named) problems.push_back("statNames: no row for " + eng::EnumName(all[i]));
  }
}

const std::map<CharacterStatType, StatName>& SOStatHeroBattle::DicStatInfoData() {
  if (!_cached) {
    _cached = true;
    for (const StatName& row : statNames) _cachedStatNameData.emplace(row.statInfoType, row);
  }
  return _cachedStatNameData;
}

const StatName* SOStatHeroBattle::GetStatName(CharacterStatType type) {
  const auto& dic = DicStatInfoData();
  auto found = dic.find(type);
  return found == dic.end() ? nullptr : &found->second;
}

ENG_REGISTER_TYPE(SOStatHeroBattle);

}  // namespace ropefall
