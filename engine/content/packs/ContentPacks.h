#pragma once
// Content packs: the game's remote content, with a folder standing in for the server. A
// manifest lists keys (size, files, dependencies); downloading a key copies it and everything it
// depends on from the remote folder into `<dataDir>/content-cache/`, a byte budget per frame so
// a progress bar has something to show.
//
//   packs.Initialize([&](bool ok) {
//     packs.DownloadAll(preloadKeys, SetBar, LogSkipped, [&](const PackDownloadSummary&) { Next();
//     });
//   });
//
// Every asynchronous operation completes on the main thread in a later frame than the one that
// asked, never inside the call. Failures come back through the result and are logged; nothing
// throws. Downloads run one at a time in the order they were asked for.
//
// A ContentPacks works with the engine that is current when it is first asked for something and
// must be destroyed before that engine. Callbacks are owned by it until they have run; they may
// call back into it, or destroy it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PackManifest;
namespace detail {
struct ContentPacksState;
}

struct ContentPacksConfig {
  std::filesystem::path manifestFile;  // empty: <content>/packs/manifest.json
  std::filesystem::path remoteDir;     // empty: <content>/packs/remote
  std::filesystem::path dataDir;       // the user data folder; the cache is its content-cache/
  int64_t bytesPerFrame = 64 * 1024;   // download budget of one frame; at least 1
};

struct PackFile {
  std::string path;                  // as the manifest lists it
  std::filesystem::path cachedPath;  // where it lies in the cache
  std::string bytes;
};

struct PackLoadResult {
  bool ok = false;
  std::string error;            // empty when ok
  std::vector<PackFile> files;  // the key's own files in manifest order (not its dependencies')
};

struct PackDownloadSummary {
  int64_t totalBytes = 0;               // what the keys needed when the run began
  std::vector<std::string> downloaded;  // downloaded by this run
  std::vector<std::string> skipped;     // nothing left to download
  std::vector<std::string> failed;      // unknown, or the download failed
};

class ContentPacks {
 public:
  explicit ContentPacks(ContentPacksConfig config = {});
  ~ContentPacks();
  ContentPacks(const ContentPacks&) = delete;
  ContentPacks& operator=(const ContentPacks&) = delete;

  // Folders and files take effect at the next Initialize; the budget at once.
  void SetManifestFile(std::filesystem::path file);
  void SetRemoteFolder(std::filesystem::path dir);
  void SetDataFolder(std::filesystem::path dir);
  void SetBytesPerFrame(int64_t bytes);
  std::filesystem::path CacheFolder() const;

  // Reads and validates the manifest and opens the cache. False when either fails (errors are
  // logged with file and field); the packs then stay uninitialised.
  void Initialize(std::function<void(bool ok)> onDone);
  bool IsInitialized() const;
  const PackManifest* Manifest() const;  // null until initialised

  // Bytes (as the manifest gives them) of the keys and their dependencies not yet cached, each
  // key counted once. Unknown keys count nothing and are logged; -1 when not initialised.
  void GetDownloadSize(std::vector<std::string> keys, std::function<void(int64_t bytes)> onDone);

  // Downloads the key's dependencies, then the key. `onProgress` sees a non-decreasing fraction
  // that starts at 0 and, on success, ends at 1; a key already cached reports 1 at once (in the
  // next frame). A missing or unreadable file fails the key; packs finished before it stay cached.
  void DownloadDependencies(std::string key, std::function<void(float fraction)> onProgress,
                            std::function<void(bool ok)> onDone);

  // The start-up download: the total size of `keys`; when above zero, each key's dependencies
  // in turn. A key that fails is reported to `onKeyFailed` and skipped; its size still counts
  // towards the overall fraction. Nothing is reported to `onProgress` when there is nothing to
  // download.
  void DownloadAll(std::vector<std::string> keys, std::function<void(float fraction)> onProgress,
                   std::function<void(const std::string& key)> onKeyFailed,
                   std::function<void(const PackDownloadSummary&)> onDone);

  // Whether the key's own files are all in the cache, as the manifest lists them now.
  bool IsCached(std::string_view key) const;
  // The cached files of a downloaded key, read at once; fails when it is not downloaded.
  PackLoadResult LoadByKey(std::string_view key) const;
  // The same, completing in a later frame.
  void LoadByKeyAsync(std::string key, std::function<void(const PackLoadResult&)> onDone);

  // Empties the cache folder now (links inside it are removed, never followed). A running
  // download is stopped and reports failure in a later frame. False when the folder could not
  // be emptied, or is itself a link.
  bool ClearCache();

  // True while downloads are queued or running.
  bool Busy() const;

  // Fault injection for tests: reading this remote file fails once a first chunk is written.
  void FailFile(std::string remotePath);
  void ClearFailures();

 private:
  // Shared with the frame hook, which must see whether it is still alive.
  std::shared_ptr<detail::ContentPacksState> _state;
};

}  // namespace eng
