/*
 * Keeps the saved progress and timing of one blessing, with the end time as the measure of whether
 * a run is on and isUsing as the gate for starting another. Create loads or makes the record,
 * AddExp starts a run and counts it, and IsUsing or CheckUsing clears the flag once the end has
 * passed. That clearing has to come before the next AddExp, which looks at the flag and not at the
 * clock.
 */
#include "data/blessings/PlayerInfoBoosterItem.h"

#include <algorithm>

#include "data/player/RecordKey.h"
#include "data/player/SavedRecord.h"
#include "engine/content/Reflection.h"
#include "foundation/utils/DateTime.h"
#include "foundation/utils/GameUtils.h"

namespace ropefall {

namespace {
// About 35,000 years of seconds: any real stamp, and no overflow when now is subtracted.
constexpr int64_t kStampLimit = int64_t{1} << 40;
}  // namespace

void PlayerInfoBoosterItem::Reflect(eng::TypeBuilder<PlayerInfoBoosterItem>& t) {
  t.Field("boosterType", &PlayerInfoBoosterItem::boosterType);
  t.Field("currentLevel", &PlayerInfoBoosterItem::currentLevel);
  t.Field("currentExp", &PlayerInfoBoosterItem::currentExp);
  t.Field("durationBlessing", &PlayerInfoBoosterItem::durationBlessing);
  t.Field("isUsing", &PlayerInfoBoosterItem::isUsing);
  t.Field("expNeedUpgrade", &PlayerInfoBoosterItem::expNeedUpgrade);
  t.Field("timeToEndBlessing", &PlayerInfoBoosterItem::timeToEndBlessing);
  t.Field("isFreeFirstUse", &PlayerInfoBoosterItem::isFreeFirstUse);
}

std::string PlayerInfoBoosterItem::Key(BoosterType type) { return RecordKey(KEY_PREFIX, type); }

PlayerInfoBoosterItem PlayerInfoBoosterItem::Create(int expNeedUpgrade, BoosterType type,
                                                    float durationEffectUse) {
  PlayerInfoBoosterItem r;
  r.boosterType = type;
  r.durationBlessing = durationEffectUse;
  r.expNeedUpgrade = expNeedUpgrade;
  const std::string key = Key(type);
  // The asset's values are filled in before loading, so a record written for the first time
  // already holds them. The range checks apply to loaded data alone, with the asset's duration and
  // activation count as fallbacks for those two fields.
  if (LoadSavedRecord(key, r, FirstWrite::AtCreation) == RecordLoad::Loaded) {
    KeepInRange(key, "currentLevel", r.currentLevel, 0, kSavedLevelLimit, 0);
    KeepInRange(key, "currentExp", r.currentExp, 0, kSavedLevelLimit, 0);
    KeepInRange(key, "durationBlessing", r.durationBlessing, 0.f, 1e8f, durationEffectUse);
    KeepInRange(key, "expNeedUpgrade", r.expNeedUpgrade, 0, kSavedLevelLimit, expNeedUpgrade);
    KeepInRange<int64_t>(key, "timeToEndBlessing", r.timeToEndBlessing, 0, kStampLimit, 0);
  }
  return r;
}

void PlayerInfoBoosterItem::Save() const { JsonHelper::SaveRecord(Key(boosterType), *this); }

int64_t PlayerInfoBoosterItem::CurrentTime() {
  return GameUtils::DateTimeToTimeStamp(DateTime::Now());
}

// The comparison is strict: in the second that equals timeToEndBlessing the run is already over.
bool PlayerInfoBoosterItem::IsUsing() {
  if (CurrentTime() < timeToEndBlessing) return true;
  isUsing = false;
  Save();
  return false;
}

void PlayerInfoBoosterItem::CheckUsing() {
  if (CurrentTime() < timeToEndBlessing) return;
  isUsing = false;
  Save();
}

int64_t PlayerInfoBoosterItem::GetRemainingTimeInSeconds() const {
  return std::max<int64_t>(0, timeToEndBlessing - CurrentTime());
}

void PlayerInfoBoosterItem::AddExp() {
  if (isUsing) return;
  currentExp += 1;
  timeToEndBlessing = GameUtils::DateTimeToTimeStamp(DateTime::Now().AddSeconds(durationBlessing));
  isUsing = true;
  Save();
  // With expNeedUpgrade at 3, the third activation brings currentExp to 3, which resets it to 0
  // and raises the level by one. Using >= also covers a stored count that is already past the
  // need.
  if (currentExp >= expNeedUpgrade) {
    currentExp = 0;
    currentLevel += 1;
  }
  Save();
}

// isUsing stays false here, so the new end time does not block a later AddExp.
void PlayerInfoBoosterItem::LoadTimeToEndBlessing() {
  if (isUsing) return;
  timeToEndBlessing = GameUtils::DateTimeToTimeStamp(DateTime::Now().AddSeconds(durationBlessing));
}

void PlayerInfoBoosterItem::SetIsUsing(bool isUse) {
  isUsing = isUse;
  Save();
}

void PlayerInfoBoosterItem::SetIsFirstTimeFree(bool value) {
  isFreeFirstUse = value;
  Save();
}

}  // namespace ropefall
