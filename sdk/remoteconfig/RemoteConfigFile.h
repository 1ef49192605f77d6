#pragma once
// The file of sandbox server values: an object whose "values" member maps keys to texts,
// numbers, booleans, or objects and lists (held as their JSON text):
//
//   { "comment": "...", "values": { "Show_inter_capping_time": 60, "Show_AOA": true } }
//
// Any other member is an error; a "comment" is allowed anywhere, so no key can be named so. Read
// through the one JSON reader: problems read "file: field.path: what is wrong", and a file with
// any problem gives nothing, so a broken file never applies half of its values.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class RemoteConfigFile {
 public:
  using Values = std::map<std::string, std::string>;
  static std::optional<Values> Parse(std::string_view text, const std::string& file,
                                     std::vector<std::string>* errors);
  // A missing file gives an empty set and no problem; an unreadable one is a problem.
  static std::optional<Values> Load(const std::string& path, const std::string& label,
                                    std::vector<std::string>* errors);
};

}  // namespace sdk
