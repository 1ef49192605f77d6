/*
 * Copies the files of a list of packs from the remote folder into the cache, a limited number of
 * bytes per call. The owner calls Step repeatedly while the state is Running; it opens a file,
 * copies chunks into a temp file, renames that into place and, after a pack's last file, records
 * the pack in the cache. A failure or cancel removes the open temp file and ends the run, while
 * packs already recorded stay. The cache is held by plain pointer and must outlive the download.
 */
#include "engine/content/packs/detail/PackDownload.h"

#include <algorithm>
#include <system_error>

#include "engine/content/packs/detail/PackCache.h"

namespace eng::detail {
namespace {
namespace fs = std::filesystem;
constexpr int64_t kChunkBytes = 64 * 1024;
}  // namespace

PackDownload::PackDownload(std::vector<PackEntry> packs, fs::path remoteDir, PackCache* cache,
                           std::set<std::string> failingFiles)
    : _packs(std::move(packs)),
      _remoteDir(std::move(remoteDir)),
      _cache(cache),
      _failingFiles(std::move(failingFiles)) {
  // The total comes from the real file sizes, not the manifest's, so the fraction fits the bytes
  // that are copied. A file that can't be measured adds nothing here.
  for (const PackEntry& pack : _packs) {
    for (const std::string& file : pack.files) {
      std::error_code ec;
      const auto size = fs::file_size(_remoteDir / file, ec);
      if (!ec) _totalBytes += static_cast<int64_t>(size);
    }
  }
}

PackDownload::~PackDownload() { CloseAndRemoveTemp(); }

float PackDownload::Fraction() const {
  if (_state == State::Succeeded) return 1.0f;
  if (_totalBytes <= 0) return 0.0f;
  // Capped because a remote file may have grown since the constructor measured it.
  return std::min(
      1.0f, static_cast<float>(static_cast<double>(_doneBytes) / static_cast<double>(_totalBytes)));
}

// Finishing files and recording packs cost no budget. With a budget of 65536, a file of 102400
// bytes takes two calls: the first copies 65536, the second 36864, reaches the end and finishes
// the file.
int64_t PackDownload::Step(int64_t budget) {
  budget = std::max<int64_t>(budget, 1);
  int64_t used = 0;
  std::string buffer;
  while (_state == State::Running) {
    if (_pack == _packs.size()) {
      _state = State::Succeeded;
      break;
    }
    if (!_fileOpen) {
      const PackEntry& pack = _packs[_pack];
      if (_file == pack.files.size()) {
        std::string error;
        if (!_cache->MarkCached(pack, _packBytes, &error)) {
          Fail("cannot record \"" + pack.key + "\" in the cache: " + error);
          break;
        }
        ++_pack;
        _file = 0;
        _packBytes.clear();
        continue;
      }
      // The budget is tested before opening, so no file is opened in a call that has no bytes left
      // for it.
      if (used >= budget || !OpenNext()) break;
      continue;
    }
    if (used >= budget) break;

    const int64_t want = std::min(budget - used, kChunkBytes);
    buffer.resize(static_cast<size_t>(want));
    _in.read(buffer.data(), static_cast<std::streamsize>(want));
    const int64_t got = static_cast<int64_t>(_in.gcount());
    if (got > 0) {
      _out.write(buffer.data(), static_cast<std::streamsize>(got));
      if (!_out) {
        Fail("cannot write " + _temp.string());
        break;
      }
      used += got;
      _doneBytes += got;
      _fileBytes += got;
    }
    const std::string& file = _packs[_pack].files[_file];
    // Placed after the write, so a partly written temp file exists when Fail cleans up. An empty
    // file has no chunk and fails at its end instead.
    if (_failingFiles.contains(file) && (got > 0 || _in.eof())) {
      Fail("cannot read " + (_remoteDir / file).string() + ": read error");
      break;
    }
    // A read that hits the end sets the fail bit as well as the eof bit, so eof must be tested
    // first or a normal last chunk would count as a read error.
    if (_in.eof()) {
      if (!FinishFile()) break;
    } else if (!_in) {
      Fail("cannot read " + (_remoteDir / file).string() + ": read error");
      break;
    }
  }
  return used;
}

bool PackDownload::OpenNext() {
  const std::string& file = _packs[_pack].files[_file];
  const fs::path source = _remoteDir / file;
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    Fail("\"" + _packs[_pack].key + "\": " + source.string() +
         " is missing from the remote folder");
    return false;
  }
  // A fresh stream drops the eof and fail bits left by the previous file.
  _in = std::ifstream(source, std::ios::binary);
  if (!_in) {
    Fail("\"" + _packs[_pack].key + "\": cannot open " + source.string());
    return false;
  }
  std::string error;
  if (!_cache->Target(file, true, &_target, &error)) {
    Fail("\"" + _packs[_pack].key + "\": " + error);
    return false;
  }
  _temp = _target;
  _temp += kPackPartialSuffix;
  _out = std::ofstream(_temp, std::ios::binary | std::ios::trunc);
  _fileOpen = true;  // from here on a failure removes the temp file
  if (!_out) {
    Fail("\"" + _packs[_pack].key + "\": cannot create " + _temp.string());
    return false;
  }
  _fileBytes = 0;
  return true;
}

bool PackDownload::FinishFile() {
  _in.close();
  _out.close();
  // Tested after closing, which flushes the last bytes; a failed flush must not reach the rename.
  if (!_out) {
    Fail("cannot write " + _temp.string());
    return false;
  }
  std::error_code ec;
  fs::rename(_temp, _target, ec);
  if (ec) {
    Fail("cannot move " + _temp.string() + " into place: " + ec.message());
    return false;
  }
  // Cleared only after the rename, so a failure before this point still removes the temp file.
  _fileOpen = false;
  _packBytes[_packs[_pack].files[_file]] = _fileBytes;
  ++_file;
  return true;
}

void PackDownload::Cancel(const std::string& reason) {
  // A run that has already succeeded or failed keeps its result.
  if (_state == State::Running) Fail(reason);
}

void PackDownload::Fail(std::string error) {
  CloseAndRemoveTemp();
  _state = State::Failed;
  _error = std::move(error);
}

void PackDownload::CloseAndRemoveTemp() {
  // Makes repeated calls harmless: after Fail has cleaned up, the destructor finds nothing to do.
  if (!_fileOpen) return;
  _fileOpen = false;
  _in.close();
  // Closed before the removal, since Windows normally refuses to delete an open file.
  _out.close();
  std::error_code ec;
  fs::remove(_temp, ec);
}

}  // namespace eng::detail
