/*
 * Keeps analytics events and crash entries in memory and mirrors each as a JSON line on disk. Each
 * kind passes its own collection switch, then both meet in Append, which opens a file at its first
 * line and stops all writing after one failure. Dependency checks answer with a preset status some
 * frames later, unless the service is gone by then.
 */
#include "sdk/analytics/SandboxAnalytics.h"

#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/core/Later.h"
#include "sdk/core/SandboxFolders.h"

namespace sdk {

// Shared with the answers in flight, so an answer that arrives after the service was replaced
// calls nothing.
struct SandboxAnalytics::State {
  bool alive = true;
};

namespace {

// The ordered type keeps "event" before "params" and the parameters in the order given. If a name
// occurs twice, the later value replaces the earlier one in the line, while the event in memory
// keeps both.
nlohmann::ordered_json EventLine(const std::string& name,
                                 const std::vector<AnalyticsParameter>& params) {
  nlohmann::ordered_json line;
  line["event"] = name;
  // Made an object explicitly, so an event without parameters writes {} and not null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : params) {
    switch (p.kind) {
      case AnalyticsParameter::Kind::Text:
        values[p.name] = p.text;
        break;
      case AnalyticsParameter::Kind::Long:
        values[p.name] = p.longValue;
        break;
      case AnalyticsParameter::Kind::Double:
        values[p.name] = p.doubleValue;
        break;
    }
  }
  line["params"] = std::move(values);
  return line;
}

}  // namespace

SandboxAnalytics::SandboxAnalytics() : _state(std::make_shared<State>()) {}

SandboxAnalytics::~SandboxAnalytics() { _state->alive = false; }

void SandboxAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Copied now, so a later SetDependencyStatus does not change a check already pending.
  const DependencyStatus status = _status;
  CallAfterFrames(
      _answerFrames,
      [state = _state, done = std::move(done), status] {
        if (state->alive && done) done(status);
      },
      "Analytics");
}

void SandboxAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void SandboxAnalytics::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& params) {
  if (!_collecting) return;
  _events.push_back(AnalyticsEvent{name, params});
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  Append(kEventsFileName, _eventsFile,
         EventLine(name, params).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SandboxAnalytics::CrashLog(const std::string& message) { Crash("message", message); }

void SandboxAnalytics::CrashLogException(const std::string& what) { Crash("exception", what); }

void SandboxAnalytics::Crash(const char* kind, const std::string& text) {
  if (!_crashCollecting) return;
  _crashEntries.push_back(std::string(kind) + ": " + text);
  // The JSON library reads a list of one string-led pair as an object, giving {"message":"..."} or
  // {"exception":"..."}.
  nlohmann::ordered_json line{{kind, text}};
  Append(kCrashFileName, _crashFile,
         line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<AnalyticsEvent> SandboxAnalytics::EventsNamed(const std::string& name) const {
  std::vector<AnalyticsEvent> named;
  for (const AnalyticsEvent& e : _events)
    if (e.name == name) named.push_back(e);
  return named;
}

void SandboxAnalytics::Append(const char* fileName, std::ofstream& stream,
                              const std::string& line) {
  const std::filesystem::path& folder = SandboxFolders::UserDataFolder();
  if (folder.empty() || _writeFailed) return;
  // This compares pointers, not text, so callers must pass the class's own name constants.
  std::filesystem::path& open = fileName == kEventsFileName ? _eventsPath : _crashPath;
  const std::filesystem::path path = folder / fileName;
  // The folder is asked for at each line; if it has changed, the stream moves to the new place.
  if (!stream.is_open() || open != path) {
    stream.close();
    std::error_code ec;
    // With an error code this does not throw; a folder that could not be made shows up as a failed
    // stream below.
    std::filesystem::create_directories(folder, ec);
    stream.open(path, std::ios::binary | std::ios::app);
    open = path;
  }
  stream << line << '\n';
  // Flushed at once so that the test below sees a write error for this very line.
  stream.flush();
  if (!stream) {
    _writeFailed = true;
    eng::Log::Error("Analytics", "cannot write " + path.string() +
                                     "; events are kept in memory only from now on");
  }
}

}  // namespace sdk
