#pragma once
// A player at the spell choice, for chapters played headless: while it lives it is the
// battle's popups. At each spell choice it takes `picks` cards one after another from the
// offer (the hero's own spells when the offer has any), drawn from its own seeded random
// source, whatever their price, then closes the choice on the next frame. The results go to the
// stand-in popups it was given.

#include <cstdint>
#include <random>
#include <vector>

#include "battle/front/BattlePopups.h"
#include "data/types/GameEnums.h"

namespace test {

class InstantPopups;

class SpellBot : public ropefall::IBattlePopups {
 public:
  SpellBot(InstantPopups& results, uint32_t seed, int picks = 1);
  ~SpellBot() override;
  SpellBot(const SpellBot&) = delete;
  SpellBot& operator=(const SpellBot&) = delete;

  void OpenSpellsPopup() override;
  void OpenWinLosePopup(bool isWin, bool canRevive) override;
  void OpenEndOfFightBossPopup(float totalDmg, float baseDmg) override;

  int choices = 0;                         // spell choices opened
  std::vector<ropefall::SpellType> taken;  // every card claimed, in order

 private:
  void Choose();
  InstantPopups& _results;
  std::mt19937 _random;
  int _picks;
};

}  // namespace test
