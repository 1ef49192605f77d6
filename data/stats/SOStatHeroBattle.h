#pragma once
// The stat-name catalogue: icon, display name and unit of every stat, for the battle stat view.
// The unit "%" marks a fraction shown in percent.

#include <map>
#include <string>
#include <vector>

#include "data/types/GameEnums.h"
#include "data/types/RowIndex.h"
#include "foundation/core/DataAssetSingleton.h"

namespace ropefall {

struct StatName {
  CharacterStatType statInfoType = CharacterStatType::Atk;
  std::string iconStat;  // sprite id
  std::string urNameStat;
  std::string unitStat;

  static void Reflect(eng::TypeBuilder<StatName>& t);
};

class SOStatHeroBattle : public DataAssetSingleton<SOStatHeroBattle> {
 public:
  std::vector<StatName> statNames;
  std::vector<std::string> icon;  // sprite ids; nothing reads them

  // `statNames` by kind, built on the first read and never rebuilt: rows added later do not
  // appear. A kind listed twice keeps its first row (content rejects such lists).
  const std::map<CharacterStatType, StatName>& DicStatInfoData();
  // The row of one kind, or null.
  const StatName* GetStatName(CharacterStatType type);

  // Every stat kind needs a row.
  void OnLoaded(std::vector<std::string>& problems) override;

  static void Reflect(eng::TypeBuilder<SOStatHeroBattle>& t);

 private:
  RowIndex<CharacterStatType, StatName> _cachedStatNameData;
};

}  // namespace ropefall
