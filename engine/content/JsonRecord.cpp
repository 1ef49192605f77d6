#include "engine/content/JsonRecord.h"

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
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    std::string message = "saved " + info->Name() + " is not a JSON object";
    if (problems) problems->push_back(message);
    Log::Error("Content", message);
    return false;
  }
  ReadContext ctx(ReadMode::Record, problems);
  ReadRecord(*info, record, json, ctx);
  return ctx.ErrorCount() == 0;
}

}  // namespace eng::detail
