/*
 * Loads, repairs and stores the player's chest record. Create() reads it, bounds the counts and
 * clears the daily fields when a new day began; the other methods change a field and save the
 * whole record straight away.
 */
#include "progression/chests/PlayerChestShopInfo.h"

#include "data/player/SavedRecord.h"
#include "engine/content/Reflection.h"
#include "foundation/time/TimeUtils.h"

namespace ropefall {

void PlayerChestShopInfo::Reflect(eng::TypeBuilder<PlayerChestShopInfo>& t) {
  t.Field("currentSilverKey", &PlayerChestShopInfo::currentSilverKey);
  t.Field("currentGoldenKey", &PlayerChestShopInfo::currentGoldenKey);
  t.Field("isUseFreeSliverToDay", &PlayerChestShopInfo::isUseFreeSliverToDay);
  t.Field("isUseFreeGoldenToDay", &PlayerChestShopInfo::isUseFreeGoldenToDay);
  t.Field("playerWatchSliverAdsCount", &PlayerChestShopInfo::playerWatchSliverAdsCount);
  t.Field("playerWatchGoldenAdsCount", &PlayerChestShopInfo::playerWatchGoldenAdsCount);
}

PlayerChestShopInfo PlayerChestShopInfo::Create() {
  PlayerChestShopInfo r;
  // Any other result skips the range checks and the daily reset, and nothing is saved here.
  if (LoadSavedRecord(KEY, r, FirstWrite::AtFirstChange) != RecordLoad::Loaded) return r;
  // Stored counts are bounded before the game relies on them.
  KeepInRange(KEY, "currentSilverKey", r.currentSilverKey, 0, kSavedLevelLimit, 0);
  KeepInRange(KEY, "currentGoldenKey", r.currentGoldenKey, 0, kSavedLevelLimit, 0);
  KeepInRange(KEY, "playerWatchSliverAdsCount", r.playerWatchSliverAdsCount, 0, kSavedLevelLimit,
              0);
  KeepInRange(KEY, "playerWatchGoldenAdsCount", r.playerWatchGoldenAdsCount, 0, kSavedLevelLimit,
              0);
  if (TimeUtils::GameTime().isFirstSessionInDay) {
    r.isUseFreeSliverToDay = false;
    r.isUseFreeGoldenToDay = false;
    r.playerWatchSliverAdsCount = 0;
    r.playerWatchGoldenAdsCount = 0;
    r.Save();
  }
  return r;
}

void PlayerChestShopInfo::Save() const { JsonHelper::SaveRecord(KEY, *this); }

void PlayerChestShopInfo::WatchAds(ChestType chestType) {
  const bool silver = chestType == ChestType::SilverChest;
  // A reference, so the assignment below changes the member itself. The first call of a day sets
  // the flag and leaves the ad count at 0; the second raises it to 1. No limit is checked here:
  // ChestShopData::CanCollectChestByAds answers that.
  bool& freeUsed = silver ? isUseFreeSliverToDay : isUseFreeGoldenToDay;
  if (!freeUsed)
    freeUsed = true;
  else
    ++(silver ? playerWatchSliverAdsCount : playerWatchGoldenAdsCount);
  Save();
}

// Saves without a signal, unlike ChestShopData::AddKey.
void PlayerChestShopInfo::AddSliverKey(int amount) {
  currentSilverKey += amount;
  Save();
}

void PlayerChestShopInfo::AddGoldenKey(int amount) {
  currentGoldenKey += amount;
  Save();
}

}  // namespace ropefall
