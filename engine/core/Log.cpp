/*
 * Folds tag and message into one line, filters it by level, then hands it to the sink and to
 * stderr. Write and the setters share one mutex-guarded state.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
struct LogState {
  std::mutex mutex;
  Log::Sink sink;
  LogLevel minimum = LogLevel::Info;
  bool quiet = false;
};
// Built on first use, so even a line logged during static initialization finds it ready.
LogState& State() {
  static LogState state;
  return state;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
  auto& s = State();
  std::string line;
  if (!tag.empty()) {
    line.reserve(tag.size() + message.size() + 3);
    line += '[';
    line += tag;
    line += "] ";
  }
  line += message;
  // Copied under the lock and called after it is released: a sink that itself logs would otherwise
  // lock the non-recursive mutex a second time.
  Sink sink;
  bool quiet;
  {
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) return;
    sink = s.sink;
    quiet = s.quiet;
  }
  if (sink) sink(level, line);
  if (!quiet) std::fprintf(stderr, "%s: %s\n", LevelName(level), line.c_str());
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimum = level;
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}

}  // namespace eng
