/*
 * Passes log lines to the engine log after a level check. The static forms fetch the instance and
 * call the member Log, which asks IsCanShowLog and then picks the engine level; when there is no
 * instance the line is dropped.
 */
#include "foundation/logging/QelLogger.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace ropefall {

void QelLogger::Reflect(eng::TypeBuilder<QelLogger>& t) {
  t.Field("logFilter", &QelLogger::logFilter);
  t.Field("enableLog", &QelLogger::enableLog);
}

// With the filter at Warning (2), Error (0), Assert (1) and Warning pass while Log (3) is held
// back. Exception has the largest number and would fail that comparison, hence its own test.
bool QelLogger::IsCanShowLog(LogType type) const {
  return enableLog &&
         (type == LogType::Exception || static_cast<int>(logFilter) >= static_cast<int>(type));
}

void QelLogger::Log(LogType type, std::string_view message) {
  if (!IsCanShowLog(type)) return;
  switch (type) {
    case LogType::Log:
      eng::Log::Info(message);
      break;
    case LogType::Warning:
      eng::Log::Warning(message);
      break;
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception:
      eng::Log::Error(message);
      break;
  }
}

void QelLogger::Log(std::string_view message) {
  if (QelLogger* logger = Instance()) logger->Log(LogType::Log, message);
}
void QelLogger::LogWarning(std::string_view message) {
  if (QelLogger* logger = Instance()) logger->Log(LogType::Warning, message);
}
void QelLogger::LogError(std::string_view message) {
  if (QelLogger* logger = Instance()) logger->Log(LogType::Error, message);
}
void QelLogger::LogException(std::string_view message) {
  if (QelLogger* logger = Instance()) logger->Log(LogType::Exception, message);
}

// These pairs repeat the values of the enum and must change together with them.
ENG_REGISTER_ENUM(QelLogger::LogType,
                  {{"Error", 0}, {"Assert", 1}, {"Warning", 2}, {"Log", 3}, {"Exception", 4}});
ENG_REGISTER_TYPE(QelLogger);

}  // namespace ropefall
