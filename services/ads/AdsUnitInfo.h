#pragma once
// One ad unit of a network adapter: its identifiers per platform, whether it is used, whether
// an ad of it is loaded, and its reload after a failed load, 2, 4, 8, 16, 32 and then every
// 60 s of scaled game time. The reload routine runs on the ad manager's object, so it runs
// whatever the adapter's state and stops with the manager. At most one reload is pending.
//
//   unit.OnLoadFail(unitId, [self] { if (self) self->RequestRewardedVideo(); });
//
// Every operation does nothing for another unit's identifier. Main thread only.

#include <functional>
#include <string>

#include "engine/content/ReflectionFwd.h"
#include "engine/routine/RoutineHandle.h"

namespace ropefall {

class AdsUnitInfo {
 public:
  static constexpr float kMaxReloadDelay = 60;

  bool isActive = false;
  std::string androidAdId;
  std::string iOSAdId;
  int reloadCount = 0;
  bool isLoaded = false;
  eng::RoutineHandle requestCoroutine;

  AdsUnitInfo() = default;
  // A copy has no pending reload of its own.
  AdsUnitInfo(const AdsUnitInfo& other);
  AdsUnitInfo& operator=(const AdsUnitInfo& other);

  const std::string& AdUnitId() const;

  void OnLoadFail(const std::string& placementId, std::function<void()> reloadAction);
  void OnAdLoaded(const std::string& placementId);
  void OnShowSuccess(const std::string& placementId, const std::function<void()>& reloadAction,
                     const std::function<void()>& callbackSuccess);
  void OnShowFail(const std::string& placementId, const std::function<void()>& reloadAction,
                  const std::function<void()>& callbackFail);

  // The delay after `reloadCount` failed loads in a row.
  static float ReloadDelay(int reloadCount);

  static void Reflect(eng::TypeBuilder<AdsUnitInfo>& t);

 private:
  void StopPending();
  void OnShowEnd(const std::string& placementId, const std::function<void()>& reloadAction,
                 const std::function<void()>& callback);
};

}  // namespace ropefall
