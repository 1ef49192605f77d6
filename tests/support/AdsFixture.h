#pragma once
// The ads layer as the main scene holds it: analytics ready, remote values at their code
// defaults, an ad manager whose two children adapt the sandbox networks "TestDirect" (order 5:
// interstitial, rewarded, app-open) and "TestMediation" (order 0: banner, interstitial,
// rewarded), every unit active, loads of 1 s, ads of 4 s, and the ad rules.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/ads/SandboxAdNetwork.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "sdk/attribution/SandboxAttribution.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsRules.h"
#include "services/ads/SandboxNetworkAds.h"
#include "tests/support/Harness.h"

namespace adstest {

inline constexpr const char* kDirect = "TestDirect";
inline constexpr const char* kMediation = "TestMediation";
inline constexpr float kAdSeconds = 4;

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture();

  // Builds the scene objects and runs their first frame.
  void Build(ropefall::LoggerType loggerType = ropefall::LoggerType::NoLog);
  // Steps until every network answered its first loads.
  void LoadAll();

  // Rewarded request through the rules, recording every callback.
  void AskRewarded(const std::string& where = "revive");
  int Calls() const { return static_cast<int>(heard.size()); }
  std::vector<std::string> EventNames() const;
  int EventCount(const std::string& name) const;
  int AttributionCount(const std::string& name) const;
  // The campaign record's furthest chapter reached and the chapter played next (0-based).
  static void SetChapters(int maxChapter, int currentChapter);

  test::Harness harness;
  sdk::SandboxAnalytics* analytics = nullptr;
  sdk::SandboxAttribution* attribution = nullptr;
  sdk::SandboxAdNetwork* direct = nullptr;
  sdk::SandboxAdNetwork* mediation = nullptr;
  ropefall::AdsManager* manager = nullptr;
  ropefall::AdsRules* rules = nullptr;
  ropefall::SandboxNetworkAds* directAds = nullptr;
  ropefall::SandboxNetworkAds* mediationAds = nullptr;
  std::vector<bool> heard;  // rewarded callbacks, in order
};

}  // namespace adstest
