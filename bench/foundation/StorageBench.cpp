// The cost of the save path: one saved-record write-through (JSON, cipher, Base64, SQLite store)
// and one typed read, next to the raw pieces they are budgeted against (a raw SQLite WAL insert
// of the same size plus the bare cipher). Then a burst of writes against the store and against
// raw SQLite in WAL mode: the syncs it costs and how large the write-ahead log grows.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include "bench/foundation/SyncCounter.h"
#include "engine/content/JsonRecord.h"
#include "engine/core/Engine.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "foundation/storage/EncryptUtils.h"
#include "foundation/storage/JsonHelper.h"
#include "foundation/storage/LocalStorageUtils.h"

namespace {

namespace fs = std::filesystem;
using ropefall::JsonHelper;
using ropefall::LocalStorageUtils;

// About 300 bytes of JSON, the size of a typical saved record.
struct BenchRecord {
  static constexpr const char* KEY = "bench_record";
  int level = 12;
  int64_t lastSeen = 1700000000;
  float gold = 12345.5f;
  std::string name = "Player";
  std::vector<int> unlocked = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                               14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                               27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
  std::vector<float> weights = {0.1f,    0.25f,   0.5f,  0.75f,  1.5f,  2.25f, 3.125f,
                                4.0625f, 5.5f,    6.75f, 7.125f, 8.5f,  9.25f, 10.5f,
                                11.75f,  12.125f, 13.5f, 14.25f, 15.75f};
  static void Reflect(eng::TypeBuilder<BenchRecord>& t) {
    t.Field("level", &BenchRecord::level);
    t.Field("lastSeen", &BenchRecord::lastSeen);
    t.Field("gold", &BenchRecord::gold);
    t.Field("name", &BenchRecord::name);
    t.Field("unlocked", &BenchRecord::unlocked);
    t.Field("weights", &BenchRecord::weights);
  }
  void Save() const { JsonHelper::SaveRecord(KEY, *this); }
};

fs::path TempFolder(const char* what) {
  std::random_device seed;
  fs::path folder =
      fs::temp_directory_path() / (std::string("ropefall_bench_") + what + std::to_string(seed()));
  fs::create_directories(folder);
  return folder;
}

struct StoreFixture {
  fs::path folder = TempFolder("store");
  eng::Engine engine;
  StoreFixture() {
    std::string error;
    engine.SetStore(eng::SqlitePreferenceStore::Open(folder / "prefs.db", &error));
  }
  ~StoreFixture() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

void BM_SavedRecordWriteThrough(benchmark::State& state) {
  StoreFixture fixture;
  BenchRecord record;
  state.counters["json_bytes"] = static_cast<double>(eng::ToJsonText(record).size());
  for (auto _ : state) {
    ++record.level;  // a change, as every mutator makes before it saves
    record.Save();
  }
}
BENCHMARK(BM_SavedRecordWriteThrough)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_TypedRead(benchmark::State& state) {
  StoreFixture fixture;
  LocalStorageUtils::SetFloat("s_c_key_Gold", 12345.5f);
  for (auto _ : state) benchmark::DoNotOptimize(LocalStorageUtils::GetFloat("s_c_key_Gold", 0));
}
BENCHMARK(BM_TypedRead)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The two halves of a write-through, to see where its time goes.
void BM_RecordToJson(benchmark::State& state) {
  eng::Engine engine;
  BenchRecord record;
  for (auto _ : state) {
    ++record.level;
    benchmark::DoNotOptimize(eng::ToJsonText(record));
  }
}
BENCHMARK(BM_RecordToJson)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_EncryptRecordText(benchmark::State& state) {
  eng::Engine engine;
  const std::string text = eng::ToJsonText(BenchRecord{});
  for (auto _ : state) benchmark::DoNotOptimize(ropefall::EncryptUtils::Encrypt(text));
}
BENCHMARK(BM_EncryptRecordText)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The budget's reference: the bare cipher of the same text and a plain SQLite WAL insert of it.
void BM_RawCipherPlusSqliteInsert(benchmark::State& state) {
  const fs::path folder = TempFolder("raw");
  sqlite3* db = nullptr;
  sqlite3_open((folder / "raw.db").string().c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY, v TEXT NOT NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(
      db, "INSERT INTO kv (k, v) VALUES (?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v", -1,
      &upsert, nullptr);
  BenchRecord record;
  std::string plain = eng::ToJsonText(record);
  const auto& key = ropefall::EncryptUtils::CurrentKey();
  std::string cipher(plain.size() + 32, '\0');
  std::string base64(4 * (cipher.size() + 2) / 3 + 4, '\0');
  int level = 0;
  for (auto _ : state) {
    plain[10] = static_cast<char>('0' + (++level % 10));
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int length = 0, tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
    EVP_EncryptUpdate(ctx, out, &length, reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out + length, &tail);
    EVP_CIPHER_CTX_free(ctx);
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), out, length + tail);
    sqlite3_bind_text(upsert, 1, "bench_record", -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, base64.data(), written, SQLITE_STATIC);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_RawCipherPlusSqliteInsert)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// --- a burst of writes -----------------------------------------------------------------------

// 20,000 saves of a 300-byte record in a row, as a long session's worth of saves made at once.
constexpr int kBurstWrites = 20000;
constexpr int kWalSamples = 100;  // the log's size is read every this many writes

std::string BurstValue(int i) {
  std::string value(300, 'x');
  const std::string number = std::to_string(i);
  std::copy(number.begin(), number.end(), value.begin());
  return value;
}

double Mebibytes(uintmax_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

uintmax_t SizeOf(const fs::path& file) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

// What one burst cost: syncs (counted until the background checkpoints have settled), the
// largest the log grew, and its size once the burst settled and one more save was made.
struct BurstFigures {
  uint64_t syncs = 0;
  uintmax_t walPeak = 0;
  uintmax_t walAfter = 0;
};

void Report(benchmark::State& state, const BurstFigures& f) {
  state.counters["syncs"] = static_cast<double>(f.syncs);
  state.counters["wal_peak_MiB"] = Mebibytes(f.walPeak);
  state.counters["wal_after_MiB"] = Mebibytes(f.walAfter);
}

// The store as the game opens it.
class StoreWriter {
 public:
  static constexpr const char* kFile = "prefs.db";
  explicit StoreWriter(const fs::path& file) {
    std::string error;
    _store = eng::SqlitePreferenceStore::Open(file, &error);
  }
  void Save(const std::string& value) { _store->Set("bench_record", value); }
  // The background checkpoints the burst asked for, and its tail.
  void Settle() { _store->WaitForCheckpoints(std::chrono::seconds(30)); }

 private:
  std::unique_ptr<eng::SqlitePreferenceStore> _store;
};

// The reference: one raw connection in WAL mode with synchronous=NORMAL and SQLite's own
// automatic checkpoint, which runs inside the write that crosses 1000 pages.
class RawSqliteWalWriter {
 public:
  static constexpr const char* kFile = "raw.db";
  explicit RawSqliteWalWriter(const fs::path& file) {
    sqlite3_open(file.string().c_str(), &_db);
    sqlite3_exec(_db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY, v TEXT NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(
        _db, "INSERT INTO kv (k, v) VALUES (?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v",
        -1, &_upsert, nullptr);
  }
  ~RawSqliteWalWriter() {
    sqlite3_finalize(_upsert);
    sqlite3_close(_db);
  }
  void Save(const std::string& value) {
    sqlite3_bind_text(_upsert, 1, "bench_record", -1, SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
  }
  void Settle() {}

 private:
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
};

// One timed burst an iteration, each in a fresh folder.
template <class Writer>
void BM_WriteBurst(benchmark::State& state) {
  benchutil::InstallSyncCounter();
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = TempFolder("burst");
    const fs::path wal = folder / (std::string(Writer::kFile) + "-wal");
    {
      Writer writer(folder / Writer::kFile);
      BurstFigures f;
      const uint64_t syncsBefore = benchutil::SyncCount();
      state.ResumeTiming();
      for (int i = 0; i < kBurstWrites; ++i) {
        writer.Save(BurstValue(i));
        if (i % kWalSamples == 0) f.walPeak = std::max(f.walPeak, SizeOf(wal));
      }
      state.PauseTiming();
      f.walPeak = std::max(f.walPeak, SizeOf(wal));
      writer.Settle();
      f.syncs = benchutil::SyncCount() - syncsBefore;
      writer.Save(BurstValue(-1));
      f.walAfter = SizeOf(wal);
      Report(state, f);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    state.ResumeTiming();
  }
}
BENCHMARK_TEMPLATE(BM_WriteBurst, StoreWriter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_WriteBurst, RawSqliteWalWriter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
