/*
 * Starts analytics and crash collection and forwards events and errors to the SDK. Awake asks for
 * a dependency check, and its answer reaches OnDependencies, where only Available marks the
 * service ready. The static senders pass through Ready first, so calls made before that point are
 * dropped.
 */
#include "services/analytics/AnalyticsService.h"

#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/utils/QelUtils.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/core/Sandboxes.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "Analytics";
// The services' sandboxes start afresh with the game's statics (every test).
const bool kSandboxReset = StaticRegistry::Register("sdk sandboxes", &sdk::ResetSandboxes);

// Null both when no service exists and when it has not finished starting, so callers need one
// test.
AnalyticsService* Ready() {
  AnalyticsService* service = AnalyticsService::Instance();
  return service && service->IsInitialized() ? service : nullptr;
}
}  // namespace

void AnalyticsService::Awake() {
  if (QelUtils::IsEditor()) {
    eng::Log::Info(kTag, "Editor run: the analytics service is not started");
    // Listeners hear true so that start-up goes on, but _initialize stays false and the static
    // senders still drop their events.
    onInitialized.Dispatch(true);
    return;
  }
  eng::Log::Info(kTag, "Checking the analytics service's dependencies");
  // The answer may come after this object is gone, so the callback holds a Ref and tests it.
  eng::Ref<AnalyticsService> self(this);
  sdk::Analytics::Get().CheckAndFixDependencies([self](sdk::DependencyStatus status) {
    if (AnalyticsService* service = self.Get()) service->OnDependencies(static_cast<int>(status));
  });
}

void AnalyticsService::OnDependencies(int status) {
  const auto dependency = static_cast<sdk::DependencyStatus>(status);
  if (dependency != sdk::DependencyStatus::Available) {
    eng::Log::Error(kTag, std::string("Could not resolve all analytics dependencies: ") +
                              sdk::DependencyStatusName(dependency));
    onInitialized.Dispatch(false);
    return;
  }
  eng::Log::Info(kTag, "The analytics service is ready");
  // Must be set before the dispatch below, or events a listener sends from its handler would be
  // dropped by Ready.
  _initialize = true;
  sdk::Analytics::Get().SetAnalyticsCollectionEnabled(true);
  sdk::Analytics::Get().SetCrashCollectionEnabled(true);
  onInitialized.Dispatch(true);
}

void AnalyticsService::LogEventsAPI(const std::string& eventName) {
  LogEventsAPI(eventName, nullptr);
}

void AnalyticsService::LogEventsAPI(const std::string& eventName,
                                    const AnalyticsParams& parameters) {
  LogEventsAPI(eventName, &parameters);
}

void AnalyticsService::LogEventsAPI(const std::string& eventName,
                                    const AnalyticsParams* parameters) {
  if (!Ready()) return;
  if (!parameters) {
    sdk::Analytics::Get().LogEvent(eventName);
    return;
  }
  std::vector<sdk::AnalyticsParameter> sent;
  sent.reserve(parameters->size());
  // With {"where", nullptr} and {"chap", 3} only "chap" is sent, as "3". An empty text is not null
  // and is sent.
  for (const auto& [key, value] : *parameters)
    if (!value.IsNull()) sent.push_back(sdk::AnalyticsParameter::Text(key, value.Text()));
  sdk::Analytics::Get().LogEvent(eventName, sent);
}

void AnalyticsService::LogError(const std::string& text) {
  if (!Ready()) return;
  if (QelUtils::IsEditor()) {
    eng::Log::Error(kTag, text);
    return;
  }
  sdk::Analytics::Get().CrashLog(text);
}

void AnalyticsService::LogException(const std::exception& error) {
  if (!Ready()) return;
  if (QelUtils::IsEditor()) {
    eng::Log::Error(kTag, error.what());
    return;
  }
  sdk::Analytics::Get().CrashLogException(error.what());
}

void AnalyticsService::Reflect(eng::TypeBuilder<AnalyticsService>& /*t*/) {}

ENG_REGISTER_TYPE(AnalyticsService);

}  // namespace ropefall
