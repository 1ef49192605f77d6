/*
 * Turns a reflected record into JSON text and back, leaving the fields themselves to WriteRecord
 * and ReadRecord.
 */
#include "engine/content/JsonRecord.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng::detail {

std::string RecordToText(const TypeInfo* info, const void* record, int indent) {
  if (!info) return "{}";
  Json out;
  WriteRecord(*info, record, out);
  return out.dump(indent);
}

bool RecordFromText(const TypeInfo* info, void* record, std::string_view text,
                    std::vector<std::string>* problems) {
  if (!info) return false;
  std::vector<std::string> parseErrors;
  // Syntax errors go to their own list, so that they can be folded into the single "saved ..."
  // message below.
  std::optional<Json> json = JsonReader({}, &parseErrors).Parse(text);
  if (!json || !json->is_object()) {
    std::string message = "saved " + info->Name() + " is not a JSON object";
    if (!parseErrors.empty()) message += " (" + parseErrors.front() + ")";
    if (problems) problems->push_back(message);
    Log::Error("Content", message);
    return false;
  }
  JsonReader reader({}, problems);
  ReadRecord(*info, record, reader.Root(*json), ReadContext(ReadMode::Record));
  // The reader counts problems even when `problems` is null, so the result is still right then.
  return reader.Ok();
}

}  // namespace eng::detail
