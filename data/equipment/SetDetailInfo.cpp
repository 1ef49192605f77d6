/*
 * Registers the fields of a set description and builds its display name from the enum name,
 * without splitting it at capitals.
 */
#include "data/equipment/SetDetailInfo.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void SetDetailInfo::Reflect(eng::TypeBuilder<SetDetailInfo>& t) {
  t.Field("setType", &SetDetailInfo::setType);
  t.Field("descriptStr", &SetDetailInfo::descriptStr);
  t.Field("iconSetSp", &SetDetailInfo::iconSetSp);
}

std::string SetDetailInfo::GetNameSet() const { return eng::EnumName(setType) + " set"; }

}  // namespace ropefall
