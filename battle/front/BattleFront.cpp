/*
 * Keeps the pointer to the installed battle in a shared slot, with a mode query that also works
 * when the slot is empty.
 */
#include "battle/front/BattleFront.h"

#include "foundation/core/InstalledSlot.h"

namespace ropefall {

IBattleFront* BattleFront::Current() { return InstalledSlot<IBattleFront>::Get(); }

void BattleFront::Install(IBattleFront* battle) { InstalledSlot<IBattleFront>::Install(battle); }

BattleModeType BattleFront::CurrentModeType() {
  IBattleFront* battle = Current();
  return battle ? battle->CurrentModeType() : BattleModeType::None;
}

}  // namespace ropefall
