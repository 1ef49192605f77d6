#pragma once
// The desktop and test stand-in for attribution: every call is written to the log with the tag
// [Attribution] and kept in memory for tests. Events and revenue are recorded whether or not the
// service was started, as the game sends them without waiting for it. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "sdk/attribution/Attribution.h"

namespace sdk {

class SandboxAttribution : public IAttribution {
 public:
  struct Event {
    std::string name;
    std::optional<TextMap> values;
  };

  void SetDebug(bool debug) override;
  void Initialize(const std::string& devKey, const std::string& appId) override;
  void Start() override;
  void LogEvent(const std::string& name, const std::optional<TextMap>& values) override;
  void LogAdRevenue(const AdRevenueRecord& record) override;

  bool Debug() const { return _debug; }
  bool Initialized() const { return _initialized; }
  bool HasDevKey() const { return _hasDevKey; }
  const std::string& AppId() const { return _appId; }
  bool Started() const { return _started; }
  const std::vector<Event>& Events() const { return _events; }
  const std::vector<AdRevenueRecord>& Revenues() const { return _revenues; }

 private:
  std::vector<Event> _events;
  std::vector<AdRevenueRecord> _revenues;
  std::string _appId;
  bool _debug = false;
  bool _initialized = false;
  bool _hasDevKey = false;
  bool _started = false;
};

}  // namespace sdk
