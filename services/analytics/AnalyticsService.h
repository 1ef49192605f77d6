#pragma once
// The scene manager of analytics and the crash log: starts the service when its object is
// created and is the one way the game sends analytics events.
//
//   AnalyticsService::LogEventsAPI("start_chap", {{"chap", 3}});
//   AnalyticsService::LogEventsAPI("nav_shop_open");
//
// Events sent before the service reports ready are dropped, not queued. Main thread only.

#include <exception>
#include <string>

#include "engine/content/ReflectionFwd.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "foundation/signals/TypedSignal.h"
#include "services/analytics/AnalyticsValue.h"

namespace ropefall {

class AnalyticsService : public SceneObjectSingleton<AnalyticsService> {
 public:
  AnalyticsService() = default;
  // A clone starts again: not ready, nobody listening.
  AnalyticsService(const AnalyticsService& other) : SceneObjectSingleton(other) {}

  void Awake() override;

  // One event; each entry with a value is sent as the texts of its key and value, in order.
  static void LogEventsAPI(const std::string& eventName);
  static void LogEventsAPI(const std::string& eventName, const AnalyticsParams& parameters);
  // Null sends the event without parameters.
  static void LogEventsAPI(const std::string& eventName, const AnalyticsParams* parameters);
  // The crash log; dropped before the service is ready.
  static void LogError(const std::string& text);
  static void LogException(const std::exception& error);

  bool IsInitialized() const { return _initialize; }

  // Called once when the start-up ends: true when the service is ready, false when what it
  // needs could not be had. Listeners added after that never hear it.
  TypedSignal<bool> onInitialized;

  static void Reflect(eng::TypeBuilder<AnalyticsService>& t);

 private:
  void OnDependencies(int status);

  bool _initialize = false;
};

}  // namespace ropefall
