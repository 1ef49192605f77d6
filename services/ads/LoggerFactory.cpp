/*
 * Sends ad events to the debug log and to analytics, and builds the logger for a given kind. A
 * combined logger hands each event to its members in turn, with the same parameters pointer.
 */
#include "services/ads/LoggerFactory.h"

#include "engine/core/Log.h"
#include "services/analytics/AnalyticsService.h"

namespace ropefall {

void DebugLogger::Log(const std::string& message, const AnalyticsParams* /*parameters*/) {
  eng::Log::Info(message);
}

void AnalyticsAdLogger::Log(const std::string& message, const AnalyticsParams* parameters) {
  AnalyticsService::LogEventsAPI(message, parameters);
}

AllLogger::AllLogger() {
  // All must stay out of this list: building it here would call this constructor again without
  // end.
  for (LoggerType type : {LoggerType::NoLog, LoggerType::Debug, LoggerType::Analytics})
    _others.push_back(LoggerFactory::CreateLogger(type));
}

void AllLogger::Log(const std::string& message, const AnalyticsParams* parameters) {
  for (const auto& logger : _others) logger->Log(message, parameters);
}

std::shared_ptr<IAdsLogger> LoggerFactory::CreateLogger(LoggerType type) {
  switch (type) {
    case LoggerType::NoLog:
      return std::make_shared<NoLogger>();
    case LoggerType::Debug:
      return std::make_shared<DebugLogger>();
    case LoggerType::Analytics:
      return std::make_shared<AnalyticsAdLogger>();
    case LoggerType::All:
      return std::make_shared<AllLogger>();
  }
  // Reached only by a value outside the enum: a cast 7 ends the text with "value was 7."
  throw std::out_of_range(
      "Specified argument was out of the range of valid values. (Parameter "
      "'type') Actual value was " +
      std::to_string(static_cast<int>(type)) + ".");
}

}  // namespace ropefall
