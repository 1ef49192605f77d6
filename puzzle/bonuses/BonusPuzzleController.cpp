/*
 * Decides at the start of each puzzle whether the map gets a bonus, and leaves the granting to the
 * map. The battle signal clears the count and the puzzle signal adds to it, so both listeners are
 * attached and removed together.
 */
#include "puzzle/bonuses/BonusPuzzleController.h"

#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/utils/GameUtils.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/links/PuzzleBattle.h"
#include "puzzle/maps/MapPuzzleInfo.h"

namespace ropefall {

bool PuzzleBonusReached(int maxLevelCampaign, int chapStartBonus, int currentWave, int totalWave) {
  if (maxLevelCampaign < chapStartBonus || totalWave <= 0) return false;
  // The check above also rules out dividing by zero. With 10 waves, index 6 gives 0.6 and fails
  // while 7 gives 0.7 and passes; with 3 waves, index 2 is exactly at the limit and passes.
  return static_cast<float>(currentWave) / static_cast<float>(totalWave) >= 2.f / 3.f;
}

bool BonusPuzzleController::canBonus() const {
  return PuzzleBonusReached(PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign,
                            chapStartBonus, PuzzleBattle::CurrentWave(),
                            PuzzleBattle::TotalWave()) &&
         countBonusChap <= maxBonusChap;
}

void BonusPuzzleController::OnEnable() {
  GameSignal::Battle().OnBeginBattle.AddListener(this, &BonusPuzzleController::OnBeginBattle);
  GameSignal::Puzzle().OnBeginPuzzle.AddListener(this, &BonusPuzzleController::OnBeginPuzzle);
}

void BonusPuzzleController::OnDisable() {
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &BonusPuzzleController::OnBeginBattle);
  GameSignal::Puzzle().OnBeginPuzzle.RemoveListener(this, &BonusPuzzleController::OnBeginPuzzle);
}

void BonusPuzzleController::OnBeginBattle() { countBonusChap = 0; }

void BonusPuzzleController::OnBeginPuzzle() {
  if (!PuzzleBattle::IsModeValid(modeCanBonus)) return;
  // The editor test skips the level, wave and chance conditions and leaves the count alone, but
  // still needs a valid mode.
  if (GameUtils::IsEditor() && isTest) {
    GiveBonus();
    return;
  }
  // The final wave skips the coin toss, not the conditions in canBonus.
  if (canBonus() &&
      (PuzzleBattle::IsFinalWave() || eng::Platform::Get().GetRandom().Value() <= 0.5f)) {
    ++countBonusChap;
    GiveBonus();
  }
}

void BonusPuzzleController::GiveBonus() {
  MapPuzzleInfo* map = GamePuzzleController::CurrentMapPuzzleInfo();
  if (!map) return;
  IPuzzleBattle* battle = PuzzleBattle::Current();
  // With no current battle the map gets a null hero transform.
  map->InitBonus(battle ? battle->HeroTransform() : nullptr, addBonus);
}

void BonusPuzzleController::Reflect(eng::TypeBuilder<BonusPuzzleController>& t) {
  t.Field("isTest", &BonusPuzzleController::isTest);
  t.Field("chapStartBonus", &BonusPuzzleController::chapStartBonus);
  t.Field("maxBonusChap", &BonusPuzzleController::maxBonusChap);
  t.Field("addBonus", &BonusPuzzleController::addBonus);
  t.Field("modeCanBonus", &BonusPuzzleController::modeCanBonus);
}

ENG_REGISTER_TYPE(BonusPuzzleController);

}  // namespace ropefall
