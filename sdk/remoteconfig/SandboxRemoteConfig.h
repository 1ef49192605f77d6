#pragma once
// The desktop and test stand-in for remote configuration. Its server holds the authored values
// of "sdk/remote_config.json" in the content folder, overlaid with "remote_config.json" in the
// user data folder when there is one (SandboxFolders), both read at every fetch. A broken file
// is logged with its file and field and leaves the values it would have overlaid as they were.
// A fetch answers a few frames later (one by default); activation is at once.
//
//   auto config = std::make_unique<sdk::SandboxRemoteConfig>();
//   config->QueueFetch(sdk::SandboxRemoteConfig::Script::Throttled);
//   sdk::RemoteConfig::Install(std::move(config));
//
// Main thread only.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/remoteconfig/RemoteConfig.h"

namespace sdk {

class SandboxRemoteConfig : public IRemoteConfig {
 public:
  static constexpr const char* kContentFile = "sdk/remote_config.json";
  static constexpr const char* kUserFile = "remote_config.json";

  // How the next fetch ends: with the server's values, or without them.
  enum class Script { Success, Throttled, Failed, Canceled, Pending };

  SandboxRemoteConfig();
  ~SandboxRemoteConfig() override;

  void FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchOutcome)> done) override;
  void ActivateAsync(std::function<void(bool)> done = {}) override;
  ConfigInfo Info() const override { return _info; }
  std::vector<std::string> Keys() const override;
  ConfigValue GetValue(const std::string& key) const override;

  void QueueFetch(Script script) { _scripts.push_back(script); }
  void SetAnswerFrames(int frames) { _answerFrames = frames < 1 ? 1 : frames; }
  // Replaces the files: the server then holds exactly these values.
  void SetServerValues(std::map<std::string, std::string> values) { _fixed = std::move(values); }
  int FetchCount() const { return _fetchCount; }

  // The server's values as the files give them now (errors logged).
  std::map<std::string, std::string> ServerValues() const;

  struct State;

 private:
  std::shared_ptr<State> _state;
  std::deque<Script> _scripts;
  std::optional<std::map<std::string, std::string>> _fixed;
  std::map<std::string, std::string> _fetched;
  std::map<std::string, std::string> _active;
  ConfigInfo _info;
  bool _hasFetched = false;
  int _answerFrames = 1;
  int _fetchCount = 0;
};

}  // namespace sdk
