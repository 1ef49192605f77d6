#pragma once
// The popups the battle opens: the spell choice between waves, the campaign's result and the
// boss fight's result. The battle field carries their opener (GameBattlePopups), which installs
// itself while it lives; headless battle tests install popups that answer at once. Each popup
// reports back through the battle signals: the spell choice with SpellsDone, the result with
// OnReviveHero(true, 2) for a revive or OnEndBattle when the player leaves, the boss result with
// OnEndBattle when it closes.
//
// Main thread only.

namespace ropefall {

class IBattlePopups {
 public:
  virtual ~IBattlePopups() = default;
  // Opens the spell choice and starts it (SpellsPopup.Init).
  virtual void OpenSpellsPopup() = 0;
  // Opens the result and starts it (WinLosePopup.Init).
  virtual void OpenWinLosePopup(bool isWin, bool canRevive) = 0;
  // Opens the boss fight's result and hands it the score and the hero's attack
  // (EndOfFightBossPopup.Init).
  virtual void OpenEndOfFightBossPopup(float totalDmg, float baseDmg) = 0;
};

class BattlePopups {
 public:
  // `popups` is owned by the caller and must uninstall itself (Install(nullptr)) first.
  static IBattlePopups* Current();
  static void Install(IBattlePopups* popups);
  // Without installed popups these log an error: the battle would wait for an answer.
  static void OpenSpellsPopup();
  static void OpenWinLosePopup(bool isWin, bool canRevive);
  static void OpenEndOfFightBossPopup(float totalDmg, float baseDmg);
};

}  // namespace ropefall
