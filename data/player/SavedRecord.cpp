/*
 * Logs a saved number that was refused, naming its key, field and value; KeepInRange then puts the
 * default in.
 */
#include "data/player/SavedRecord.h"

#include "engine/core/Log.h"

namespace ropefall::detail {

void ReportOutOfRange(const std::string& key, const char* field, const std::string& value) {
  eng::Log::Error("[Save]", "\"" + key + "\": " + field + ": " + value +
                                " is out of range; its default is used");
}

}  // namespace ropefall::detail
