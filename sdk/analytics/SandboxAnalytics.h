#pragma once
// The desktop and test stand-in for analytics: every event is kept in memory and appended as
// one JSON line to "analytics_events.jsonl" in the user data folder (SandboxFolders); crash-log
// entries likewise go to "crash_log.jsonl". Without a user data folder only memory keeps them.
//
//   auto analytics = std::make_unique<sdk::SandboxAnalytics>();
//   analytics->SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
//   sdk::SandboxAnalytics* a = analytics.get();
//   sdk::Analytics::Install(std::move(analytics));
//   ... a->Events() ...
//
// A line reads {"event":"start_chap","params":{"chap":"3","value":0.5}}: text parameters as
// JSON strings, whole numbers and floating-point numbers as JSON numbers, in the order sent.
// A file that cannot be written is logged once and the events stay in memory. Main thread only.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"

namespace sdk {

class SandboxAnalytics : public IAnalytics {
 public:
  static constexpr const char* kEventsFileName = "analytics_events.jsonl";
  static constexpr const char* kCrashFileName = "crash_log.jsonl";

  SandboxAnalytics();
  ~SandboxAnalytics() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { _collecting = enabled; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
  void SetCrashCollectionEnabled(bool enabled) override { _crashCollecting = enabled; }
  void CrashLog(const std::string& message) override;
  void CrashLogException(const std::string& what) override;

  // What the next dependency checks find (Available by default) and how many frames they take.
  void SetDependencyStatus(DependencyStatus status) { _status = status; }
  void SetAnswerFrames(int frames) { _answerFrames = frames < 1 ? 1 : frames; }

  bool AnalyticsCollectionEnabled() const { return _collecting; }
  bool CrashCollectionEnabled() const { return _crashCollecting; }
  const std::vector<AnalyticsEvent>& Events() const { return _events; }
  // Crash-log entries: "message: ..." or "exception: ...".
  const std::vector<std::string>& CrashEntries() const { return _crashEntries; }
  // The events of one name, in order.
  std::vector<AnalyticsEvent> EventsNamed(const std::string& name) const;
  void ClearEvents() { _events.clear(); }

  struct State;

 private:
  void Crash(const char* kind, const std::string& text);
  void Append(const char* fileName, std::ofstream& stream, const std::string& line);

  std::shared_ptr<State> _state;
  std::vector<AnalyticsEvent> _events;
  std::vector<std::string> _crashEntries;
  std::ofstream _eventsFile;
  std::ofstream _crashFile;
  std::filesystem::path _eventsPath;
  std::filesystem::path _crashPath;
  DependencyStatus _status = DependencyStatus::Available;
  int _answerFrames = 1;
  bool _collecting = true;
  bool _crashCollecting = true;
  bool _writeFailed = false;
};

}  // namespace sdk
