/*
 * Forwards the battle's popup requests to one installed opener. Current and Install work on the
 * raw slot and accept null, while the three Open calls go through Required, which logs an error
 * and drops the request when the slot is empty.
 */
#include "battle/front/BattlePopups.h"

#include "engine/core/Log.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
IBattlePopups*& Slot() {
  static IBattlePopups* installed = [] {
    // The reset calls Slot() itself, so it must not run until this initializer has returned.
    StaticRegistry::Register("BattlePopups", [] { Slot() = nullptr; });
    return static_cast<IBattlePopups*>(nullptr);
  }();
  return installed;
}

IBattlePopups* Required() {
  IBattlePopups* popups = Slot();
  if (!popups) eng::Log::Error("Battle", "no popups are installed; the battle would wait for one");
  return popups;
}
}  // namespace

IBattlePopups* BattlePopups::Current() { return Slot(); }
void BattlePopups::Install(IBattlePopups* popups) { Slot() = popups; }

void BattlePopups::OpenSpellsPopup() {
  if (IBattlePopups* popups = Required()) popups->OpenSpellsPopup();
}

void BattlePopups::OpenWinLosePopup(bool isWin, bool canRevive) {
  if (IBattlePopups* popups = Required()) popups->OpenWinLosePopup(isWin, canRevive);
}

void BattlePopups::OpenEndOfFightBossPopup(float totalDmg, float baseDmg) {
  if (IBattlePopups* popups = Required()) popups->OpenEndOfFightBossPopup(totalDmg, baseDmg);
}

}  // namespace ropefall
