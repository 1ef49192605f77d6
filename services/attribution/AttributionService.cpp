/*
 * Sets up the attribution sdk once from the scene's settings and then acts as a thin static front
 * to it. Start settles the key, then sets debug mode, initializes and starts the sdk, in that
 * order. The two logging methods read no member, so they can be called without an instance at
 * hand.
 */
#include "services/attribution/AttributionService.h"

#include <cstdlib>

#include "engine/content/Reflection.h"
#include "foundation/utils/QelUtils.h"

namespace ropefall {

void AttributionService::Start() {
  if (sdkKey.empty()) {
    // getenv returns null for an unset variable, and a std::string must not be built from null;
    // sdkKey then stays empty.
    const char* key = std::getenv(kDevKeyVariable);
    if (key) sdkKey = key;
  }
  sdk::IAttribution& service = sdk::Attribution::Get();
  service.SetDebug(isDevMode);
  service.Initialize(sdkKey, QelUtils::IsAndroid() ? std::string() : appId);
  service.Start();
}

void AttributionService::LogEvents(const std::string& eventName,
                                   const std::optional<sdk::TextMap>& values) {
  sdk::Attribution::Get().LogEvent(eventName, values);
}

void AttributionService::LogAdRevenue(const std::string& monetizationNetwork,
                                      sdk::MediationNetwork mediationNetwork, double eventRevenue,
                                      const std::string& revenueCurrency,
                                      const sdk::TextMap& additionalParameters) {
  sdk::AdRevenueRecord record;
  record.monetizationNetwork = monetizationNetwork;
  record.mediationNetwork = mediationNetwork;
  record.eventRevenue = eventRevenue;
  record.revenueCurrency = revenueCurrency;
  record.additionalParameters = additionalParameters;
  sdk::Attribution::Get().LogAdRevenue(record);
}

void AttributionService::Reflect(eng::TypeBuilder<AttributionService>& t) {
  t.Field("appId", &AttributionService::appId);
  t.Field("isDevMode", &AttributionService::isDevMode);
}

ENG_REGISTER_TYPE(AttributionService);

}  // namespace ropefall
