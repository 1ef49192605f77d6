/*
 * Puts a thin layer between SQLite and its default VFS that counts sync requests and forwards the
 * work unchanged. InstallSyncCounter registers a copy of the default VFS whose Open wraps each
 * file, so SQLite's later calls on that file arrive at the forwarders here. These recover the real
 * file from the header and call its own methods. Install before opening the connections to be
 * measured, since a file that is already open keeps its old methods.
 */
#include "bench/foundation/SyncCounter.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace benchutil {
namespace {

// Relaxed order is enough: the total must be exact, but no other data is published through it.
std::atomic<uint64_t> g_syncs{0};
sqlite3_vfs* g_real = nullptr;
// Static storage, because SQLite keeps the pointer it is given at registration.
sqlite3_vfs g_counting;

// Our file: the real one lives in the same allocation, right after this header.
struct CountingFile {
  // Must stay first: SQLite holds a sqlite3_file*, which Real casts back to CountingFile*.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<CountingFile*>(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  // Counted before forwarding, so a sync that fails counts too. A directory sync requested through
  // xDelete does not pass here.
  g_syncs.fetch_add(1, std::memory_order_relaxed);
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Version 3 methods (shared memory for WAL, memory-mapped reads), all passed through.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<CountingFile*>(file);
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  // The real VFS gets its own pointer, not the counting copy, and a file pointer past our header.
  const int rc = g_real->xOpen(g_real, name, ours->real, flags, outFlags);
  // SQLite calls xClose only on files whose pMethods is set.
  ours->base.pMethods = ours->real->pMethods ? &kMethods : nullptr;
  return rc;
}

}  // namespace

void InstallSyncCounter() {
  if (g_real) return;
  // Look up before registering; afterwards the default would be g_counting itself and Open would
  // call itself.
  g_real = sqlite3_vfs_find(nullptr);
  g_counting = *g_real;
  g_counting.zName = "sync-counting";
  // SQLite allocates this many bytes per file: with a 16-byte header and a real size of 120, it is
  // 136.
  g_counting.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_real->szOsFile;
  g_counting.xOpen = Open;
  // The copy brought along the real VFS's list link; registration sets a new one.
  g_counting.pNext = nullptr;
  sqlite3_vfs_register(&g_counting, 1);
}

// To measure a stretch of work, subtract two readings; nothing resets the count.
uint64_t SyncCount() { return g_syncs.load(std::memory_order_relaxed); }

}  // namespace benchutil
