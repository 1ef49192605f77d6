#include "foundation/storage/JsonHelper.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace ropefall {

void JsonHelper::ReportProblems(const std::string& what, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems)
    eng::Log::Error("Json", "reading " + what + ": " + problem);
}

bool JsonHelper::IsObjectText(std::string_view text) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  return !json.is_discarded() && json.is_object();
}

}  // namespace ropefall
