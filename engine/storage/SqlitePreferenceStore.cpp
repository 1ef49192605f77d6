/*
 * Stores preferences in one SQLite table and serves reads from a cache filled on opening. Set
 * writes to the database first and updates the cache only on success. In WAL mode each commit
 * calls a hook that counts log pages and, past a threshold, wakes a background thread, which
 * checkpoints through its own connection. The mutex guards the state shared with that thread; the
 * cache and the write connection are used without it, so they belong to the calling thread.
 */
#include "engine/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr const char* kTag = "Prefs";
// The WAL file kept when checkpoints are left to the caller: SQLite's usual 1000 pages.
constexpr int kManualWalPages = 1000;

// Runs a statement that returns at most one text row; the row goes to `result`.
bool Exec(sqlite3* db, const char* sql, std::string* result, std::string* error) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      if (result) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *result = text ? reinterpret_cast<const char*>(text) : "";
      }
      rc = SQLITE_DONE;
    }
  }
  // Read before finalize, since a later call on the connection may replace the message.
  if (rc != SQLITE_DONE && error) *error = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& file, std::string* error) {
  return Open(file, error, Options{});
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& file, std::string* error, const Options& options) {
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, options));
  std::string reason;
  // On failure the partly opened store is destroyed on return, and its destructor closes the
  // handles.
  if (!store->OpenFile(&reason)) {
    if (error) *error = file.string() + ": " + reason;
    return nullptr;
  }
  // Comes after OpenFile, which has created the file and tried to switch it to WAL; the thread is
  // of use only in that mode.
  store->StartCheckpointer();
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, const Options& options)
    : _path(std::move(path)), _options(options) {}

bool SqlitePreferenceStore::OpenFile(std::string* error) {
  std::error_code ec;
  // A missing file is no error here: exists gives false and SQLite creates it below.
  auto status = std::filesystem::status(_path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    *error = "exists but is not a regular file";
    return false;
  }

  // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use _db at the
  // same time. The checkpoint thread has its own connection for this reason.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(_path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
    *error = std::string("cannot open: ") + (_db ? sqlite3_errmsg(_db) : "out of memory");
    return false;
  }
  sqlite3_busy_timeout(_db, 200);  // only another process holding the file can make us wait

  // Everything up to the table read only reads, so a bad file is left untouched.
  std::string check;
  std::string sqlError;
  if (!Exec(_db, "PRAGMA quick_check", &check, &sqlError)) {
    *error = sqlError;
    return false;
  }
  if (check != "ok") {
    *error = "failed its integrity check (" + check + ")";
    return false;
  }

  std::string tableCount;
  if (!Exec(_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
            &tableCount, &sqlError)) {
    *error = "cannot read the schema: " + sqlError;
    return false;
  }
  if (tableCount != "0") {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    // The rc set back to OK in the body keeps the loop going. A failed prepare skips the loop, and
    // anything but DONE afterwards, including an error halfway through the rows, is reported
    // below.
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
      auto column = [&](int i) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, i));
        // Built with the byte count, so text with embedded zero bytes is kept whole.
        return text ? std::string(text, sqlite3_column_bytes(select, i)) : std::string();
      };
      _cache.insert_or_assign(column(0), column(1));
      rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
      *error = std::string("cannot read table prefs: ") + sqlite3_errmsg(_db);
      sqlite3_finalize(select);
      return false;
    }
    sqlite3_finalize(select);
  }

  std::string mode;
  if (!Exec(_db, "PRAGMA journal_mode = WAL", &mode, &sqlError)) {
    *error = "cannot switch to WAL: " + sqlError;
    return false;
  }
  // Another journal mode is accepted: writes still work, and StartCheckpointer then leaves the
  // thread off.
  if (mode != "wal") {
    Log::Warning(kTag, _path.string() + " stays in journal mode '" + mode + "' (no WAL here)");
  }
  std::string pageSize;
  if (!Exec(_db, "PRAGMA page_size", &pageSize, &sqlError)) {
    *error = "cannot read the page size: " + sqlError;
    return false;
  }
  // A WAL that starts over after a burst is cut back to its working size.
  const int walPages = _options.checkpointPages > 0 ? _options.checkpointPages : kManualWalPages;
  // With 4096-byte pages and 1000 WAL pages the limit is 4096000 bytes.
  long long pageBytes = std::strtoll(pageSize.c_str(), nullptr, 10);
  if (pageBytes <= 0) pageBytes = 4096;
  const std::string sizeLimit =
      "PRAGMA journal_size_limit = " + std::to_string(pageBytes * walPages);
  // In WAL mode, NORMAL does not sync on each commit: a power loss may drop the latest writes but
  // does not corrupt the file. Automatic checkpoints are off so that a commit does not do that
  // work on the caller's thread.
  if (!Exec(_db, "PRAGMA synchronous = NORMAL", nullptr, &sqlError) ||
      !Exec(_db, "PRAGMA wal_autocheckpoint = 0", nullptr, &sqlError) ||
      !Exec(_db, sizeLimit.c_str(), nullptr, &sqlError) ||
      !Exec(_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
            nullptr, &sqlError)) {
    *error = "cannot set up: " + sqlError;
    return false;
  }
  // Installed after the pragma, which would otherwise clear it.
  sqlite3_wal_hook(_db, &SqlitePreferenceStore::OnWalCommit, this);

  const char* upsert =
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
  // Prepared once and reused by each Set; the persistent flag tells SQLite that it will be kept
  // for long.
  if (sqlite3_prepare_v3(_db, upsert, -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr) !=
      SQLITE_OK) {
    *error = std::string("cannot prepare the write: ") + sqlite3_errmsg(_db);
    return false;
  }
  return true;
}

void SqlitePreferenceStore::StartCheckpointer() {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(_path.c_str(), &_checkpointDb, flags, nullptr) != SQLITE_OK) {
    Log::Warning(kTag, "no background checkpoints for " + _path.string() + ": " +
                           (_checkpointDb ? sqlite3_errmsg(_checkpointDb) : "out of memory"));
    // SQLite usually hands out a handle even when opening fails, and it must still be closed.
    sqlite3_close(_checkpointDb);
    _checkpointDb = nullptr;
    return;
  }
  sqlite3_wal_autocheckpoint(_checkpointDb, 0);
  // A connection reads the file lazily and, until it has, does not know it is in WAL mode:
  // its checkpoints would silently do nothing.
  std::string mode;
  std::string sqlError;
  if (!Exec(_checkpointDb, "PRAGMA journal_mode", &mode, &sqlError) || mode != "wal") {
    // An empty mode means the query itself failed, so the warning shows the SQL error instead.
    if (mode.empty()) mode = sqlError;
    Log::Warning(kTag, "no background checkpoints for " + _path.string() + ": " + mode);
    sqlite3_close(_checkpointDb);
    _checkpointDb = nullptr;
    return;
  }
  _checkpointer = std::thread([this] { CheckpointLoop(); });
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (_checkpointer.joinable()) {
    {
      // Setting the flag under the mutex keeps the thread from missing the wake-up between testing
      // its condition and going to sleep.
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_one();
    // The thread may be inside a checkpoint on _checkpointDb, so it must end before that
    // connection closes.
    _checkpointer.join();
  }
  sqlite3_close(_checkpointDb);
  // Must come before closing _db: sqlite3_close refuses a connection that still has a prepared
  // statement.
  sqlite3_finalize(_upsert);
  // The last connection to close folds the WAL into the file and removes it.
  sqlite3_close(_db);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
  return _cache.find(key) != _cache.end();
}

std::optional<std::string> SqlitePreferenceStore::Get(const std::string& key) const {
  auto it = _cache.find(key);
  if (it == _cache.end()) return std::nullopt;
  return it->second;
}

bool SqlitePreferenceStore::Set(const std::string& key, const std::string& value) {
  auto it = _cache.find(key);
  if (it != _cache.end() && it->second == value) return true;  // already on disk

  // SQLITE_STATIC makes SQLite keep the pointers without copying. Both strings outlive the step,
  // and the bindings are cleared before returning.
  sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  // When this commits in WAL mode, the hook runs OnCommit inside this call, on the same thread.
  const int rc = sqlite3_step(_upsert);
  std::string failure;
  if (rc != SQLITE_DONE) failure = sqlite3_errmsg(_db);
  sqlite3_reset(_upsert);
  sqlite3_clear_bindings(_upsert);
  // The cache still holds the old value, so Get agrees with the file and a second try with the
  // same value is not skipped as already saved.
  if (rc != SQLITE_DONE) {
    Log::Error(kTag, "cannot save '" + key + "' to " + _path.string() + ": " + failure);
    return false;
  }
  if (it != _cache.end()) {
    it->second = value;
  } else {
    _cache.emplace(key, value);
  }
  return true;
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_cache.size());
  for (const auto& entry : _cache) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void SqlitePreferenceStore::Checkpoint() { RequestCheckpoint(); }

uint64_t SqlitePreferenceStore::CheckpointsDone() const {
  std::lock_guard lock(_mutex);
  return _checkpointsDone;
}

bool SqlitePreferenceStore::WaitForCheckpoints(std::chrono::milliseconds timeout) {
  std::unique_lock lock(_mutex);
  // Returns false when the timeout passes first. A pending tail counts as work, so the wait may
  // have to last through the tail delay.
  return _idle.wait_for(lock, timeout,
                        [&] { return !_checkpointAsked && !_checkpointRunning && !TailPending(); });
}

void SqlitePreferenceStore::RequestCheckpoint() {
  if (!_checkpointer.joinable()) return;
  std::string failure;
  bool wake = false;
  {
    std::lock_guard lock(_mutex);
    // The swap takes the message and empties the shared one, so a failure is logged once, and
    // outside the lock.
    failure.swap(_checkpointFailure);
    // Requests made before the thread picks one up merge into a single checkpoint.
    if (!_checkpointAsked) wake = _checkpointAsked = true;
  }
  if (wake) _wake.notify_one();
  ReportFailure(failure);
}

void SqlitePreferenceStore::OnCommit(int pages) {
  if (!_checkpointer.joinable() || _options.checkpointPages <= 0) return;
  // With checkpointPages at 100 and the last request at 100 pages, a commit at 199 does not ask
  // and one at 200 does. A drop to 3 pages resets the mark to 0, so the next request comes at 100.
  if (pages < _pagesAtRequest) _pagesAtRequest = 0;  // the WAL started over
  const bool ask = pages - _pagesAtRequest >= _options.checkpointPages;
  if (ask) _pagesAtRequest = pages;
  std::string failure;
  bool wake = false;
  {
    std::lock_guard lock(_mutex);
    const bool tailBefore = TailPending();
    _walPages = pages;
    _uncheckpointed = true;
    if (ask && !_checkpointAsked) wake = _checkpointAsked = true;
    // Only the change to pending wakes the thread; later commits find it already timing the delay.
    if (!tailBefore && TailPending()) wake = true;  // the thread times the tail
    failure.swap(_checkpointFailure);
  }
  if (wake) _wake.notify_one();
  ReportFailure(failure);
}

// Reads fields shared with the checkpoint thread, so the caller must hold _mutex.
bool SqlitePreferenceStore::TailPending() const {
  return _options.checkpointPages > 0 && _uncheckpointed && _walPages >= _options.checkpointPages;
}

void SqlitePreferenceStore::ReportFailure(const std::string& failure) const {
  // Reported by the writer because the log belongs to the main thread.
  if (!failure.empty()) {
    Log::Warning(kTag, "background checkpoint of " + _path.string() + " failed: " + failure);
  }
}

int SqlitePreferenceStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
  static_cast<SqlitePreferenceStore*>(self)->OnCommit(pages);
  // Any other code would be passed on as an error to the statement that committed.
  return SQLITE_OK;
}

void SqlitePreferenceStore::CheckpointLoop() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _stop || _checkpointAsked || TailPending(); });
    if (_stop) break;
    if (!_checkpointAsked) {
      // Only a tail: a writer that goes on asks again soon and takes it with it.
      _wake.wait_for(lock, _options.tailDelay, [&] { return _stop || _checkpointAsked; });
      if (_stop) break;
    }
    // Cleared before the checkpoint starts, so a commit or request that arrives while it runs sets
    // the flags again and gets another round.
    _checkpointAsked = false;
    _uncheckpointed = false;
    _checkpointRunning = true;
    // Released during the disk work, so that writers can go on committing and requesting.
    lock.unlock();
    int walPages = 0;
    int copiedPages = 0;
    // PASSIVE copies the pages it can without waiting for readers or writers; the rest stays in
    // the WAL for a later round.
    const int rc = sqlite3_wal_checkpoint_v2(_checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                             &walPages, &copiedPages);
    std::string failure;
    // Busy is not a failure, only a round that could not run.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) failure = sqlite3_errmsg(_checkpointDb);
    lock.lock();
    if (!failure.empty()) _checkpointFailure = std::move(failure);
    _checkpointRunning = false;
    // Counts finished attempts, including busy and failed ones.
    ++_checkpointsDone;
    _idle.notify_all();
  }
  _checkpointRunning = false;
  _idle.notify_all();
}

}  // namespace eng
