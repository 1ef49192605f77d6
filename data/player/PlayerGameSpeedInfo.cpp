/*
 * Loads the timed speed boost, tells whether it is still running and writes changes back. The
 * setters store the whole record at once, while LoadRemainingTime changes memory alone, so a
 * refilled boost is kept only once a later call saves it.
 */
#include "data/player/PlayerGameSpeedInfo.h"

#include "data/player/SavedRecord.h"
#include "engine/content/Reflection.h"
#include "foundation/utils/DateTime.h"
#include "foundation/utils/GameUtils.h"

namespace ropefall {

void PlayerGameSpeedInfo::Reflect(eng::TypeBuilder<PlayerGameSpeedInfo>& t) {
  t.Field("isUsing", &PlayerGameSpeedInfo::isUsing);
  t.Field("isFreeFirstUse", &PlayerGameSpeedInfo::isFreeFirstUse);
  t.Field("remainingTime", &PlayerGameSpeedInfo::remainingTime);
}

PlayerGameSpeedInfo PlayerGameSpeedInfo::Create() {
  PlayerGameSpeedInfo r;
  // Only a loaded record can hold a number out of range; otherwise the fields still have their
  // defaults.
  if (LoadSavedRecord(KEY, r, FirstWrite::AtFirstChange) == RecordLoad::Loaded)
    KeepInRange<int64_t>(KEY, "remainingTime", r.remainingTime, 0, int64_t{1} << 40, 0);
  return r;
}

void PlayerGameSpeedInfo::Save() const { JsonHelper::SaveRecord(KEY, *this); }

int64_t PlayerGameSpeedInfo::CurrentTime() {
  return GameUtils::DateTimeToTimeStamp(DateTime::Now());
}

void PlayerGameSpeedInfo::LoadRemainingTime() {
  // A boost already marked as running keeps its seconds; without this test it would jump back to
  // 600.
  if (!isUsing) remainingTime = durationEffectUse;
}

bool PlayerGameSpeedInfo::IsUsing() {
  if (remainingTime > 0) return true;
  isUsing = false;
  Save();
  return false;
}

void PlayerGameSpeedInfo::SaveRemainingTimeCurrent(int64_t time) {
  remainingTime = time;
  Save();
}

void PlayerGameSpeedInfo::SetIsUsing(bool isUse) {
  isUsing = isUse;
  Save();
}

void PlayerGameSpeedInfo::SetIsFirstTimeFree(bool value) {
  isFreeFirstUse = value;
  Save();
}

}  // namespace ropefall
