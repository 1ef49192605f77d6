/*
 * Follows the load state of one ad unit and retries failed loads after a growing delay. OnLoadFail
 * schedules the retry as a routine on the AdsManager, and OnAdLoaded cancels it and clears the
 * count. Events with another placement id are ignored, so several units can listen to the same
 * source.
 */
#include "services/ads/AdsUnitInfo.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "foundation/utils/QelUtils.h"
#include "services/ads/AdsManager.h"

namespace ropefall {

namespace {
// Takes the action by value, since the coroutine must own it through the wait.
eng::Routine Reload(float delay, std::function<void()> reloadAction) {
  co_await eng::WaitSeconds(delay);
  if (reloadAction) reloadAction();
}
}  // namespace

// The pending reload is not copied: it belongs to the other object, and a shared handle would let
// the copy stop it.
AdsUnitInfo::AdsUnitInfo(const AdsUnitInfo& other)
    : isActive(other.isActive),
      androidAdId(other.androidAdId),
      iOSAdId(other.iOSAdId),
      reloadCount(other.reloadCount),
      isLoaded(other.isLoaded) {}

AdsUnitInfo& AdsUnitInfo::operator=(const AdsUnitInfo& other) {
  if (this == &other) return *this;
  // Ends this unit's own retry before its ids are replaced, as that retry was scheduled for the
  // old ones.
  StopPending();
  isActive = other.isActive;
  androidAdId = other.androidAdId;
  iOSAdId = other.iOSAdId;
  reloadCount = other.reloadCount;
  isLoaded = other.isLoaded;
  return *this;
}

const std::string& AdsUnitInfo::AdUnitId() const {
  return QelUtils::IsIOS() ? iOSAdId : androidAdId;
}

float AdsUnitInfo::ReloadDelay(int count) {
  // 2^6 already passes the cap; no larger power is needed.
  const int exponent = count < 0 ? 0 : (count > 6 ? 6 : count);
  // Doubles per failure: 2 seconds for a count of 1, 8 for 3, then the cap. The clamp also keeps
  // the shift in range, and a negative count gives 1 second.
  const float delay = static_cast<float>(1 << exponent);
  return delay > kMaxReloadDelay ? kMaxReloadDelay : delay;
}

void AdsUnitInfo::StopPending() {
  if (!requestCoroutine) return;
  if (eng::Engine::Current())
    if (AdsManager* manager = AdsManager::CachedInstance()) manager->StopRoutine(requestCoroutine);
  // Cleared even when no engine or manager is left to stop the routine, so a stale handle is not
  // used later.
  requestCoroutine = {};
}

void AdsUnitInfo::OnLoadFail(const std::string& placementId, std::function<void()> reloadAction) {
  if (placementId != AdUnitId()) return;
  ++reloadCount;
  const float delay = ReloadDelay(reloadCount);
  // Replaces a retry still waiting, so repeated failures leave one reload pending, with the newest
  // delay.
  StopPending();
  AdsManager* manager = AdsManager::Instance();
  if (!manager) return;
  requestCoroutine = manager->StartRoutine(Reload(delay, std::move(reloadAction)));
}

void AdsUnitInfo::OnAdLoaded(const std::string& placementId) {
  if (placementId != AdUnitId()) return;
  reloadCount = 0;
  isLoaded = true;
  StopPending();
}

void AdsUnitInfo::OnShowSuccess(const std::string& placementId,
                                const std::function<void()>& reloadAction,
                                const std::function<void()>& callbackSuccess) {
  OnShowEnd(placementId, reloadAction, callbackSuccess);
}

void AdsUnitInfo::OnShowFail(const std::string& placementId,
                             const std::function<void()>& reloadAction,
                             const std::function<void()>& callbackFail) {
  OnShowEnd(placementId, reloadAction, callbackFail);
}

// The callback always runs before the reload is asked for.
void AdsUnitInfo::OnShowEnd(const std::string& placementId,
                            const std::function<void()>& reloadAction,
                            const std::function<void()>& callback) {
  if (placementId != AdUnitId()) return;
  if (callback) callback();
  if (reloadAction) reloadAction();
}

// Only the configured values are reflected; reloadCount and isLoaded are run-time state.
void AdsUnitInfo::Reflect(eng::TypeBuilder<AdsUnitInfo>& t) {
  t.Field("isActive", &AdsUnitInfo::isActive);
  t.Field("androidAdId", &AdsUnitInfo::androidAdId);
  t.Field("iOSAdId", &AdsUnitInfo::iOSAdId);
}

}  // namespace ropefall
