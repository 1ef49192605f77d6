#pragma once
// The analytics and crash-log service, as the game asks for it. A SandboxAnalytics stands in on
// desktop and in tests.
//
//   sdk::Analytics::Get().LogEvent("start_chap", {sdk::AnalyticsParameter::Text("chap", "3")});
//
// Main thread only; the dependency check answers on the main thread in a later frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

// One parameter of an event: a name and a text, a whole number or a floating-point number.
struct AnalyticsParameter {
  enum class Kind { Text, Long, Double };
  std::string name;
  Kind kind = Kind::Text;
  std::string text;
  int64_t longValue = 0;
  double doubleValue = 0;

  static AnalyticsParameter Text(std::string name, std::string value);
  static AnalyticsParameter Long(std::string name, int64_t value);
  static AnalyticsParameter Double(std::string name, double value);
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

// What the dependency check found.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdating };
const char* DependencyStatusName(DependencyStatus status);

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // Checks (and where it can, repairs) what the service needs; `done` is called once, later.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // While collection is off, events are not recorded. On by default.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) = 0;

  // The crash log. While its collection is off, nothing is recorded. On by default.
  virtual void SetCrashCollectionEnabled(bool enabled) = 0;
  virtual void CrashLog(const std::string& message) = 0;
  virtual void CrashLogException(const std::string& what) = 0;
};

class Analytics {
 public:
  // The installed service; a fresh SandboxAnalytics until one is installed.
  static IAnalytics& Get();
  // Takes ownership; null puts a fresh SandboxAnalytics in place. A dependency check still
  // pending in the service that is replaced never answers.
  static void Install(std::unique_ptr<IAnalytics> analytics);
};

}  // namespace sdk
