/*
 * Checks that each stat kind has a display row and finds rows by kind through a cached map. The
 * rows are listed in content, and the map is filled from them on demand.
 */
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

// Checks against the full enum list, so a newly added stat kind is reported until the catalogue
// gets a row for it.
void SOStatHeroBattle::OnLoaded(std::vector<std::string>& problems) {
  const CharacterStatType* all = AllCharacterStatTypes();
  RequireEvery(
      std::vector<CharacterStatType>(all, all + kCharacterStatTypeCount), statNames,
      [](const StatName& row) { return row.statInfoType; }, "statNames: no row for ", problems);
}

const std::map<CharacterStatType, StatName>& SOStatHeroBattle::DicStatInfoData() {
  return _cachedStatNameData.Get(statNames, [](const StatName& row) { return row.statInfoType; });
}

// The pointer leads to the map's own copy of the row, so later edits of statNames do not show in
// it.
const StatName* SOStatHeroBattle::GetStatName(CharacterStatType type) {
  const auto& dic = DicStatInfoData();
  auto found = dic.find(type);
  return found == dic.end() ? nullptr : &found->second;
}

ENG_REGISTER_TYPE(SOStatHeroBattle);

}  // namespace ropefall
