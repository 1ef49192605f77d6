#pragma once
// One download: copies the files of a list of packs from the remote folder into the cache,
// a byte budget at a time, pack by pack in order, marking each pack cached once all its files
// are in. A failure stops the download and removes the file it was writing.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/packs/PackManifest.h"

namespace eng::detail {

class PackCache;

class PackDownload {
 public:
  enum class State { Running, Succeeded, Failed };

  // `cache` is borrowed and must outlive the download. `failingFiles` are remote paths whose
  // reading breaks after the first chunk (fault injection for tests).
  PackDownload(std::vector<PackEntry> packs, std::filesystem::path remoteDir, PackCache* cache,
               std::set<std::string> failingFiles);
  ~PackDownload();
  PackDownload(const PackDownload&) = delete;
  PackDownload& operator=(const PackDownload&) = delete;

  // Copies up to `budget` bytes (at least one file step, so empty files move too); returns the
  // bytes used.
  int64_t Step(int64_t budget);
  // Stops where it is, removing the unfinished file.
  void Cancel(const std::string& reason);

  State GetState() const { return _state; }
  const std::string& Error() const { return _error; }
  // Bytes copied over the bytes the remote files held when the download began, in [0, 1].
  float Fraction() const;

 private:
  bool OpenNext();
  bool FinishFile();
  void Fail(std::string error);
  void CloseAndRemoveTemp();

  std::vector<PackEntry> _packs;
  std::filesystem::path _remoteDir;
  PackCache* _cache;
  std::set<std::string> _failingFiles;

  State _state = State::Running;
  std::string _error;
  int64_t _totalBytes = 0;
  int64_t _doneBytes = 0;

  size_t _pack = 0;
  size_t _file = 0;
  bool _fileOpen = false;
  std::ifstream _in;
  std::ofstream _out;
  std::filesystem::path _temp;
  std::filesystem::path _target;
  int64_t _fileBytes = 0;
  std::map<std::string, int64_t> _packBytes;
};

}  // namespace eng::detail
