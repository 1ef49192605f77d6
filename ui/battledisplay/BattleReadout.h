#pragma once
// What the battle display reads of the running battle: the mode, whether this is the final wave,
// the run's ball total, and the health of the enemies on the field.

#include "battle/front/BattleModeType.h"

namespace ropefall {

struct EnemyHealth {
  float total = 0;    // the Hp stat's initial values added up
  float current = 0;  // the Hp stat's current values added up (at least 0 each)
};

class BattleReadout {
 public:
  // True for None or the battle's current mode.
  static bool IsModeValid(BattleModeType mode);
  static bool IsFinalWave();
  static int TotalBallPuzzle();
  // The enemies of the field, the living ones only or all of them.
  static EnemyHealth Enemies(bool livingOnly);
};

}  // namespace ropefall
