#pragma once
// The remote-configuration service, as the game asks for it: fetch the server's values, activate
// them, and read the active values by key. A SandboxRemoteConfig stands in on desktop and in
// tests.
//
//   sdk::RemoteConfig::Get().FetchAsync(0, [](sdk::FetchOutcome outcome) { ... });
//
// Main thread only; a fetch answers on the main thread in a later frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

// How the fetch task itself ended.
enum class FetchOutcome { Completed, Faulted, Canceled };
// The service's record of the last fetch.
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  // Milliseconds since 1970-01-01 UTC; 0 when never.
  int64_t throttledEndTimeMs = 0;
  int64_t fetchTimeMs = 0;
};

// One value as the service holds it: text, readable as a number or a boolean.
class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(std::string text) : _text(std::move(text)) {}

  const std::string& StringValue() const { return _text; }
  // Each is false, with `error` set, when the text is not of that kind; `out` is then unchanged.
  bool DoubleValue(double& out, std::string& error) const;
  bool LongValue(int64_t& out, std::string& error) const;
  // "true", "1", "yes", "on" and "false", "0", "no", "off", "" (any case).
  bool BooleanValue(bool& out, std::string& error) const;

 private:
  std::string _text;
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // Fetches the server's values (kept, not active yet). A cached fetch younger than
  // `maxCacheAgeSeconds` may be answered instead; 0 always asks the server.
  virtual void FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
  // Makes the last fetched values the active ones; `done` (when set) hears whether anything
  // changed, later.
  virtual void ActivateAsync(std::function<void(bool)> done = {}) = 0;
  virtual ConfigInfo Info() const = 0;
  // The active keys, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  // The active value; an empty text for an unknown key.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};

class RemoteConfig {
 public:
  // The installed service; a fresh SandboxRemoteConfig until one is installed.
  static IRemoteConfig& Get();
  // Takes ownership; null puts a fresh SandboxRemoteConfig in place. A fetch still pending in
  // the service that is replaced never answers.
  static void Install(std::unique_ptr<IRemoteConfig> remoteConfig);
};

}  // namespace sdk
