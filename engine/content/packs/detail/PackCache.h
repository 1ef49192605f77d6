#pragma once
// The download cache on disk: `<root>/files/<relative path>` holds downloaded files and
// `<root>/index.json` the keys whose files are all there. Every write goes to a ".part" name and
// is renamed into place, so a crash leaves either the old state or the new one. Nothing here
// follows a symbolic link found inside the root, and nothing touches a path outside it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {
struct PackEntry;
}

namespace eng::detail {

class PackCache {
 public:
  PackCache() = default;
  explicit PackCache(std::filesystem::path root) : _root(std::move(root)) {}

  const std::filesystem::path& Root() const { return _root; }
  std::filesystem::path FilesDir() const { return _root / "files"; }

  // Creates the folders and reads the index (a damaged index counts as empty), and removes
  // unfinished downloads left by an earlier run.
  bool Open(std::string* error);

  // True when the index lists the key with the same size and files as `entry` and every file
  // is in the cache with the recorded byte count.
  bool IsCached(const PackEntry& entry) const;
  // Records the key as complete; `bytes` per file as written. Saves the index.
  bool MarkCached(const PackEntry& entry, const std::map<std::string, int64_t>& bytes,
                  std::string* error);

  // Where `relative` lives in the cache. With `createFolders`, makes the missing folders.
  // Fails when a folder on the way is a link or not a folder.
  bool Target(std::string_view relative, bool createFolders, std::filesystem::path* out,
              std::string* error) const;

  // Removes everything inside the root, links as links. Refuses when the root itself is a link.
  bool Clear(std::string* error);

 private:
  struct Record {
    int64_t size = 0;
    std::map<std::string, int64_t> files;
  };
  bool SaveIndex(std::string* error) const;
  void LoadIndex();

  std::filesystem::path _root;
  std::map<std::string, Record> _index;
};

// Writes `bytes` to `<file>.part`, then renames it over `file`.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error);

}  // namespace eng::detail
