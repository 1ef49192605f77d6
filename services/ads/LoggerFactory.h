#pragma once
// The ad-event loggers: the networks' ad events go to the debug log, to analytics, to both, or
// nowhere, as the scene's LoggerType says.
//
//   std::shared_ptr<IAdsLogger> logger = LoggerFactory::CreateLogger(LoggerType::All);
//   logger->Log("ads_reward_show", nullptr);

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsValue.h"

namespace ropefall {

enum class LoggerType { NoLog = 0, Debug = 1, Analytics = 2, All = 3 };

class IAdsLogger {
 public:
  virtual ~IAdsLogger() = default;
  // An event name and its parameters (null for none).
  virtual void Log(const std::string& message, const AnalyticsParams* parameters) = 0;
  void Log(const std::string& message) { Log(message, nullptr); }
};

class NoLogger : public IAdsLogger {
 public:
  using IAdsLogger::Log;
  void Log(const std::string&, const AnalyticsParams*) override {}
};

// The message at message level; the parameters are not written.
class DebugLogger : public IAdsLogger {
 public:
  using IAdsLogger::Log;
  void Log(const std::string& message, const AnalyticsParams* parameters) override;
};

class AnalyticsAdLogger : public IAdsLogger {
 public:
  using IAdsLogger::Log;
  void Log(const std::string& message, const AnalyticsParams* parameters) override;
};

// One logger of every other kind, in ascending LoggerType order: no log, debug, analytics.
class AllLogger : public IAdsLogger {
 public:
  AllLogger();
  using IAdsLogger::Log;
  void Log(const std::string& message, const AnalyticsParams* parameters) override;
  const std::vector<std::shared_ptr<IAdsLogger>>& Others() const { return _others; }

 private:
  std::vector<std::shared_ptr<IAdsLogger>> _others;
};

class LoggerFactory {
 public:
  // A new logger of the kind `type` names. Any other value throws std::out_of_range naming the
  // parameter "type" and the value.
  static std::shared_ptr<IAdsLogger> CreateLogger(LoggerType type);
};

}  // namespace ropefall
