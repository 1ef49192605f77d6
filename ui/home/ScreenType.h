#pragma once
// The six main screens of the home pager.

#include "foundation/core/GameTypes.h"

namespace ropefall {

enum class ScreenType : int {
  ShopScreen = 0,
  GamePlayScreen = 1,
  HeroScreen = 2,
  UpgradeScreen = 3,
  EquipmentScreen = 4,
  BossBattleScreen = 5,
};

}  // namespace ropefall
