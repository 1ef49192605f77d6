#pragma once
// How each sandbox ad network behaves: which formats it serves, how long a load takes, how often
// a load fails or finds no ad, how often a show fails, how long each full-screen ad runs and
// what an impression pays. Read from "sdk/ads.json" in the content folder, or from
// "ads_sandbox.json" in the user data folder when there is one (it then replaces the authored
// file whole):
//
//   { "networks": { "SandboxDirect": { "formats": ["Interstitial", "Rewarded", "AppOpen"],
//       "loadSeconds": 1.5, "fillRate": 0.9, "failureRate": 0.05, "showFailureRate": 0,
//       "adSeconds": { "Interstitial": 5, "Rewarded": 15, "AppOpen": 5 }, "revenueUsd": 0.002 } } }
//
// Every member but "formats" may be left out and keeps its default. Read through the one JSON
// reader: problems read "file: field.path: what is wrong", and a file with any problem gives
// nothing.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/AdTypes.h"

namespace sdk {

struct AdNetworkSettings {
  std::vector<AdFormat> formats{AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial,
                                AdFormat::Rewarded, AdFormat::AppOpen};
  float loadSeconds = 1.0f;      // from a load request to its answer
  float fillRate = 1.0f;         // chance that a load that did not fail finds an ad
  float failureRate = 0.0f;      // chance that a load fails with a network error
  float showFailureRate = 0.0f;  // chance that a show fails
  // How long each full-screen format runs, by AdFormat; a rewarded ad earns at its end.
  std::array<float, kAdFormatCount> adSeconds{0, 0, 5, 15, 5};
  double revenueUsd = 0.001;  // what one impression pays

  bool Serves(AdFormat format) const;
  float AdSeconds(AdFormat format) const { return adSeconds[static_cast<int>(format)]; }
};

class AdSandboxSettings {
 public:
  static constexpr const char* kContentFile = "sdk/ads.json";
  static constexpr const char* kUserFile = "ads_sandbox.json";

  using Networks = std::map<std::string, AdNetworkSettings>;
  static std::optional<Networks> Parse(std::string_view text, const std::string& file,
                                       std::vector<std::string>* errors);
  // The file at `path`, its problems naming `label`; a missing file is a problem.
  static std::optional<Networks> LoadFile(const std::string& path, const std::string& label,
                                          std::vector<std::string>* errors);
  // The user data folder's file when there is a good one, else the content folder's; errors of
  // either are logged. A network neither names gets the defaults.
  static Networks Load();
};

}  // namespace sdk
