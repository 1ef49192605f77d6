/*
 * Opens the battle's popups and starts the spell and result popups only if the battle that asked
 * is still the current one. The session is noted at the call and compared in the open callback.
 */
#include "progression/common/GameBattlePopups.h"

#include "battle/front/BattleSession.h"
#include "engine/content/Reflection.h"
#include "progression/result/WinLosePopup.h"
#include "progression/spells/SpellsPopup.h"

namespace ropefall {

void GameBattlePopups::OnEnable() { BattlePopups::Install(this); }

void GameBattlePopups::OnDisable() {
  // Another instance may have installed itself since; only its own installation is withdrawn.
  if (BattlePopups::Current() == this) BattlePopups::Install(nullptr);
}

void GameBattlePopups::OpenSpellsPopup() {
  // A template that loads on a later frame must not start a choice in a battle that ended.
  const uint64_t session = BattleSession::Current();
  UIPopup::OpenViewAsync<SpellsPopup>([session](SpellsPopup* popup) {
    if (BattleSession::Still(session)) popup->Init();
  });
}

void GameBattlePopups::OpenWinLosePopup(bool isWin, bool canRevive) {
  const uint64_t session = BattleSession::Current();
  // The result flags are captured by value, because the callback can run after this call has
  // returned.
  UIPopup::OpenViewAsync<WinLosePopup>([session, isWin, canRevive](WinLosePopup* popup) {
    if (BattleSession::Still(session)) popup->Init(isWin, canRevive);
  });
}

void GameBattlePopups::OpenEndOfFightBossPopup(float, float) {
  // Both damage figures are ignored, and no callback starts the popup.
  UIPopup::OpenViewAsync("EndOfFightBossPopup", nullptr);
}

void GameBattlePopups::Reflect(eng::TypeBuilder<GameBattlePopups>&) {}

ENG_REGISTER_TYPE(GameBattlePopups);

}  // namespace ropefall
