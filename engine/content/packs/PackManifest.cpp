/*
 * Turns manifest JSON into a checked list of packs and answers dependency questions about it.
 * Loading from disk and parsing from memory both end in one routine, which reads the entries one
 * by one and then checks the dependency graph across them. Problems are collected in the
 * JsonReader rather than ending the entry pass, so one load can report many at once. A manifest is
 * handed out only when both stages pass, so the graph walk and later lookups can rely on known
 * keys and no cycles.
 */
#include "engine/content/packs/PackManifest.h"

#include <functional>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Reads a list of strings; every element that is not a string is an error.
bool ReadStringList(const JsonCursor& list, std::vector<std::string>* out) {
  if (!list.IsList()) return list.MustBe("a list of strings");
  bool ok = true;
  // Goes on after a bad element so that later ones are reported too. Bad elements are left out of
  // `out`, so its positions match the JSON list only when the result is true.
  for (const JsonCursor& item : list.Elements()) {
    std::string text;
    if (item.Read(text))
      out->push_back(std::move(text));
    else
      ok = false;
  }
  return ok;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Reads one key of the manifest. Problems are reported through the cursor and gathered in `ok`;
// the entry is appended only when nothing was wrong, so `entries` never holds a half-read pack.
void ReadEntry(std::string_view key, const JsonCursor& value, const fs::path& remoteDir,
               bool remoteOk, std::vector<PackEntry>* entries) {
  PackEntry entry;
  entry.key = std::string(key);
  bool ok = true;
  if (!IsSafeRelativePath(key)) {
    ok = value.Fail("key " + Quoted(key) +
                    " is not a plain relative name (no \"..\", no absolute path)");
  }
  if (!value.IsObject()) {
    value.MustBe("an object with size, files and dependencies");
    return;
  }
  // The call stands before `&& ok` so that it runs, and reports, even when an earlier check
  // failed. The other way round, the first error would hide the rest.
  ok = value.OnlyFields({"size", "files", "dependencies"}) && ok;
  ok = value["size"].Require(entry.size, int64_t{0}) && ok;

  const JsonCursor files = value["files"];
  if (!files.Exists()) {
    ok = files.Fail("missing");
  } else if (ReadStringList(files, &entry.files)) {
    // `ReadStringList` succeeded, so index i here is also index i in the JSON list and the error
    // lands on the right element.
    for (size_t i = 0; i < entry.files.size(); ++i) {
      const std::string& file = entry.files[i];
      const JsonCursor at = files.At(i);
      if (!IsSafeRelativePath(file)) {
        ok = at.Fail(Quoted(file) +
                     " escapes the remote folder (use a relative path without \"..\")");
      } else if (EndsWith(file, kPackPartialSuffix)) {
        // `PackCache::Open` deletes files with this suffix as leftovers, so a pack file named like
        // that would vanish from the cache at the next start.
        ok = at.Fail(Quoted(file) + " ends with \"" + std::string(kPackPartialSuffix) +
                     "\", which marks unfinished downloads");
      } else if (remoteOk) {
        // With an error code, a path that can't be examined counts as not a file instead of
        // throwing.
        std::error_code ec;
        if (!fs::is_regular_file(remoteDir / file, ec))
          ok = at.Fail(Quoted(file) + " is not a file in the remote folder " + remoteDir.string());
      }
    }
  } else {
    ok = false;
  }

  // Unlike `files`, `dependencies` may be absent; the pack then depends on nothing.
  if (const JsonCursor deps = value["dependencies"];
      deps.Exists() && !ReadStringList(deps, &entry.dependencies))
    ok = false;

  if (ok) entries->push_back(std::move(entry));
}

// Reports unknown dependencies and cycles; true when there is neither.
bool CheckGraph(const std::vector<PackEntry>& entries, const JsonCursor& keys) {
  // The views point into the entries' own keys, so `entries` must not change while the index is in
  // use.
  std::unordered_map<std::string_view, size_t> index;
  for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].key, i);

  bool ok = true;
  for (const PackEntry& e : entries) {
    for (size_t d = 0; d < e.dependencies.size(); ++d) {
      if (!index.contains(e.dependencies[d])) {
        ok = keys[e.key]["dependencies"].At(d).Fail("unknown key " + Quoted(e.dependencies[d]));
      }
    }
  }
  // The walk below looks dependencies up with `index.at`, which throws on an unknown key, so it
  // may only start once they are all known.
  if (!ok) return false;

  // Visiting means the entry is on the current path, Done that everything below it has been
  // checked.
  enum class Mark : uint8_t { None, Visiting, Done };
  std::vector<Mark> marks(entries.size(), Mark::None);
  std::vector<size_t> path;
  // Depth-first walk; `path` holds the entries from the starting one down to the current one. On a
  // cycle it returns false all the way up and leaves `path` as it is, since the whole check ends
  // there.
  std::function<bool(size_t)> visit = [&](size_t i) {
    marks[i] = Mark::Visiting;
    path.push_back(i);
    for (const std::string& dep : entries[i].dependencies) {
      const size_t j = index.at(dep);
      // Meeting an entry that is still on the path closes a cycle. The text starts at that entry,
      // not at the start of the path: with a -> b -> c -> b the path is a, b, c and the message
      // reads "b -> c -> b".
      if (marks[j] == Mark::Visiting) {
        std::string cycle;
        bool inCycle = false;
        for (size_t p : path) {
          if (p == j) inCycle = true;
          if (inCycle) cycle += entries[p].key + " -> ";
        }
        cycle += entries[j].key;
        return keys[entries[i].key]["dependencies"].Fail("dependency cycle " + cycle);
      }
      // A Done entry is skipped, so two packs sharing one dependency are no cycle and the shared
      // part is walked once.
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
  // `<=` gives a trailing slash its empty last segment: for "a/" the second round starts at 2,
  // equal to the size, and is refused. For "a" the next start is 2, past the size of 1, and the
  // loop ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  // Read as unsigned, so UTF-8 bytes from 0x80 up don't turn negative and fall under the 0x20
  // limit.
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

// Post-order walk: an entry is added after its dependencies, so if "ui" needs "core" the result is
// core, ui. The pointers refer to this manifest's entries and must not outlive them.
std::vector<const PackEntry*> PackManifest::Closure(std::string_view key) const {
  std::vector<const PackEntry*> order;
  std::vector<const PackEntry*> seen;
  // Validation refused cycles; `seen` also keeps a hand-built manifest from looping.
  std::function<void(const PackEntry*)> visit = [&](const PackEntry* e) {
    for (const PackEntry* s : seen)
      if (s == e) return;
    // Marked before its dependencies are visited, not after; otherwise a cycle would recurse
    // without end.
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
  JsonReader reader(manifestFile.string(), errors);
  std::optional<Json> root = reader.ParseFile(manifestFile.string());
  return root ? Read(reader, *root, remoteDir) : std::nullopt;
}

std::optional<PackManifest> PackManifest::Parse(std::string_view text, std::string_view sourceName,
                                                const fs::path& remoteDir,
                                                std::vector<std::string>* errors) {
  JsonReader reader(std::string(sourceName), errors);
  std::optional<Json> root = reader.Parse(text);
  return root ? Read(reader, *root, remoteDir) : std::nullopt;
}

std::optional<PackManifest> PackManifest::Read(JsonReader& reader, const Json& json,
                                               const fs::path& remoteDir) {
  const JsonCursor root = reader.Root(json);
  if (!root.IsObject()) {
    root.MustBe("a JSON object with \"keys\"");
    return std::nullopt;
  }
  // The result is not used here; the `reader.Ok()` check below decides whether reported errors
  // refuse the manifest.
  root.OnlyFields({"keys", "version"});
  int64_t version = 0;
  root["version"].Read(version);
  const JsonCursor keys = root["keys"];
  if (!keys.IsObject()) {
    keys.MustBe("an object of key -> pack");
    return std::nullopt;
  }

  std::error_code ec;
  const bool remoteOk = fs::is_directory(remoteDir, ec);
  // Reported once; `remoteOk` then turns off the per-file check, which would otherwise repeat the
  // same problem for every listed file.
  if (!remoteOk) reader.Error({}, "remote folder " + remoteDir.string() + " does not exist");

  PackManifest manifest;
  for (const auto& [key, value] : keys.Members())
    ReadEntry(key, value, remoteDir, remoteOk, &manifest._entries);
  // Dependencies are checked only among well-formed entries; a broken one was reported already.
  if (!reader.Ok()) return std::nullopt;
  if (!CheckGraph(manifest._entries, keys)) return std::nullopt;
  return manifest;
}

}  // namespace eng
