#pragma once
// Battle popups for headless battle tests that answer at once (on the next frame, as a popup
// closes) instead of waiting for a player: the game's own popups, opened by the battle field's
// GameBattlePopups, wait for taps. Added to a scene it takes over from them while enabled. The
// spell choice takes nothing; the result counts a loss, revives when a revive is offered and
// `reviveOnDefeat` is set, and otherwise claims, which ends the battle (a final defeat first resets
// the saved run); the boss result records the score and closes, which ends the fight (the boss
// fight's real result is still to come).

#include "battle/front/BattleModeType.h"
#include "battle/front/BattlePopups.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace test {

class InstantPopups : public eng::Behaviour, public ropefall::IBattlePopups {
 public:
  bool reviveOnDefeat = true;

  InstantPopups() = default;
  InstantPopups(const InstantPopups& other)
      : eng::Behaviour(other), IBattlePopups(other), reviveOnDefeat(other.reviveOnDefeat) {}

  void OpenSpellsPopup() override;
  void OpenWinLosePopup(bool isWin, bool canRevive) override;
  void OpenEndOfFightBossPopup(float totalDmg, float baseDmg) override;

  // What was opened (tests and the developer run).
  int SpellChoices() const { return _spellChoices; }
  int Victories() const { return _victories; }
  int Defeats() const { return _defeats; }
  int Revives() const { return _revives; }
  // The boss results shown, and the last one's score and hero attack.
  int BossResults() const { return _bossResults; }
  float BossScore() const { return _bossScore; }
  float BossBaseDmg() const { return _bossBaseDmg; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<InstantPopups>& t);

 private:
  int _spellChoices = 0;
  int _victories = 0;
  int _defeats = 0;
  int _revives = 0;
  int _bossResults = 0;
  float _bossScore = 0;
  float _bossBaseDmg = 0;
};

}  // namespace test
