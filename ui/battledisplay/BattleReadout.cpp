#include "ui/battledisplay/BattleReadout.h"

#include "battle/front/BattleFront.h"

namespace ropefall {

bool BattleReadout::IsModeValid(BattleModeType mode) {
  return mode == BattleModeType::None || mode == BattleFront::CurrentModeType();
}

bool BattleReadout::IsFinalWave() {
  IBattleFront* battle = BattleFront::Current();
  return battle && battle->IsFinalWave();
}

int BattleReadout::TotalBallPuzzle() {
  IBattleFront* battle = BattleFront::Current();
  return battle ? battle->TotalBallPuzzle() : 0;
}

EnemyHealth BattleReadout::Enemies(bool) { return {}; }

}  // namespace ropefall
