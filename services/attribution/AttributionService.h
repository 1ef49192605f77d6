#pragma once
// The scene manager of attribution: starts the service before its first frame and forwards
// named events and ad revenue to it. Forwarding neither waits for nor checks the start.
//
//   AttributionService::LogEvents(AttributionEventName::AF_INTERS_LOGICGAME);
//
// `sdkKey` is the service's developer key, a secret: it is not kept with the scene but taken
// from the environment variable ROPEFALL_ATTRIBUTION_KEY at start (unless code set it), and it
// is never logged. Main thread only.

#include <optional>
#include <string>

#include "engine/content/ReflectionFwd.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "sdk/attribution/Attribution.h"

namespace ropefall {

class AttributionService : public SceneObjectSingleton<AttributionService> {
 public:
  static constexpr const char* kDevKeyVariable = "ROPEFALL_ATTRIBUTION_KEY";

  std::string sdkKey;
  std::string appId;
  bool isDevMode = false;

  void Start() override;

  static void LogEvents(const std::string& eventName,
                        const std::optional<sdk::TextMap>& values = std::nullopt);
  static void LogAdRevenue(const std::string& monetizationNetwork,
                           sdk::MediationNetwork mediationNetwork, double eventRevenue,
                           const std::string& revenueCurrency,
                           const sdk::TextMap& additionalParameters);

  static void Reflect(eng::TypeBuilder<AttributionService>& t);
};

}  // namespace ropefall
