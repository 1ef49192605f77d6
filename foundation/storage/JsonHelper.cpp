/*
 * Holds the non-template helpers behind JsonHelper's templates: one logs each reading problem, the
 * other tells whether a text is a JSON object at all.
 */
#include "foundation/storage/JsonHelper.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"

namespace ropefall {

void JsonHelper::ReportProblems(const std::string& what, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems)
    eng::Log::Error("Json", "reading " + what + ": " + problem);
}

bool JsonHelper::IsObjectText(std::string_view text) {
  const std::optional<eng::Json> json = eng::JsonReader({}).Parse(text);
  return json && json->is_object();
}

}  // namespace ropefall
