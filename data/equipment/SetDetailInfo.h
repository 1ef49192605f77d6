#pragma once
// The description of one equipment set's bonus.

#include <string>

#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct SetDetailInfo {
  EquipmentSetType setType = EquipmentSetType::Magician;
  std::string descriptStr;
  std::string iconSetSp;  // sprite id

  std::string GetNameSet() const;  // "Brave set"

  static void Reflect(eng::TypeBuilder<SetDetailInfo>& t);
};

}  // namespace ropefall
