/*
 * Plays a configuration server in three stages: ServerValues builds what the server holds, a
 * successful fetch copies it to _fetched, and ActivateAsync copies that to _active, which Keys and
 * GetValue read. Each fetch takes its ending from the script queue. Answers go through
 * CallAfterFrames and share a State with this object, so they can tell whether it still exists.
 */
#include "sdk/remoteconfig/SandboxRemoteConfig.h"

#include <chrono>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "sdk/core/Later.h"
#include "sdk/core/SandboxFolders.h"
#include "sdk/remoteconfig/RemoteConfigFile.h"

namespace sdk {

// Pending answers hold a shared_ptr to this, so the flag can still be read after the sandbox is
// destroyed.
struct SandboxRemoteConfig::State {
  bool alive = true;
};

namespace {

constexpr const char* kTag = "RemoteConfig";
// One hour in milliseconds: 3,600,000.
constexpr int64_t kThrottleMs = 60 * 60 * 1000;

int64_t NowMs() {
  // The clock is reached through the platform only while an engine runs; 0 matches the "never" of
  // ConfigInfo.
  if (!eng::Engine::Current()) return 0;
  using namespace std::chrono;
  return duration_cast<milliseconds>(eng::Platform::Get().Clock().UtcNow().time_since_epoch())
      .count();
}

// Overlays one file; a broken one is logged and changes nothing.
void Overlay(std::map<std::string, std::string>& values, const std::filesystem::path& path,
             const std::string& label) {
  if (path.empty()) return;
  std::vector<std::string> errors;
  std::optional<RemoteConfigFile::Values> read =
      RemoteConfigFile::Load(path.string(), label, &errors);
  for (const std::string& e : errors) eng::Log::Error(kTag, e);
  if (!read) return;
  // Key by key, the later file wins: {a: 1, b: 2} overlaid with {b: 3} gives {a: 1, b: 3}.
  for (auto& [key, value] : *read) values[key] = value;
}

}  // namespace

SandboxRemoteConfig::SandboxRemoteConfig() : _state(std::make_shared<State>()) {}

SandboxRemoteConfig::~SandboxRemoteConfig() { _state->alive = false; }

std::map<std::string, std::string> SandboxRemoteConfig::ServerValues() const {
  // Fixed values bypass both files, even when the fixed map is empty.
  if (_fixed) return *_fixed;
  std::map<std::string, std::string> values;
  const std::filesystem::path content = SandboxFolders::ContentFolder();
  if (!content.empty()) Overlay(values, content / kContentFile, kContentFile);
  const std::filesystem::path& user = SandboxFolders::UserDataFolder();
  if (!user.empty()) Overlay(values, user / kUserFile, (user / kUserFile).string());
  return values;
}

void SandboxRemoteConfig::FetchAsync(double /*maxCacheAgeSeconds*/,
                                     std::function<void(FetchOutcome)> done) {
  ++_fetchCount;
  Script script = Script::Success;
  // Each fetch uses up one queued script; with an empty queue it succeeds.
  if (!_scripts.empty()) {
    script = _scripts.front();
    _scripts.pop_front();
  }
  // The server answers with what it holds when asked.
  std::map<std::string, std::string> server;
  if (script == Script::Success) server = ServerValues();
  // Set at once, so Info reports Pending until the answer runs. The failure reason and times of
  // the previous fetch stay.
  _info.lastFetchStatus = LastFetchStatus::Pending;
  CallAfterFrames(
      _answerFrames,
      [this, state = _state, done = std::move(done), script, server = std::move(server)] {
        // Must come before any member is touched: `this` dangles once the sandbox is destroyed.
        if (!state->alive) return;
        FetchOutcome outcome = FetchOutcome::Completed;
        switch (script) {
          case Script::Success:
            // Only this case replaces the fetched values; after the other endings, ActivateAsync
            // still uses those of the last success.
            _fetched = server;
            _hasFetched = true;
            _info.lastFetchStatus = LastFetchStatus::Success;
            _info.lastFetchFailureReason = FetchFailureReason::None;
            _info.fetchTimeMs = NowMs();
            break;
          case Script::Throttled:
            outcome = FetchOutcome::Faulted;
            _info.lastFetchStatus = LastFetchStatus::Failure;
            _info.lastFetchFailureReason = FetchFailureReason::Throttled;
            _info.throttledEndTimeMs = NowMs() + kThrottleMs;
            break;
          case Script::Failed:
            outcome = FetchOutcome::Faulted;
            _info.lastFetchStatus = LastFetchStatus::Failure;
            _info.lastFetchFailureReason = FetchFailureReason::Error;
            break;
          case Script::Canceled:
            outcome = FetchOutcome::Canceled;
            _info.lastFetchStatus = LastFetchStatus::Failure;
            _info.lastFetchFailureReason = FetchFailureReason::Error;
            break;
          case Script::Pending:
            // The task itself counts as Completed here, yet it brings no values, so callers must
            // look at Info as well as the outcome.
            _info.lastFetchStatus = LastFetchStatus::Pending;
            break;
        }
        // Runs last because the callback may install another service and destroy this one; no
        // member is used afterwards.
        if (done) done(outcome);
      },
      kTag);
}

void SandboxRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
  // Compared before the next line overwrites _active. Before the first successful fetch the result
  // is false, as it is for a repeated activation with no new values.
  const bool changed = _hasFetched && _fetched != _active;
  if (_hasFetched) _active = _fetched;
  // The values are already active here; only the notice waits a frame.
  if (!done) return;
  CallAfterFrames(
      1,
      [state = _state, done = std::move(done), changed] {
        if (state->alive) done(changed);
      },
      kTag);
}

std::vector<std::string> SandboxRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  // std::map iterates in key order, which gives the sorted list the interface promises.
  for (auto& [key, value] : _active) keys.push_back(key);
  return keys;
}

ConfigValue SandboxRemoteConfig::GetValue(const std::string& key) const {
  auto it = _active.find(key);
  return it == _active.end() ? ConfigValue() : ConfigValue(it->second);
}

}  // namespace sdk
