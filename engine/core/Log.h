#pragma once
// Log lines at three levels, each with an optional bracketed tag. Tests can capture lines.

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, {}, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, {}, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, {}, message); }
  static void Info(std::string_view tag, std::string_view message) {
    Write(LogLevel::Info, tag, message);
  }
  static void Warning(std::string_view tag, std::string_view message) {
    Write(LogLevel::Warning, tag, message);
  }
  static void Error(std::string_view tag, std::string_view message) {
    Write(LogLevel::Error, tag, message);
  }

  static void Write(LogLevel level, std::string_view tag, std::string_view message);

  // A sink sees every line (tag already folded in as "[TAG] message"). One sink at a time;
  // the caller owns what it captures. Passing nullptr restores the default stderr output.
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static void SetSink(Sink sink);
  // Lines below this level are dropped before they reach the sink (default: Info).
  static void SetMinimumLevel(LogLevel level);
  // Keeps lines off stderr (the sink still sees them).
  static void SetQuiet(bool quiet);
};

}  // namespace eng
