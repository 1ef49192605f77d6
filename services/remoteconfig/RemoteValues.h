#pragma once
// Tuning values with code defaults that never change in a run, and getters that read the live
// remote values of RemoteConfigService (so a fetched value takes effect on the next read).
//
//   RemoteValues::Instance()->inter_capping_time()
//
// Main thread only.

#include <string>

#include "foundation/core/Singleton.h"

namespace ropefall {

class RemoteValues : public Singleton<RemoteValues> {
 public:
  const bool enable_rate_app = true;
  const int level_start_show_rate_app = 1;
  const int level_difficult = 0;
  const int engine_ads_priority = 2;
  const int second_network_priority = 5;
  const std::string forceUpdateCfg =
      R"({"minAndroidVersion":"1.0.0","targetAndroidVersion":"1.0.0","androidDownloadUrl":"",)"
      R"("minIOSVersion":"1.0.0","targetIOSVersion":"1.0.0","iOSDownloadUrl":""})";
  const bool preload_rewarded_ad = true;
  const bool enable_howToPlat = false;
  const bool test_theme_zombie = true;

  int inter_capping_time() const;
  int chapter_start_show_inter() const;
  int chapter_start_show_banner() const;
  bool Show_banner() const;
  int show_AOA_time_ingame() const;

 private:
  friend class Singleton<RemoteValues>;
  RemoteValues() = default;
};

}  // namespace ropefall
