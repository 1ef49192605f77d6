#pragma once
// The shapes an ad network speaks in: formats, the callbacks of one shown ad, a paid impression.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
inline constexpr int kAdFormatCount = 5;
const char* AdFormatName(AdFormat format);
std::optional<AdFormat> AdFormatFromName(std::string_view name);
// Full-screen formats take the ad screen; banners and medium rectangles sit on the game.
bool IsFullScreen(AdFormat format);

// One paid impression.
struct AdRevenueInfo {
  std::string networkName;
  std::string unitId;
  AdFormat format = AdFormat::Interstitial;
  std::string placement;
  double revenue = 0;  // in `currency`
  // The same amount in micros of the currency, as some networks report it.
  int64_t valueMicros = 0;
  std::string currency = "USD";
};

// What one show reports, each on the main thread in a later frame. Empty callbacks are skipped.
// A shown ad reports onDisplayed (then onPaid), for a rewarded ad watched to its end
// onRewardEarned, and onHidden when it is closed; an ad that cannot be shown reports only
// onDisplayFailed.
struct AdShowCallbacks {
  std::function<void()> onDisplayed;
  std::function<void(const std::string& error)> onDisplayFailed;
  std::function<void()> onRewardEarned;
  std::function<void()> onHidden;
  std::function<void(const AdRevenueInfo&)> onPaid;
};

}  // namespace sdk
