#pragma once
// The version gate record: the lowest and the wished-for app version per platform and where to
// download the app. Nothing in the game reads it yet.

#include <string>

#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct ForceUpdateCfg {
  std::string minAndroidVersion = "1.0.0";
  std::string targetAndroidVersion = "1.0.0";
  std::string androidDownloadUrl;
  std::string minIOSVersion = "1.0.0";
  std::string targetIOSVersion = "1.0.0";
  std::string iOSDownloadUrl;

  // The Android field on Android, the iOS field elsewhere.
  const std::string& MinVersion() const;
  const std::string& TargetVersion() const;
  const std::string& DownloadUrl() const;

  // Whether `localVersion` is older than `remoteVersion`, comparing as many dot-separated
  // components as the shorter of the two has. A component that is not a whole number makes the
  // answer false (logged): a malformed version never forces an update.
  static bool NeedUpdateWithVersion(const std::string& remoteVersion,
                                    const std::string& localVersion);
  bool NeedUpdateWithMinVersion(const std::string& localVersion) const;
  bool NeedUpdateWithTargetVersion(const std::string& localVersion) const;

  static void Reflect(eng::TypeBuilder<ForceUpdateCfg>& t);
};

}  // namespace ropefall
