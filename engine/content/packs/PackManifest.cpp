#include "engine/content/packs/PackManifest.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class ErrorList {
 public:
  ErrorList(std::string_view file, std::vector<std::string>* out) : _file(file), _out(out) {}
  void Add(std::string_view field, std::string_view what) {
    ++_count;
    if (!_out) return;
    std::string line(_file);
    if (!field.empty()) {
      line += ": ";
      line += field;
    }
    line += ": ";
    line += what;
    _out->push_back(std::move(line));
  }
  int Count() const { return _count; }

 private:
  std::string _file;
  std::vector<std::string>* _out;
  int _count = 0;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string KeyField(std::string_view key) { return "keys." + std::string(key); }

// Reads a list of strings; every element that is not a string is an error.
bool ReadStringList(const Json& value, const std::string& field, ErrorList& errors,
                    std::vector<std::string>* out) {
  if (!value.is_array()) {
    errors.Add(field, "must be a list of strings");
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < value.size(); ++i) {
    const std::string itemField = field + "[" + std::to_string(i) + "]";
    if (!value[i].is_string()) {
      errors.Add(itemField, "must be a string");
      ok = false;
      continue;
    }
    out->push_back(value[i].get<std::string>());
  }
  return ok;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

void ReadEntry(const std::string& key, const Json& value, const fs::path& remoteDir, bool remoteOk,
               ErrorList& errors, std::vector<PackEntry>* entries) {
  const std::string field = KeyField(key);
  PackEntry entry;
  entry.key = key;
  bool ok = true;
  if (!IsSafeRelativePath(key)) {
    errors.Add(field, "key " + Quoted(key) +
                          " is not a plain relative name (no \"..\", no absolute path)");
    ok = false;
  }
  if (!value.is_object()) {
    errors.Add(field, "must be an object with size, files and dependencies");
    return;
  }
  for (const auto& [name, _] : value.items()) {
    if (name != "size" && name != "files" && name != "dependencies") {
      errors.Add(field + "." + name, "unknown field");
      ok = false;
    }
  }

  const auto size = value.find("size");
  if (size == value.end()) {
    errors.Add(field + ".size", "missing");
    ok = false;
  } else if (!size->is_number_integer()) {
    errors.Add(field + ".size", "must be a whole number of bytes");
    ok = false;
  } else if (size->is_number_unsigned() ? size->get<uint64_t>() > uint64_t(INT64_MAX)
                                        : size->get<int64_t>() < 0) {
    errors.Add(field + ".size", "must not be negative (got " + size->dump() + ")");
    ok = false;
  } else {
    entry.size = size->get<int64_t>();
  }

  const auto files = value.find("files");
  if (files == value.end()) {
    errors.Add(field + ".files", "missing");
    ok = false;
  } else if (ReadStringList(*files, field + ".files", errors, &entry.files)) {
    for (size_t i = 0; i < entry.files.size(); ++i) {
      const std::string& file = entry.files[i];
      const std::string fileField = field + ".files[" + std::to_string(i) + "]";
      if (!IsSafeRelativePath(file)) {
        errors.Add(
            fileField,
            Quoted(file) + " escapes the remote folder (use a relative path without \"..\")");
        ok = false;
      } else if (EndsWith(file, kPackPartialSuffix)) {
        errors.Add(fileField, Quoted(file) + " ends with \"" + std::string(kPackPartialSuffix) +
                                  "\", which marks unfinished downloads");
        ok = false;
      } else if (remoteOk) {
        std::error_code ec;
        if (!fs::is_regular_file(remoteDir / file, ec)) {
          errors.Add(fileField,
                     Quoted(file) + " is not a file in the remote folder " + remoteDir.string());
          ok = false;
        }
      }
    }
  } else {
    ok = false;
  }

  const auto deps = value.find("dependencies");
  if (deps != value.end() &&
      !ReadStringList(*deps, field + ".dependencies", errors, &entry.dependencies))
    ok = false;

  if (ok) entries->push_back(std::move(entry));
}

// Reports unknown dependencies and cycles; true when there is neither.
bool CheckGraph(const std::vector<PackEntry>& entries, ErrorList& errors) {
  std::unordered_map<std::string_view, size_t> index;
  for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].key, i);

  bool ok = true;
  for (const PackEntry& e : entries) {
    for (size_t d = 0; d < e.dependencies.size(); ++d) {
      if (!index.contains(e.dependencies[d])) {
        errors.Add(KeyField(e.key) + ".dependencies[" + std::to_string(d) + "]",
                   "unknown key " + Quoted(e.dependencies[d]));
        ok = false;
      }
    }
  }
  if (!ok) return false;

  enum class Mark : uint8_t { None, Visiting, Done };
  std::vector<Mark> marks(entries.size(), Mark::None);
  std::vector<size_t> path;
  std::function<bool(size_t)> visit = [&](size_t i) {
    marks[i] = Mark::Visiting;
    path.push_back(i);
    for (const std::string& dep : entries[i].dependencies) {
      const size_t j = index.at(dep);
      if (marks[j] == Mark::Visiting) {
        std::string cycle;
        bool inCycle = false;
        for (size_t p : path) {
          if (p == j) inCycle = true;
          if (inCycle) cycle += entries[p].key + " -> ";
        }
        cycle += entries[j].key;
        errors.Add(KeyField(entries[i].key) + ".dependencies", "dependency cycle " + cycle);
        return false;
      }
      if (marks[j] == Mark::None && !visit(j)) return false;
    }
    path.pop_back();
    marks[i] = Mark::Done;
    return true;
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    if (marks[i] != Mark::None) continue;
    path.clear();
    if (!visit(i)) return false;  // one cycle is enough to refuse the manifest
  }
  return true;
}

}  // namespace

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  }
  return true;
}

const PackEntry* PackManifest::Find(std::string_view key) const {
  for (const PackEntry& e : _entries)
    if (e.key == key) return &e;
  return nullptr;
}

std::vector<const PackEntry*> PackManifest::Closure(std::string_view key) const {
  std::vector<const PackEntry*> order;
  std::vector<const PackEntry*> seen;
  // Validation refused cycles; `seen` also keeps a hand-built manifest from looping.
  std::function<void(const PackEntry*)> visit = [&](const PackEntry* e) {
    for (const PackEntry* s : seen)
      if (s == e) return;
    seen.push_back(e);
    for (const std::string& dep : e->dependencies)
      if (const PackEntry* d = Find(dep)) visit(d);
    order.push_back(e);
  };
  if (const PackEntry* root = Find(key)) visit(root);
  return order;
}

std::optional<PackManifest> PackManifest::Load(const fs::path& manifestFile,
                                               const fs::path& remoteDir,
                                               std::vector<std::string>* errors) {
  std::ifstream in(manifestFile, std::ios::binary);
  std::error_code ec;
  if (!in || fs::is_directory(manifestFile, ec)) {
    ErrorList list(manifestFile.string(), errors);
    list.Add({}, "cannot read the manifest");
    return std::nullopt;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});
  return Parse(text, manifestFile.string(), remoteDir, errors);
}

std::optional<PackManifest> PackManifest::Parse(std::string_view text, std::string_view sourceName,
                                                const fs::path& remoteDir,
                                                std::vector<std::string>* errors) {
  ErrorList list(sourceName, errors);
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    list.Add({}, std::string("not valid JSON: ") + e.what());
    return std::nullopt;
  }
  if (!root.is_object()) {
    list.Add({}, "must be a JSON object with \"keys\"");
    return std::nullopt;
  }
  for (const auto& [name, _] : root.items()) {
    if (name != "keys" && name != "version") list.Add(name, "unknown field");
  }
  if (const auto version = root.find("version");
      version != root.end() && !version->is_number_integer()) {
    list.Add("version", "must be a whole number");
  }
  const auto keys = root.find("keys");
  if (keys == root.end() || !keys->is_object()) {
    list.Add("keys", keys == root.end() ? "missing" : "must be an object of key -> pack");
    return std::nullopt;
  }

  std::error_code ec;
  const bool remoteOk = fs::is_directory(remoteDir, ec);
  if (!remoteOk) list.Add({}, "remote folder " + remoteDir.string() + " does not exist");

  PackManifest manifest;
  for (const auto& [key, value] : keys->items())
    ReadEntry(key, value, remoteDir, remoteOk, list, &manifest._entries);
  // Dependencies are checked only among well-formed entries; a broken one was reported already.
  if (list.Count() > 0) return std::nullopt;
  if (!CheckGraph(manifest._entries, list)) return std::nullopt;
  return manifest;
}

}  // namespace eng
