#pragma once
// The view records of shown rewards, filled by the rules that grant them and read by the
// shared reward popup.

#include <string>

#include "data/equipment/EquipmentModel.h"
#include "data/rewards/GachaType.h"

namespace ropefall {

class GachaItemViewInfo {
 public:
  GachaItemViewInfo() = default;
  GachaItemViewInfo(GachaType type, std::string descript)
      : gachaType(type), descriptItemStr(std::move(descript)) {}
  GachaItemViewInfo(GachaType type, std::string icon, std::string descript)
      : gachaType(type), iconSp(std::move(icon)), descriptItemStr(std::move(descript)) {}
  GachaItemViewInfo(GachaType type, std::string icon, std::string bg, std::string descript)
      : gachaType(type),
        iconSp(std::move(icon)),
        bgSp(std::move(bg)),
        descriptItemStr(std::move(descript)) {}
  virtual ~GachaItemViewInfo() = default;

  GachaType gachaType = GachaType::Gold;
  std::string iconSp;  // sprite ids; bgSp is left empty for stones
  std::string bgSp;
  std::string descriptItemStr;
};

// A shown equipment item.
class GachaItemEquipViewInfo : public GachaItemViewInfo {
 public:
  EquipmentModel equipmentModel;
};

}  // namespace ropefall
