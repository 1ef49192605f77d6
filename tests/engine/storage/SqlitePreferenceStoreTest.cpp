#include "engine/storage/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Runs SQL on a file with a raw connection, to build files the store did not write.
void RawSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
      << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

std::string Key(int i) { return "key" + std::to_string(i); }
std::string Value(int i) { return "value " + std::to_string(i) + " " + std::string(i % 50, '#'); }

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    Log::SetQuiet(true);
    Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
  }

  fs::path File() const { return dir.Path() / kPreferenceFileName; }
  fs::path Wal() const { return dir.Path() / (std::string(kPreferenceFileName) + "-wal"); }

  TempDir dir;
  std::vector<std::string> errors;
};

TEST_F(SqliteStoreTest, ReopeningKeepsValues) {
  {
    std::string error = "unset";
    auto store = OpenPreferenceStore(dir.Path(), &error);
    ASSERT_TRUE(store->IsPersistent()) << error;
    EXPECT_EQ(error, "");
    store->Set("name", "Ünïcødé 🎈");
    store->Set("empty", "");
    store->SetInt("level", 12);
    store->Set("name", "second");
  }
  EXPECT_TRUE(fs::exists(File()));
  auto store = OpenPreferenceStore(dir.Path());
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetString("name"), "second");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "x"), "");
  EXPECT_EQ(store->GetInt("level"), 12);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"empty", "level", "name"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SqliteStoreTest, CreatesMissingDataFolders) {
  const fs::path nested = dir.Path() / "a" / "b";
  auto store = OpenPreferenceStore(nested);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(fs::exists(nested / kPreferenceFileName));
}

struct BadFileCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

const BadFileCase kBadFiles[] = {
    {"garbage bytes",
     [](const fs::path& file) {
       std::string bytes;
       for (int i = 0; i < 9000; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
       WriteBytes(file, bytes);
     }},
    {"text file", [](const fs::path& file) { WriteBytes(file, "player=3\ngold=100\n"); }},
    {"prefs table of another shape",
     [](const fs::path& file) {
       RawSql(file, "CREATE TABLE prefs(a INTEGER); INSERT INTO prefs VALUES (1);");
     }},
    {"truncated database",
     [](const fs::path& file) {
       RawSql(file,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
              "INSERT INTO prefs SELECT 'k' || i, printf('%.200c', 'v') FROM n;");
       const std::string bytes = ReadBytes(file);
       WriteBytes(file, bytes.substr(0, bytes.size() / 2));
     }},
    {"damaged pages",
     [](const fs::path& file) {
       RawSql(file,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
              "INSERT INTO prefs SELECT 'k' || i, printf('%.200c', 'v') FROM n;");
       std::string bytes = ReadBytes(file);
       for (size_t i = 4096; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0xA5);
       WriteBytes(file, bytes);
     }},
};

TEST_F(SqliteStoreTest, BadFileFallsBackToMemoryAndIsLeftAlone) {
  for (const BadFileCase& c : kBadFiles) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    const fs::path file = caseDir.Path() / kPreferenceFileName;
    c.make(file);
    const std::string before = ReadBytes(file);
    errors.clear();

    std::string error;
    auto store = OpenPreferenceStore(caseDir.Path(), &error);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];

    // The game keeps running on the fallback.
    EXPECT_TRUE(store->Set("a", "1"));
    EXPECT_EQ(store->GetString("a"), "1");
    store.reset();

    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  }
}

TEST_F(SqliteStoreTest, UnusableDataFolderFallsBackToMemory) {
  const fs::path plainFile = dir.Path() / "plain";
  WriteBytes(plainFile, "not a folder");
  fs::create_directory(dir.Path() / "dbdir");
  fs::create_directory(dir.Path() / "dbdir" / kPreferenceFileName);

  struct Case {
    const char* name;
    fs::path dataDir;
  };
  const Case cases[] = {
      {"data folder is a file", plainFile},
      {"data folder under a file", plainFile / "sub"},
      {"database path is a folder", dir.Path() / "dbdir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto store = OpenPreferenceStore(c.dataDir, &error);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(store->Set("k", "v"));
  }
  EXPECT_EQ(ReadBytes(plainFile), "not a folder");
  EXPECT_TRUE(fs::is_directory(dir.Path() / "dbdir" / kPreferenceFileName));
}

// Every commit adds at least one 4 KiB page to the WAL, so a WAL that never restarted is at
// least that many pages long.
constexpr int kManyWrites = 2000;
constexpr uintmax_t kNeverCheckpointedWal = uintmax_t{kManyWrites} * 4096;

TEST_F(SqliteStoreTest, SqliteAutomaticCheckpointIsOff) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(File(), &error, {.checkpointPages = 0});
  ASSERT_TRUE(store) << error;
  for (int i = 0; i < kManyWrites; ++i) ASSERT_TRUE(store->Set(Key(i), Value(i)));
  // Past SQLite's default of 1000 pages: its checkpoint would have restarted the WAL.
  EXPECT_GE(fs::file_size(Wal()), kNeverCheckpointedWal);
  EXPECT_EQ(store->CheckpointsDone(), 0u);
}

TEST_F(SqliteStoreTest, WriterHandsCheckpointsToTheBackground) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(
      File(), &error, {.checkpointPages = 16, .tailDelay = std::chrono::milliseconds(1)});
  ASSERT_TRUE(store) << error;
  // The WAL can only start over once a checkpoint has caught up with the writer, so write in
  // bursts with pauses between them, as a game does.
  constexpr int kBurst = 50;
  for (int i = 0; i < kManyWrites; ++i) {
    ASSERT_TRUE(store->Set(Key(i), Value(i)));
    if (i % kBurst == kBurst - 1) {
      ASSERT_TRUE(store->WaitForCheckpoints(std::chrono::seconds(30)));
    }
  }
  EXPECT_GE(store->CheckpointsDone(), uint64_t{kManyWrites / kBurst});
  EXPECT_LT(fs::file_size(Wal()), kNeverCheckpointedWal / 4);
  store.reset();

  auto reopened = OpenPreferenceStore(dir.Path());
  for (int i = 0; i < kManyWrites; ++i) ASSERT_EQ(reopened->GetString(Key(i)), Value(i));
}

// Frames in a WAL file of `bytes`: a 32-byte header, then each page with a 24-byte header.
uintmax_t WalFrames(uintmax_t bytes) { return bytes < 32 ? 0 : (bytes - 32) / (4096 + 24); }

// A store that asks for a checkpoint every 50 pages and checkpoints a tail soon.
class SqliteBurstTest : public SqliteStoreTest {
 protected:
  static constexpr int kPages = 50;
  static constexpr std::chrono::milliseconds kTailDelay{20};
  void SetUp() override {
    SqliteStoreTest::SetUp();
    std::string error;
    store = SqlitePreferenceStore::Open(File(), &error,
                                        {.checkpointPages = kPages, .tailDelay = kTailDelay});
    ASSERT_TRUE(store) << error;
  }
  std::unique_ptr<SqlitePreferenceStore> store;
};

// A reader holding an old snapshot stops every checkpoint short of the writer, so the WAL cannot
// start over and grows with each write, as in a long burst: the writer still asks once per
// stretch of pages, not at every commit past the first stretch. A tail may be checkpointed
// besides wherever the writer took longer than the tail delay for a stretch.
TEST_F(SqliteBurstTest, AGrowingWalCostsOneCheckpointPerStretchOfPages) {
  ASSERT_TRUE(store->Set("first", "1"));
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &reader), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kManyWrites; ++i) ASSERT_TRUE(store->Set("record", Value(i)));
  const auto writing = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(store->WaitForCheckpoints(std::chrono::seconds(30)));
  const uintmax_t frames = WalFrames(fs::file_size(Wal()));
  EXPECT_GE(frames, uintmax_t{kManyWrites});
  const uint64_t stretches = frames / kPages;
  const uint64_t tails = static_cast<uint64_t>(writing / kTailDelay) + 1;
  EXPECT_GE(store->CheckpointsDone(), 1u);
  EXPECT_LE(store->CheckpointsDone(), stretches + tails)
      << stretches << " stretches written in " << (writing / std::chrono::milliseconds(1)) << " ms";

  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
}

// After a burst the WAL file is as long as the burst made it; once the background has caught up,
// the next write starts it over and cuts it back to the stretch it works in.
TEST_F(SqliteBurstTest, TheWalIsCutBackAfterABurst) {
  for (int i = 0; i < kManyWrites; ++i) ASSERT_TRUE(store->Set(Key(i % 20), Value(i)));
  ASSERT_TRUE(store->WaitForCheckpoints(std::chrono::seconds(30)));
  ASSERT_TRUE(store->Set("after", "the burst"));
  EXPECT_LE(WalFrames(fs::file_size(Wal())), uintmax_t{kPages});
  store.reset();

  auto reopened = OpenPreferenceStore(dir.Path());
  for (int i = kManyWrites - 20; i < kManyWrites; ++i)
    ASSERT_EQ(reopened->GetString(Key(i % 20)), Value(i));
  EXPECT_EQ(reopened->GetString("after"), "the burst");
}

TEST_F(SqliteStoreTest, CheckpointOnRequest) {
  std::string error;
  auto store = SqlitePreferenceStore::Open(File(), &error, {.checkpointPages = 0});
  ASSERT_TRUE(store) << error;
  for (int i = 0; i < 20; ++i) store->Set(Key(i), Value(i));
  store->Checkpoint();
  ASSERT_TRUE(store->WaitForCheckpoints(std::chrono::seconds(30)));
  EXPECT_EQ(store->CheckpointsDone(), 1u);

  // The rows are in the main file now: a copy of it alone, without the WAL, holds them.
  const fs::path copy = dir.Path() / "copy.db";
  fs::copy_file(File(), copy);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 20);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// A child writes N values, tells the parent after the last Set returned, and is killed
// without any chance to close the file; every value must be there afterwards.
TEST_F(SqliteStoreTest, SurvivesProcessKillRightAfterSet) {
  constexpr int kWrites = 600;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    std::string error;
    // A small checkpoint limit so background checkpoints run while the child is killed.
    auto store = SqlitePreferenceStore::Open(File(), &error, {.checkpointPages = 32});
    if (!store) _exit(2);
    for (int i = 0; i < kWrites; ++i) {
      if (!store->Set(Key(i), Value(i))) _exit(3);
    }
    if (!store->SetInt("last", kWrites - 1)) _exit(3);
    const char done = 'd';
    if (write(pipeFds[1], &done, 1) != 1) _exit(4);
    for (;;) pause();
  }
  close(pipeFds[1]);
  char signal = 0;
  const ssize_t got = read(pipeFds[0], &signal, 1);
  close(pipeFds[0]);
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(got, 1) << "child exited early with status " << status;
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  std::string error;
  auto store = SqlitePreferenceStore::Open(File(), &error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->GetInt("last", -1), kWrites - 1);
  for (int i = 0; i < kWrites; ++i) ASSERT_EQ(store->GetString(Key(i)), Value(i)) << Key(i);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace eng
