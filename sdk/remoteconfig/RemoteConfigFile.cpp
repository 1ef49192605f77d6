/*
 * Turns a JSON document into a flat map from key to text. Parse takes the text itself and Load
 * takes a path, and both hand the parsed document to Read, which checks its shape and reports
 * problems through the reader.
 */
#include "sdk/remoteconfig/RemoteConfigFile.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"

namespace sdk {

namespace {

std::optional<RemoteConfigFile::Values> Read(eng::JsonReader& reader,
                                             const std::optional<eng::Json>& doc) {
  if (!doc) return std::nullopt;
  const eng::JsonCursor root = reader.Root(*doc);
  if (!root.ExpectObject()) return std::nullopt;
  root.OnlyFields({"values"});
  const eng::JsonCursor list = root["values"];
  if (!list.Exists()) list.Fail("missing");
  if (!list.ExpectObject()) return std::nullopt;
  RemoteConfigFile::Values values;
  // A bad member does not stop the loop, so one pass reports the problems of all members.
  for (const auto& [key, value] : list.Members()) {
    if (key.empty()) {
      list.Fail("a key is empty");
    } else if (value.IsString() || value.IsBool()) {
      std::string text;
      if (value.IsBool())
        text = value.Value().get<bool>() ? "true" : "false";
      else
        value.Read(text);
      // Strings are stored without their JSON quotes.
      values[std::string(key)] = text;
    } else if (value.IsNumber() || value.IsObject() || value.IsList()) {
      // The JSON text keeps the number's form: 60 becomes "60", which LongValue accepts, while
      // 60.0 becomes "60.0", which only DoubleValue reads.
      values[std::string(key)] = value.Value().dump();
    } else {
      value.MustBe("a text, a number, a boolean, an object or a list");
    }
  }
  // Checked after the loop, so a single bad member discards the values already collected.
  if (!reader.Ok()) return std::nullopt;
  return values;
}

}  // namespace

std::optional<RemoteConfigFile::Values> RemoteConfigFile::Parse(std::string_view text,
                                                                const std::string& file,
                                                                std::vector<std::string>* errors) {
  eng::JsonReader reader(file, errors);
  return Read(reader, reader.Parse(text));
}

std::optional<RemoteConfigFile::Values> RemoteConfigFile::Load(const std::string& path,
                                                               const std::string& label,
                                                               std::vector<std::string>* errors) {
  std::error_code ec;
  // An empty map, not nullopt: the caller can tell a missing file from a broken one.
  if (!std::filesystem::exists(path, ec)) return Values{};
  eng::JsonReader reader(label, errors);
  return Read(reader, reader.ParseFile(path));
}

}  // namespace sdk
