/*
 * Puts a rewarded-ad badge on one gate when a puzzle begins and takes it off at a rope cut. Both
 * steps hang on GameSignal::Puzzle() listeners that live from OnEnable to OnDisable. OnBeginPuzzle
 * picks the gate and keeps it in currentGateRw, which is how OnRopeSweepCut finds the same gate
 * again.
 */
#include "puzzle/bonuses/RwAdsPuzzleController.h"

#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/utils/GameUtils.h"
#include "puzzle/bonuses/BonusPuzzleController.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/gates/GateScale.h"
#include "puzzle/links/PuzzleBattle.h"
#include "puzzle/maps/MapPuzzleInfo.h"

namespace ropefall {

bool RwAdsPuzzleController::canBonus() const {
  return PuzzleBonusReached(PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign,
                            chapStartBonus, PuzzleBattle::CurrentWave(), PuzzleBattle::TotalWave());
}

void RwAdsPuzzleController::OnEnable() {
  GameSignal::Puzzle().OnBeginPuzzle.AddListener(this, &RwAdsPuzzleController::OnBeginPuzzle);
  GameSignal::Puzzle().OnRopeSweepCut.AddListener(this, &RwAdsPuzzleController::OnRopeSweepCut);
}

void RwAdsPuzzleController::OnDisable() {
  GameSignal::Puzzle().OnBeginPuzzle.RemoveListener(this, &RwAdsPuzzleController::OnBeginPuzzle);
  GameSignal::Puzzle().OnRopeSweepCut.RemoveListener(this, &RwAdsPuzzleController::OnRopeSweepCut);
}

void RwAdsPuzzleController::OnBeginPuzzle() {
  if (!PuzzleBattle::IsModeValid(modeCanRw)) return;
  // The editor test switch skips only the level and wave condition; the mode check above still
  // applies to it.
  if (!((GameUtils::IsEditor() && isTest) || canBonus())) return;
  MapPuzzleInfo* map = GamePuzzleController::CurrentMapPuzzleInfo();
  if (!map) return;
  GateScale* lowest = nullptr;
  for (const auto& gate : map->AllGateInMap()) {
    auto* scale = dynamic_cast<GateScale*>(gate.Get());
    // Gates of other kinds fail the cast and are passed over, as are secret ones.
    if (!scale || scale->isGateSecret) continue;
    // The strict comparison keeps the earlier of equal gates: values 5, 3, 3 give the second gate.
    if (!lowest || scale->CurrentValue < lowest->CurrentValue) lowest = scale;
  }
  if (!lowest) return;
  currentGateRw = lowest;
  lowest->ShowRwAds(Multiplier(GamePuzzleController::TotalBallPuzzle()));
}

void RwAdsPuzzleController::OnRopeSweepCut() {
  // A cut with no gate chosen, or after the gate is gone, does nothing.
  if (GateScale* gate = currentGateRw.Get()) gate->HideRwAds();
}

void RwAdsPuzzleController::Reflect(eng::TypeBuilder<RwAdsPuzzleController>& t) {
  t.Field("isTest", &RwAdsPuzzleController::isTest);
  t.Field("chapStartBonus", &RwAdsPuzzleController::chapStartBonus);
  t.Field("modeCanRw", &RwAdsPuzzleController::modeCanRw);
}

ENG_REGISTER_TYPE(RwAdsPuzzleController);

}  // namespace ropefall
