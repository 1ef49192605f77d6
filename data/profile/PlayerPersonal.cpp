/*
 * Loads the player's profile, applies changes to it and stores it. Gained experience is turned
 * into levels along the curve of SOPersonalData, and the UI signals tell the rest of the game
 * about it.
 */
#include "data/profile/PlayerPersonal.h"

#include <cmath>
#include <limits>
#include <utility>

#include "data/player/SavedRecord.h"
#include "data/profile/SOPersonalData.h"
#include "engine/content/Reflection.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

namespace {
// Above any experience a game grants; keeps a hostile save from stalling the level loop.
constexpr float kExpLimit = 1e9f;
}  // namespace

void PlayerPersonal::Reflect(eng::TypeBuilder<PlayerPersonal>& t) {
  t.Field("currentLevel", &PlayerPersonal::currentLevel);
  t.Field("currentExp", &PlayerPersonal::currentExp);
  t.Field("currentIdAvt", &PlayerPersonal::currentIdAvt);
  t.Field("currentName", &PlayerPersonal::currentName);
}

PlayerPersonal PlayerPersonal::Create() {
  PlayerPersonal r;
  if (LoadSavedRecord(KEY, r, FirstWrite::AtCreation) == RecordLoad::Loaded) {
    KeepInRange(KEY, "currentLevel", r.currentLevel, 0, kSavedLevelLimit, 0);
    KeepInRange(KEY, "currentExp", r.currentExp, -kExpLimit, kExpLimit, 0.f);
    KeepInRange(KEY, "currentIdAvt", r.currentIdAvt, 0, kSavedLevelLimit, 0);
  }
  return r;
}

void PlayerPersonal::Save() const { JsonHelper::SaveRecord(KEY, *this); }

void PlayerPersonal::ChangeAvt(int newAvt) {
  currentIdAvt = newAvt;
  Save();
}

void PlayerPersonal::ChangeName(std::string newName) {
  currentName = std::move(newName);
  Save();
}

void PlayerPersonal::UpdateExp(float exp) {
  currentExp += exp;
  const SOPersonalData* data = SOPersonalData::Instance();
  // Without the configuration asset the curve falls back to the numbers 3.8 and 1.0, so experience
  // still counts.
  auto needAt = [data](int level) {
    return data ? data->GetExpForLevel(level) : SOPersonalData::GetExpForLevel(level, 3.8f, 1.0f);
  };
  int need = needAt(currentLevel);
  // Taken before the loop, so listeners get the full sum with no level's cost taken off yet.
  const float whole = std::trunc(currentExp);
  GameSignal::UI().OnExpUp.Dispatch(whole);
  bool levelled = false;
  // A need below 1 would never use the experience up, so it ends the loop, as does the level
  // limit. With the curve 3.8 and 1.0, level 0 and 12 experience: 3 is paid for level 1, 7 for
  // level 2, and the 2 left do not cover the next 11.
  while (need >= 1 && currentExp >= static_cast<float>(need) && currentLevel < kSavedLevelLimit) {
    currentLevel += 1;
    currentExp -= static_cast<float>(need);
    need = needAt(currentLevel);
    levelled = true;
  }
  if (levelled) {
    GameSignal::UI().OnLevelUp.Dispatch(currentLevel);
    GameSignal::UI().OnCheckUnlockFeature.Dispatch();
  }
  Save();
}

void PlayerPersonal::UpdateLevel() {
  currentLevel += 1;
  GameSignal::UI().OnLevelUp.Dispatch(currentLevel);
}

}  // namespace ropefall
