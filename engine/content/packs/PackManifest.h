#pragma once
// The list of content packs the remote folder offers: each key has a size in bytes, the files
// that make it up (paths relative to the remote folder) and the keys it depends on.
//
//   { "keys": { "ui": { "size": 2048, "files": ["ui/menu.json"], "dependencies": ["core"] } } }
//
// Loading validates everything before anything is used: keys and paths are outside input, so a
// ".." segment or an absolute path is refused, as are unknown dependencies, cycles, negative
// sizes and files the remote folder does not hold. Each error names the file and the field.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class JsonReader;
using Json = nlohmann::ordered_json;

struct PackEntry {
  std::string key;
  int64_t size = 0;                       // bytes, as the remote folder advertises them
  std::vector<std::string> files;         // relative to the remote folder
  std::vector<std::string> dependencies;  // other keys, downloaded before this one
};

class PackManifest {
 public:
  // Entries in manifest order.
  const std::vector<PackEntry>& Entries() const { return _entries; }
  // Null when the key is not listed.
  const PackEntry* Find(std::string_view key) const;
  // The key and everything it depends on, each once, dependencies before their dependants.
  // Empty when the key is not listed.
  std::vector<const PackEntry*> Closure(std::string_view key) const;

  // Reads and validates `manifestFile`; files are checked against `remoteDir`. On failure the
  // result is empty and `errors` holds one line per problem ("<file>: <field>: <what>").
  static std::optional<PackManifest> Load(const std::filesystem::path& manifestFile,
                                          const std::filesystem::path& remoteDir,
                                          std::vector<std::string>* errors);
  // The same for a manifest already in memory; `sourceName` is the file named in errors.
  static std::optional<PackManifest> Parse(std::string_view text, std::string_view sourceName,
                                           const std::filesystem::path& remoteDir,
                                           std::vector<std::string>* errors);

 private:
  static std::optional<PackManifest> Read(JsonReader& reader, const Json& json,
                                          const std::filesystem::path& remoteDir);
  std::vector<PackEntry> _entries;
};

// A key or file path that stays inside the folder it is joined to: relative, "/"-separated,
// no empty, "." or ".." segment, no backslash, colon or control character.
bool IsSafeRelativePath(std::string_view path);

// Suffix of files being written into the cache; manifest files may not end with it.
inline constexpr std::string_view kPackPartialSuffix = ".part";

}  // namespace eng
