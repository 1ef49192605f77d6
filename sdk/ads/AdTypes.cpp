/*
 * Converts ad formats to and from their names through one table indexed by the enum's value.
 */
#include "sdk/ads/AdTypes.h"

namespace sdk {

namespace {
// The order must match AdFormat's declaration, as both lookups cast between index and enumerator:
// Rewarded is 3 and so must "Rewarded" be.
constexpr const char* kNames[kAdFormatCount] = {"Banner", "MRec", "Interstitial", "Rewarded",
                                                "AppOpen"};
}

const char* AdFormatName(AdFormat format) {
  const int i = static_cast<int>(format);
  return i >= 0 && i < kAdFormatCount ? kNames[i] : "Unknown";
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
  for (int i = 0; i < kAdFormatCount; ++i)
    if (name == kNames[i]) return static_cast<AdFormat>(i);
  return std::nullopt;
}

bool IsFullScreen(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
         format == AdFormat::AppOpen;
}

}  // namespace sdk
