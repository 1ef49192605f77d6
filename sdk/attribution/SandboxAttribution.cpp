/*
 * Turns attribution calls into log lines and keeps events and revenue records for reading back.
 * Initialize and Start only set state that the recording methods do not consult.
 */
#include "sdk/attribution/SandboxAttribution.h"

#include "engine/core/Log.h"

namespace sdk {

namespace {

constexpr const char* kTag = "Attribution";

// Pairs a=1 and b=2 give "{a=1, b=2}", and an empty map gives "{}".
std::string Describe(const TextMap& values) {
  std::string text = "{";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text += ", ";
    text += values[i].first + "=" + values[i].second;
  }
  return text + "}";
}

}  // namespace

void SandboxAttribution::SetDebug(bool debug) {
  _debug = debug;
  eng::Log::Info(kTag, std::string("debug ") + (debug ? "on" : "off"));
}

void SandboxAttribution::Initialize(const std::string& devKey, const std::string& appId) {
  _initialized = true;
  // Only the key's presence is kept, so neither the log nor an accessor can reveal the key.
  _hasDevKey = !devKey.empty();
  _appId = appId;
  eng::Log::Info(kTag, std::string("initialised (developer key ") +
                           (_hasDevKey ? "set" : "missing") + ", app id '" + appId + "')");
}

void SandboxAttribution::Start() {
  _started = true;
  eng::Log::Info(kTag, "started");
}

void SandboxAttribution::LogEvent(const std::string& name, const std::optional<TextMap>& values) {
  _events.push_back(Event{name, values});
  // A missing map logs "without values", while a present but empty one logs "{}".
  eng::Log::Info(kTag, "event '" + name + "' " + (values ? Describe(*values) : "without values"));
}

void SandboxAttribution::LogAdRevenue(const AdRevenueRecord& record) {
  _revenues.push_back(record);
  // The log shows six decimals, so 0.0000004 appears as 0.000000; the stored record keeps the full
  // value.
  eng::Log::Info(kTag, "ad revenue " + std::to_string(record.eventRevenue) + " " +
                           record.revenueCurrency + " from " + record.monetizationNetwork + " (" +
                           MediationNetworkName(record.mediationNetwork) + ") " +
                           Describe(record.additionalParameters));
}

}  // namespace sdk
