#pragma once
// The battle's popups as the battle asks for them: the spell choice between waves and the
// campaign's result, opened through the popup registry and started in their open callback.
// Installed (BattlePopups::Install) while enabled; it sits with the battle field.

#include "battle/front/BattlePopups.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace ropefall {

class GameBattlePopups : public eng::Behaviour, public IBattlePopups {
 public:
  GameBattlePopups() = default;
  GameBattlePopups(const GameBattlePopups& other) : eng::Behaviour(other), IBattlePopups(other) {}

  void OpenSpellsPopup() override;
  void OpenWinLosePopup(bool isWin, bool canRevive) override;
  // The boss fight's result is still to come: asked for by name, it reports "not built".
  void OpenEndOfFightBossPopup(float totalDmg, float baseDmg) override;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<GameBattlePopups>& t);
};

}  // namespace ropefall
