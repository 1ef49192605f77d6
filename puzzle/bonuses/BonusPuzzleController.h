#pragma once
// The free bonus of late puzzles: in the last third of a battle's waves, by chance or always on
// the final wave, every multiplication gate of the map not authored as covered gets its
// authored value plus `addBonus`, once a glowing trail flew to it from the hero. The count is
// compared with at most `maxBonusChap`, so a battle can have one bonus more than that.
//
// Scene data: { "type": "BonusPuzzleController", "modeCanBonus": "None", "chapStartBonus": 2,
//               "maxBonusChap": 1, "addBonus": 2 }

#include "battle/front/BattleModeType.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace ropefall {

// The level and wave conditions both puzzle bonuses share: the highest campaign level reached
// is at least `chapStartBonus` and the wave index over the wave count, in single precision, is
// at least two thirds.
bool PuzzleBonusReached(int maxLevelCampaign, int chapStartBonus, int currentWave, int totalWave);

class BonusPuzzleController : public eng::Behaviour {
 public:
  bool isTest = true;  // honoured only inside the authoring editor
  int chapStartBonus = 2;
  int maxBonusChap = 1;
  int addBonus = 2;
  BattleModeType modeCanBonus = BattleModeType::None;
  int countBonusChap = 0;

  BonusPuzzleController() = default;
  BonusPuzzleController(const BonusPuzzleController& other) = default;

  bool canBonus() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<BonusPuzzleController>& t);

 private:
  void OnBeginBattle();
  void OnBeginPuzzle();
  void GiveBonus();
};

}  // namespace ropefall
