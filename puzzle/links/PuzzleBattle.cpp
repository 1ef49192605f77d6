/*
 * Looks up the installed battle on each query instead of keeping it, so an install or uninstall
 * takes effect at the next call.
 */
#include "puzzle/links/PuzzleBattle.h"

#include "foundation/core/InstalledSlot.h"

namespace ropefall {

IPuzzleBattle* PuzzleBattle::Current() { return InstalledSlot<IPuzzleBattle>::Get(); }

void PuzzleBattle::Install(IPuzzleBattle* battle) { InstalledSlot<IPuzzleBattle>::Install(battle); }

BattleModeType PuzzleBattle::CurrentModeType() {
  IPuzzleBattle* battle = Current();
  return battle ? battle->CurrentModeType() : BattleModeType::None;
}

// Without a battle the current mode is None, so just None is valid.
bool PuzzleBattle::IsModeValid(BattleModeType mode) {
  return mode == BattleModeType::None || mode == CurrentModeType();
}

int PuzzleBattle::CurrentWave() {
  IPuzzleBattle* battle = Current();
  return battle ? battle->CurrentWave() : 0;
}

int PuzzleBattle::TotalWave() {
  IPuzzleBattle* battle = Current();
  return battle ? battle->TotalWave() : 0;
}

bool PuzzleBattle::IsFinalWave() {
  IPuzzleBattle* battle = Current();
  // Waves count from 0: of 5 waves, index 4 is the final one. Without a battle this is false.
  return battle && battle->TotalWave() == battle->CurrentWave() + 1;
}

bool PuzzleBattle::IsPuzzleState() {
  IPuzzleBattle* battle = Current();
  return battle && battle->IsPuzzleState();
}

}  // namespace ropefall
