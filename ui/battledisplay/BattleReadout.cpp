/*
 * Answers the display's questions from the running battle at the moment of each call and stores
 * nothing. With no current battle there is no final wave and the ball total is 0.
 */
#include "ui/battledisplay/BattleReadout.h"

#include <algorithm>

#include "battle/front/BattleController.h"
#include "battle/front/BattleFront.h"
#include "battle/units/BaseCharacter.h"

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

EnemyHealth BattleReadout::Enemies(bool livingOnly) {
  EnemyHealth health;
  for (const eng::Ref<BaseCharacter>& ref : BattleController::EnemyCharacters()) {
    BaseCharacter* enemy = ref.Get();
    if (!enemy || (livingOnly && enemy->IsDie())) continue;
    if (!enemy->Stats().Has(CharacterStatType::Hp)) continue;
    const BaseStat& hp = enemy->Stats()[CharacterStatType::Hp];
    health.total += hp.initValue;
    // Clamped for each enemy, so damage beyond death does not eat into the others: 40 and -5 give
    // 40, not 35.
    health.current += std::max(0.f, hp.currentValue);
  }
  return health;
}

}  // namespace ropefall
