#include "sdk/remoteconfig/RemoteConfigFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sdk {

namespace {

using Json = nlohmann::ordered_json;

void Problem(std::vector<std::string>* errors, const std::string& file, const std::string& path,
             const std::string& what) {
  if (errors) errors->push_back(file + ": " + (path.empty() ? "" : path + ": ") + what);
}

}  // namespace

std::optional<RemoteConfigFile::Values> RemoteConfigFile::Parse(std::string_view text,
                                                                const std::string& file,
                                                                std::vector<std::string>* errors) {
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    Problem(errors, file, "", "not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    Problem(errors, file, "", "must be an object");
    return std::nullopt;
  }
  bool ok = true;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "values") continue;
    if (it.key() == "comment") {
      if (!it.value().is_string()) {
        Problem(errors, file, "comment", "must be a text");
        ok = false;
      }
      continue;
    }
    Problem(errors, file, it.key(), "unknown field");
    ok = false;
  }
  Values values;
  auto found = doc.find("values");
  if (found == doc.end()) {
    Problem(errors, file, "values", "missing");
    return std::nullopt;
  }
  if (!found->is_object()) {
    Problem(errors, file, "values", "must be an object of keys to values");
    return std::nullopt;
  }
  for (auto it = found->begin(); it != found->end(); ++it) {
    const std::string path = "values." + it.key();
    const Json& v = it.value();
    if (it.key().empty()) {
      Problem(errors, file, "values", "a key is empty");
      ok = false;
    } else if (v.is_string()) {
      values[it.key()] = v.get<std::string>();
    } else if (v.is_boolean()) {
      values[it.key()] = v.get<bool>() ? "true" : "false";
    } else if (v.is_number() || v.is_object() || v.is_array()) {
      values[it.key()] = v.dump();
    } else {
      Problem(errors, file, path, "must be a text, a number, a boolean, an object or a list");
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  return values;
}

std::optional<RemoteConfigFile::Values> RemoteConfigFile::Load(const std::string& path,
                                                               const std::string& label,
                                                               std::vector<std::string>* errors) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Values{};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Problem(errors, label, "", "cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), label, errors);
}

}  // namespace sdk
