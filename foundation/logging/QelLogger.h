#pragma once
// A filtered front to the engine log: lines pass while logging is enabled and their level is at
// least as important as the filter (exceptions pass whatever the filter). Both settings are
// scene data. Main thread only.

#include <string_view>

#include "engine/content/ReflectionFwd.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class QelLogger : public SceneObjectSingleton<QelLogger> {
 public:
  // Numbered as the engine numbers its levels; a smaller number is more important.
  enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

  static constexpr const char* _USE_LOG = "USE_LOG";  // a build-switch name, not consulted

  LogType logFilter = LogType::Log;  // the least important level still written
  bool enableLog = false;

  bool EnableLog() const { return enableLog; }
  void SetEnableLog(bool value) { enableLog = value; }
  LogType LogFilter() const { return logFilter; }
  void SetLogFilter(LogType value) { logFilter = value; }

  bool IsCanShowLog(LogType type) const;
  // Writes at the engine level matching `type` when IsCanShowLog(type).
  void Log(LogType type, std::string_view message);

  // On Instance(), at the levels message, warning, error and exception.
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(std::string_view message);

  static void Reflect(eng::TypeBuilder<QelLogger>& t);
};

}  // namespace ropefall
