// The sandbox ad networks' settings (sdk/ads.json and the local ads_sandbox.json): a broken or
// hostile file gives nothing and problems that name the file; a good one gives settings whose
// rates are chances and whose times and revenue are not negative.

#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdSandboxSettings.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(ad_settings) {
  std::vector<std::string> errors;
  const auto networks = sdk::AdSandboxSettings::Parse(input, "fuzz.json", &errors);
  FUZZ_CHECK(networks.has_value() == errors.empty());
  for (const std::string& e : errors) FUZZ_CHECK(e.rfind("fuzz.json: ", 0) == 0);
  if (!networks) return;
  for (const auto& [name, s] : *networks) {
    FUZZ_CHECK(!name.empty());
    for (float chance : {s.fillRate, s.failureRate, s.showFailureRate})
      FUZZ_CHECK(chance >= 0 && chance <= 1);
    FUZZ_CHECK(s.loadSeconds >= 0 && s.revenueUsd >= 0);
    for (float seconds : s.adSeconds) FUZZ_CHECK(seconds >= 0);
  }
}
