#pragma once
// Preferences in one SQLite table, written through on every Set.
//
// Durability: the file is in WAL mode with synchronous=NORMAL. A commit has been handed to the
// OS (written to the WAL) before Set returns, so a killed or crashed process loses nothing;
// only an OS crash or power loss can drop the last commits before the next checkpoint syncs
// them. FULL would add an fsync to every Set, which costs a frame on slow phone storage.
//
// Checkpoints: SQLite's automatic checkpoint runs inside the write that crosses the limit and
// can stall it for a whole frame, so it is off. A background thread with its own connection runs
// PASSIVE checkpoints, which never block the writer; the writer only signals it, and never waits
// for it. The writer asks once each time the WAL has grown by `checkpointPages` since it last
// asked, and at most one request is pending, so a burst of writes costs at most one checkpoint
// (two syncs) per `checkpointPages` pages. Checkpoint() asks explicitly.
//
// The WAL starts over only once a checkpoint has caught up with the writer, so it grows during
// a long burst. When the writer leaves a WAL of `checkpointPages` or more that the last
// checkpoint did not reach, the rest is checkpointed `tailDelay` later; the next write then
// starts the WAL over and cuts its file back to `checkpointPages` pages.
//
// Main-thread only: the background thread never touches the cache or the writer connection.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  struct Options {
    // WAL growth (in pages, 4 KiB each) at which the writer asks for a background checkpoint,
    // and the size its file is cut back to when it starts over; 0 leaves checkpoints to
    // Checkpoint() and to closing.
    int checkpointPages = 1000;
    // How long a long WAL's tail, written after the last checkpoint began, waits for the writer
    // to ask again before it is checkpointed on its own.
    std::chrono::milliseconds tailDelay{250};
  };

  // Opens or creates the file. Null when it cannot be used, with the reason in `error`; the
  // file is then left exactly as it was.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                     std::string* error);
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                     std::string* error, const Options& options);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> Get(const std::string& key) const override;
  // Setting the value a key already holds writes nothing.
  bool Set(const std::string& key, const std::string& value) override;
  std::vector<std::string> Keys() const override;
  void Checkpoint() override;
  bool IsPersistent() const override { return true; }

  const std::filesystem::path& Path() const { return _path; }

  // Checkpoints the background thread has finished (tests and diagnostics).
  uint64_t CheckpointsDone() const;
  // Blocks until the background thread has nothing left to do (no request outstanding, no
  // tail waiting) or `timeout` passed; true when idle. For tests and tools only, never on a
  // frame.
  bool WaitForCheckpoints(std::chrono::milliseconds timeout);

 private:
  SqlitePreferenceStore(std::filesystem::path path, const Options& options);
  bool OpenFile(std::string* error);
  void StartCheckpointer();
  void RequestCheckpoint();
  void OnCommit(int pages);
  bool TailPending() const;  // with _mutex held
  void ReportFailure(const std::string& failure) const;
  void CheckpointLoop();
  static int OnWalCommit(void* self, sqlite3* db, const char* dbName, int pages);

  std::filesystem::path _path;
  Options _options;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  std::unordered_map<std::string, std::string> _cache;
  int _pagesAtRequest = 0;  // WAL pages when the writer last asked for a checkpoint

  sqlite3* _checkpointDb = nullptr;
  std::thread _checkpointer;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  bool _checkpointAsked = false;
  bool _checkpointRunning = false;
  int _walPages = 0;             // WAL pages after the last commit
  bool _uncheckpointed = false;  // commits since the last checkpoint began
  bool _stop = false;
  uint64_t _checkpointsDone = 0;
  std::string _checkpointFailure;
};

}  // namespace eng
