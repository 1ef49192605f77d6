/*
 * Keeps downloaded files on disk together with an index of which packs are complete. Opening
 * prepares the folders, sweeps leftovers and loads the index; after that a pack counts as cached
 * only if its record matches the manifest entry and its files on disk match the record. A download
 * asks for a target path, writes the file itself and records the pack last, so an interrupted pack
 * is never listed. Paths are checked for links with `symlink_status`, which looks at the link and
 * not at what it points to.
 */
#include "engine/content/packs/detail/PackCache.h"

#include <fstream>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/content/packs/PackManifest.h"
#include "engine/core/Log.h"

namespace eng::detail {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kTag = "packs";

// A path that doesn't exist is not a link, so callers can ask before the folder is made.
bool IsLink(const fs::path& p) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(p, ec));
}

// A real folder (not a link to one), made when missing.
bool EnsureFolder(const fs::path& p, std::string* error) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(p, ec);
  if (fs::is_symlink(st)) {
    *error = p.string() + " is a link; the cache only uses real folders";
    return false;
  }
  // `st` comes from `symlink_status`, so a link to a folder was already refused above and this is
  // a real one.
  if (fs::is_directory(st)) return true;
  if (fs::exists(st)) {
    *error = p.string() + " is in the way of a cache folder";
    return false;
  }
  // `create_directories` also returns false when the folder is already there, so only a set error
  // code means failure.
  if (!fs::create_directories(p, ec) && ec) {
    *error = "cannot create " + p.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// Empties a real folder. Links are removed as links, never followed.
bool RemoveContents(const fs::path& dir, std::string* error) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    *error = "cannot list " + dir.string() + ": " + ec.message();
    return false;
  }
  bool ok = true;
  // One entry that can't be removed doesn't stop the others; `ok` remembers the failure and
  // `error` keeps the last message.
  for (const fs::directory_entry& entry : it) {
    const fs::file_status st = entry.symlink_status(ec);
    // A folder must be emptied before `remove` can delete it. A link to a folder is not a
    // directory by this status, so it skips the recursion and only the link itself goes.
    if (fs::is_directory(st) && !RemoveContents(entry.path(), error)) ok = false;
    if (!fs::remove(entry.path(), ec) && ec) {
      *error = "cannot remove " + entry.path().string() + ": " + ec.message();
      ok = false;
    }
  }
  return ok;
}

// The name must be longer than the suffix, as a temp name is always a file name plus the suffix.
bool EndsWithPartial(const fs::path& p) {
  const std::string name = p.filename().string();
  return name.size() > kPackPartialSuffix.size() &&
         name.compare(name.size() - kPackPartialSuffix.size(), kPackPartialSuffix.size(),
                      kPackPartialSuffix) == 0;
}

}  // namespace

// The temp file lies beside the target, so the rename stays within one folder and readers see the
// old content or the new, never a part of it.
bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
  fs::path temp = file;
  temp += kPackPartialSuffix;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes. The check has to come after it, or a full disk
    // could go unnoticed and a short file be renamed into place.
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(temp, ec);
      *error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    *error = "cannot rename into " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool PackCache::Open(std::string* error) {
  if (_root.empty()) {
    *error = "no data folder is set for the download cache";
    return false;
  }
  if (!EnsureFolder(_root, error) || !EnsureFolder(FilesDir(), error)) return false;

  // A run that stopped mid-download left ".part" files; they are never valid content.
  std::error_code ec;
  // Starts at the root rather than at `files`, so a leftover `index.json.part` is swept as well.
  // The default options don't descend into linked folders. A file that can't be deleted doesn't
  // make Open fail.
  fs::recursive_directory_iterator it(_root, fs::directory_options::none, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && !it->is_symlink(ec) && EndsWithPartial(it->path())) {
      std::error_code removeEc;
      fs::remove(it->path(), removeEc);
    }
  }
  LoadIndex();
  return true;
}

void PackCache::LoadIndex() {
  // Cleared first, so each early return below leaves an empty cache and not the records of an
  // earlier Open.
  _index.clear();
  const fs::path file = _root / "index.json";
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return;
  // A link named index.json is refused here too, since its own status is not that of a regular
  // file.
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) {
    Log::Warning(kTag, file.string() + " is not a regular file; the cache starts empty");
    return;
  }
  // Our own file: a damaged one is not reported field by field, it only costs downloads.
  JsonReader reader(file.string());
  const std::optional<Json> index = reader.ParseFile(file.string());
  if (!index || !reader.Root(*index)["keys"].IsObject()) {
    Log::Warning(kTag, file.string() + " is damaged; the cache starts empty");
    return;
  }
  for (const auto& [key, value] : reader.Root(*index)["keys"].Members()) {
    Record record;
    // A bad record costs only its own key; the others are still loaded.
    if (!value["size"].Require(record.size) || !value["files"].IsObject()) continue;
    bool ok = true;
    for (const auto& [path, bytes] : value["files"].Members()) {
      int64_t size = 0;
      // Once one file fails, `ok` stays false and the whole record is dropped, because a pack with
      // some files unknown can't count as complete.
      ok = ok && IsSafeRelativePath(path) && bytes.Require(size);
      if (ok) record.files[std::string(path)] = size;
    }
    if (ok) _index[std::string(key)] = std::move(record);
  }
}

// Writes the whole index anew from memory. The root is checked again because it may have been
// removed since Open.
bool PackCache::SaveIndex(std::string* error) const {
  if (!EnsureFolder(_root, error)) return false;
  nlohmann::json keys = nlohmann::json::object();
  for (const auto& [key, record] : _index) {
    nlohmann::json files = nlohmann::json::object();
    for (const auto& [path, bytes] : record.files) files[path] = bytes;
    keys[key] = {{"size", record.size}, {"files", files}};
  }
  const nlohmann::json root = {{"keys", keys}};
  return WriteFileAtomically(_root / "index.json", root.dump(2), error);
}

// A changed manifest makes a pack stale: if its size goes from 2048 to 4096, the record still says
// 2048 and the pack counts as not cached. Equal file counts plus finding each listed file rule out
// extra files in the record.
bool PackCache::IsCached(const PackEntry& entry) const {
  const auto it = _index.find(entry.key);
  if (it == _index.end() || it->second.size != entry.size ||
      it->second.files.size() != entry.files.size())
    return false;
  for (const std::string& file : entry.files) {
    const auto recorded = it->second.files.find(file);
    if (recorded == it->second.files.end()) return false;
    fs::path path;
    std::string error;
    // Asked without creating folders, so a query leaves the disk as it is. The message is dropped,
    // as a path that can't be used simply means not cached.
    if (!Target(file, false, &path, &error)) return false;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return false;
    // Compared with the bytes recorded at download time, not with the manifest's `size`, which is
    // one number for the whole pack. This catches a truncated file but not changed content of
    // equal length.
    const auto size = fs::file_size(path, ec);
    if (ec || static_cast<int64_t>(size) != recorded->second) return false;
  }
  return true;
}

bool PackCache::MarkCached(const PackEntry& entry, const std::map<std::string, int64_t>& bytes,
                           std::string* error) {
  Record record;
  record.size = entry.size;
  record.files = bytes;
  _index[entry.key] = std::move(record);
  if (SaveIndex(error)) return true;
  // Without a saved index the key would be forgotten at the next start, so memory drops it too and
  // the caller sees a failure.
  _index.erase(entry.key);
  return false;
}

bool PackCache::Target(std::string_view relative, bool createFolders, fs::path* out,
                       std::string* error) const {
  if (!IsSafeRelativePath(relative)) {
    *error = "\"" + std::string(relative) + "\" would leave the cache folder";
    return false;
  }
  if (IsLink(_root) || IsLink(FilesDir())) {
    *error = "the cache folder " + _root.string() + " is a link";
    return false;
  }
  // Clearing the cache removes its folders too.
  if (createFolders && (!EnsureFolder(_root, error) || !EnsureFolder(FilesDir(), error)))
    return false;
  const fs::path rel{std::string(relative)};
  fs::path current = FilesDir();
  // Checks the folders from the top down. For "ui/icons/a.png" these are files/ui and
  // files/ui/icons; a.png itself is left to the caller.
  for (auto part = rel.begin(); part != rel.end(); ++part) {
    if (std::next(part) == rel.end()) break;  // the last part is the file itself
    current /= *part;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(current, ec);
    if (fs::is_symlink(st)) {
      *error = current.string() + " is a link; the cache does not follow links";
      return false;
    }
    if (fs::is_directory(st)) continue;
    if (fs::exists(st)) {
      *error = current.string() + " is not a folder";
      return false;
    }
    // Still a success: `out` receives the path the file would have, and the caller finds that
    // nothing is there.
    if (!createFolders) break;  // nothing further down exists
    if (!fs::create_directory(current, ec) && ec) {
      *error = "cannot create " + current.string() + ": " + ec.message();
      return false;
    }
  }
  *out = FilesDir() / rel;
  return true;
}

bool PackCache::Clear(std::string* error) {
  if (_root.empty()) {
    *error = "no data folder is set for the download cache";
    return false;
  }
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(_root, ec);
  // `index.json` and the files folder are both inside the root, so a missing root means an empty
  // cache and counts as success.
  if (!fs::exists(st)) return true;  // nothing was ever cached
  if (fs::is_symlink(st) || !fs::is_directory(st)) {
    *error = _root.string() + " is not a real folder; refusing to clear it";
    return false;
  }
  // Forgotten before the removal starts, so even when that fails halfway no pack counts as cached
  // on the strength of an old record.
  _index.clear();
  return RemoveContents(_root, error);
}

}  // namespace eng::detail
