/*
 * Exercises downloadable content packs against a temporary remote folder, data folder and cache,
 * stepping an engine frame by frame. A test usually initialises the packs, asks for keys, steps
 * until the completion arrives, then compares the cache folder, the log and the reported sizes.
 * Two rules run through the cases: completions come in a later frame than the request, and a key
 * counts as cached only while its files, the index and the manifest agree. Restarts are played by
 * replacing the packs object while the folders stay. Faults are planted on disk or in the packs
 * object, and their timing relative to initialisation decides which step notices them.
 */
#include "engine/content/packs/ContentPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/engine/content/packs/PacksFixture.h"
#include "tests/support/RowNames.h"

namespace {

using eng::ContentPacks;
using eng::PackLoadResult;
using packs_test::CountPartialFiles;
using packs_test::FixtureDir;
using packs_test::ListTree;
using packs_test::PacksFixture;
using packs_test::ReadBytes;
using packs_test::WriteBytes;
namespace fs = std::filesystem;

class ContentPacksTest : public PacksFixture {};

// ---- Initialize ---------------------------------------------------------------------------

TEST_F(ContentPacksTest, InitializeReadsTheManifestAndMakesTheCache) {
  // Before initialisation the manifest is null, so callers have to check it. The same holds for
  // the flag, which turns true only through a successful Init.
  EXPECT_FALSE(packs->IsInitialized());
  EXPECT_EQ(packs->Manifest(), nullptr);
  ASSERT_TRUE(Init());
  EXPECT_TRUE(packs->IsInitialized());
  ASSERT_NE(packs->Manifest(), nullptr);
  // One entry for each key that the tests here download or measure: core, ui, battle, music, blank
  // and broken.
  EXPECT_EQ(packs->Manifest()->Entries().size(), 6u);
  EXPECT_TRUE(fs::is_directory(Cache() / "files"));
  EXPECT_EQ(packs->CacheFolder(), Cache());
}

struct InitFailureCase {
  const char* name;
  // Gets both the fixture and the packs, because some causes change files on disk and others
  // change settings of the object.
  std::function<void(PacksFixture&, ContentPacks&)> breakIt;
  // Part of the message that the log must contain, naming the offending file, manifest field or
  // folder.
  const char* logged;
};
// GoogleTest finds this through the parameter type's namespace and prints the row's name. Without
// it a failure would show the struct as raw bytes.
void PrintTo(const InitFailureCase& c, std::ostream* os) { *os << c.name; }

class InitializeFailureTest : public ContentPacksTest,
                              public ::testing::WithParamInterface<InitFailureCase> {};

TEST_P(InitializeFailureTest, ReportsFalseLogsAndLeavesEveryOperationFailingCleanly) {
  // Runs before Init, since initialisation is the step that reads the manifest, checks the remote
  // files and opens the cache.
  GetParam().breakIt(*this, *packs);
  EXPECT_FALSE(Init());
  EXPECT_FALSE(packs->IsInitialized());
  EXPECT_TRUE(logs.Contains(GetParam().logged)) << GetParam().name;

  // A size query that can't be answered gives -1, which keeps it apart from 0, the answer when
  // there is nothing left to download.
  EXPECT_EQ(SizeOf({"core"}), -1);
  const Download d = Fetch("core", 10);
  EXPECT_EQ(d.ok, false);
  // A refused download reports no progress at all, not even a 0, so a progress bar never starts
  // moving for it.
  EXPECT_TRUE(d.fractions.empty());
  EXPECT_FALSE(packs->IsCached("core"));
  EXPECT_FALSE(packs->LoadByKey("core").ok);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, InitializeFailureTest,
    ::testing::Values(
        InitFailureCase{"BrokenManifest",
                        [](PacksFixture&, ContentPacks& p) {
                          // Points the packs at another manifest, which is read by the Init that
                          // follows. The expected text names the bad field by its path,
                          // keys.core.size.
                          p.SetManifestFile(FixtureDir() / "broken" / "negative_size.json");
                        },
                        "negative_size.json: keys.core.size"},
        InitFailureCase{
            "FileMissingFromRemote",
            [](PacksFixture& f, ContentPacks&) { fs::remove(f.remote / "ui" / "icons.json"); },
            "keys.ui.files[1]"},
        InitFailureCase{"NoDataFolder", [](PacksFixture&, ContentPacks& p) { p.SetDataFolder({}); },
                        "no data folder"},
        InitFailureCase{
            "DataFolderIsAFile",
            [](PacksFixture& f, ContentPacks&) { WriteBytes(f.dataDir, "not a folder"); },
            "cannot open the download cache"}),
    test::RowName());

// ---- Completion is never inside the call, nor in the frame that asked ---------------------

struct AsyncCase {
  const char* name;
  // False leaves the packs uninitialised, to show that even an immediate refusal is delivered
  // later. Such a row must keep predownload empty, because fetching would fail.
  bool initialise;
  std::vector<std::string> predownload;
  // Starts the operation; `done` must be called by its completion, `progress` by any progress.
  std::function<void(ContentPacks&, std::function<void()> done, std::function<void()> progress)>
      start;
};
void PrintTo(const AsyncCase& c, std::ostream* os) { *os << c.name; }

class CompletionTest : public ContentPacksTest, public ::testing::WithParamInterface<AsyncCase> {};

// Starts the same operation twice, first between frames and then from a hook inside a frame. The
// second start meets the state the first one left: the Download row finds music already cached,
// and the Initialize row repeats an initialisation.
TEST_P(CompletionTest, CompletesInALaterFrameThanTheCall) {
  const AsyncCase& c = GetParam();
  if (c.initialise) {
    ASSERT_TRUE(Init());
  }
  for (const std::string& key : c.predownload) ASSERT_EQ(Fetch(key).ok, true);

  // Between frames: nothing may happen inside the call.
  {
    // The callbacks hold references to these two counters, so the operation has to be finished
    // before the block ends.
    int done = 0;
    int progress = 0;
    c.start(
        *packs, [&] { ++done; }, [&] { ++progress; });
    EXPECT_EQ(done, 0) << c.name;
    EXPECT_EQ(progress, 0) << c.name;
    ASSERT_TRUE(h.StepUntil([&] { return done > 0; }, 5000)) << c.name;
    // Exactly one completion, where the wait above would also accept two.
    EXPECT_EQ(done, 1) << c.name;
  }

  // Asked during a frame, before the packs' own turn in it: still not in that frame.
  int64_t askedAt = -1;
  int64_t doneAt = -1;
  int64_t firstProgressAt = -1;
  eng::Engine::HookId hook = 0;
  // Input is used because it comes before the packs do their own work in the frame. If they
  // completed a request in the frame that made it, doneAt would equal askedAt and the check below
  // would fail.
  hook = h.GetEngine().AddHook(eng::FramePhase::Input, [&] {
    // Removing the hook first makes it fire once. Left in place, it would start the operation
    // again in each further frame and overwrite askedAt.
    h.GetEngine().RemoveHook(hook);
    askedAt = eng::Time::FrameCount();
    c.start(
        *packs, [&] { doneAt = eng::Time::FrameCount(); },
        [&] {
          // Keeps only the first report, since later ones would hide a report that came too early.
          if (firstProgressAt < 0) firstProgressAt = eng::Time::FrameCount();
        });
  });
  ASSERT_TRUE(h.StepUntil([&] { return doneAt >= 0; }, 5000)) << c.name;
  EXPECT_GT(doneAt, askedAt) << c.name;
  // Still -1 when the operation reports no progress, as with a size query or an unknown key, and
  // then there is nothing to compare.
  if (firstProgressAt >= 0) {
    EXPECT_GT(firstProgressAt, askedAt) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, CompletionTest,
    ::testing::Values(
        AsyncCase{"Initialize",
                  false,
                  {},
                  [](ContentPacks& p, auto done, auto) { p.Initialize([done](bool) { done(); }); }},
        AsyncCase{"InitializeAgain",
                  true,
                  {},
                  [](ContentPacks& p, auto done, auto) { p.Initialize([done](bool) { done(); }); }},
        AsyncCase{"SizeBeforeInitialize",
                  false,
                  {},
                  [](ContentPacks& p, auto done, auto) {
                    // Refused because nothing is initialised, but the answer must still wait for a
                    // later frame, so a caller needs only one code path.
                    p.GetDownloadSize({"core"}, [done](int64_t) { done(); });
                  }},
        AsyncCase{"Size",
                  true,
                  {},
                  [](ContentPacks& p, auto done, auto) {
                    p.GetDownloadSize({"battle"}, [done](int64_t) { done(); });
                  }},
        AsyncCase{"Download",
                  true,
                  {},
                  [](ContentPacks& p, auto done, auto progress) {
                    p.DownloadDependencies(
                        "music", [progress](float) { progress(); }, [done](bool) { done(); });
                  }},
        AsyncCase{"DownloadCachedKey",
                  true,
                  {"battle"},
                  [](ContentPacks& p, auto done, auto progress) {
                    // With battle fetched beforehand there is nothing to copy, the case where
                    // completing inside the call would be the easiest shortcut.
                    p.DownloadDependencies(
                        "battle", [progress](float) { progress(); }, [done](bool) { done(); });
                  }},
        AsyncCase{"DownloadUnknownKey",
                  true,
                  {},
                  [](ContentPacks& p, auto done, auto progress) {
                    p.DownloadDependencies(
                        "nope", [progress](float) { progress(); }, [done](bool) { done(); });
                  }},
        AsyncCase{"DownloadBeforeInitialize",
                  false,
                  {},
                  [](ContentPacks& p, auto done, auto progress) {
                    p.DownloadDependencies(
                        "core", [progress](float) { progress(); }, [done](bool) { done(); });
                  }},
        AsyncCase{"LoadByKeyAsync",
                  true,
                  {"core"},
                  [](ContentPacks& p, auto done, auto) {
                    p.LoadByKeyAsync("core", [done](const PackLoadResult&) { done(); });
                  }},
        AsyncCase{"DownloadAll",
                  true,
                  {},
                  [](ContentPacks& p, auto done, auto progress) {
                    p.DownloadAll(
                        {"ui", "music"}, [progress](float) { progress(); }, nullptr,
                        [done](const eng::PackDownloadSummary&) { done(); });
                  }},
        AsyncCase{"DownloadAllNothingToDo",
                  true,
                  {},
                  [](ContentPacks& p, auto done, auto progress) {
                    // An empty list has no work to wait for, yet its completion must still come in
                    // a later frame.
                    p.DownloadAll(
                        {}, [progress](float) { progress(); }, nullptr,
                        [done](const eng::PackDownloadSummary&) { done(); });
                  }}),
    test::RowName());

// ---- Download size ------------------------------------------------------------------------

struct SizeCase {
  const char* name;
  std::vector<std::string> predownload;
  std::vector<std::string> ask;
  // Naming keys instead of a byte count keeps the rows valid when the fixture's sizes change. An
  // empty list stands for a size of 0.
  std::vector<std::string> expected;  // keys whose advertised sizes add up to the answer
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class DownloadSizeTest : public ContentPacksTest, public ::testing::WithParamInterface<SizeCase> {};

// The answer covers the asked keys and their dependencies, minus what is cached, with each key
// counted once. For example, with core cached, asking for battle leaves ui and battle; asking for
// battle, ui, core and battle again costs no more than battle alone.
TEST_P(DownloadSizeTest, CountsEachUncachedKeyOnce) {
  const SizeCase& c = GetParam();
  ASSERT_TRUE(Init());
  for (const std::string& key : c.predownload) ASSERT_EQ(Fetch(key).ok, true) << key;
  EXPECT_EQ(SizeOf(c.ask), Advertised(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadSizeTest,
    ::testing::Values(SizeCase{"KeyWithItsDependencies", {}, {"battle"}, {"core", "ui", "battle"}},
                      SizeCase{"SharedDependenciesOnce",
                               {},
                               {"battle", "ui", "core", "battle"},
                               {"core", "ui", "battle"}},
                      SizeCase{"TwoTrees", {}, {"ui", "music"}, {"core", "ui", "music"}},
                      SizeCase{"CachedDependencyDropped", {"core"}, {"battle"}, {"ui", "battle"}},
                      SizeCase{"CachedTreeDropped", {"battle"}, {"battle", "music"}, {"music"}},
                      SizeCase{
                          "EverythingCached", {"battle", "music"}, {"battle", "music", "core"}, {}},
                      SizeCase{"NoKeys", {}, {}, {}},
                      SizeCase{"UnknownKeyCountsNothing", {}, {"nope", "music"}, {"music"}},
                      SizeCase{"ZeroSizedKey", {}, {"blank"}, {}}),
    test::RowName());

TEST_F(ContentPacksTest, UnknownKeyInASizeQueryIsLogged) {
  ASSERT_TRUE(Init());
  SizeOf({"nope"});
  // Exactly one error, although the query itself goes on and counts the unknown key as nothing.
  EXPECT_EQ(logs.Count(eng::LogLevel::Error, "unknown key \"nope\""), 1);
}

// ---- Downloading --------------------------------------------------------------------------

TEST_F(ContentPacksTest, ProgressRisesFromZeroToOneOverManyFrames) {
  ASSERT_TRUE(Init());
  const Download d = Fetch("battle");
  ASSERT_EQ(d.ok, true);
  ASSERT_FALSE(d.fractions.empty());
  EXPECT_EQ(d.fractions.front(), 0.0f);
  EXPECT_EQ(d.fractions.back(), 1.0f);
  // Equal neighbours are allowed. What must not happen is a step back, for instance when the
  // download moves from one dependency to the next.
  EXPECT_TRUE(std::is_sorted(d.fractions.begin(), d.fractions.end()));
  for (float f : d.fractions) {
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  // 7200 bytes at 256 a frame: the bar has plenty of steps to show.
  EXPECT_GE(d.fractions.size(), 20u);
  // Whole-number division rounds the bound down: 7200 / 256 gives 28, though 28 frames carry only
  // 7168 bytes.
  EXPECT_GE(d.frames, 7200 / kSlowBudget);
}

TEST_F(ContentPacksTest, DownloadCopiesTheKeyAndItsDependenciesIntoTheCache) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(Fetch("battle").ok, true);
  // Asking for battle alone brings in core and ui as well, while music, which it doesn't depend
  // on, stays out.
  for (const char* key : {"core", "ui", "battle"}) EXPECT_TRUE(packs->IsCached(key)) << key;
  EXPECT_FALSE(packs->IsCached("music"));
  for (const char* file : {"core/palette.json", "core/fonts.json", "ui/menu.json", "ui/icons.json",
                           "battle/chapter1.json"})
    EXPECT_EQ(ReadBytes(CachedFile(file)), ReadBytes(remote / file)) << file;
  EXPECT_EQ(CountPartialFiles(Cache()), 0);
  EXPECT_FALSE(packs->Busy());
}

struct BudgetCase {
  const char* name;
  int64_t bytesPerFrame;
  int minFrames;
  int maxFrames;
};

class BudgetTest : public ContentPacksTest, public ::testing::WithParamInterface<BudgetCase> {};

// The frame count should be the key's size divided by the budget, with one spare frame allowed in
// the smaller budgets. At 1000 bytes a frame, 5000 bytes take 5 or 6 frames. A budget of 0 would
// never finish, so it counts as 1 byte and takes 5000 or 5001.
TEST_P(BudgetTest, FramesFollowTheBudget) {
  ASSERT_TRUE(Init());
  packs->SetBytesPerFrame(GetParam().bytesPerFrame);
  const Download d = Fetch("music");  // 5000 bytes
  ASSERT_EQ(d.ok, true);
  EXPECT_GE(d.frames, GetParam().minFrames);
  EXPECT_LE(d.frames, GetParam().maxFrames);
}

INSTANTIATE_TEST_SUITE_P(Budgets, BudgetTest,
                         ::testing::Values(BudgetCase{"AMegabyte", 1 << 20, 1, 1},
                                           BudgetCase{"TheWholeKey", 5000, 1, 2},
                                           BudgetCase{"AFifth", 1000, 5, 6},
                                           BudgetCase{"AFiftieth", 100, 50, 51},
                                           BudgetCase{"NoneIsClampedToOneByte", 0, 5000, 5001}),
                         test::RowName());

TEST_F(ContentPacksTest, CachedKeyCompletesNextFrameWithProgressOne) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(Fetch("battle").ok, true);
  const Download again = Fetch("battle");
  EXPECT_EQ(again.ok, true);
  EXPECT_EQ(again.frames, 1);
  // A single report of 1, with no 0 before it, so a bar for a cached key doesn't flash empty.
  EXPECT_EQ(again.fractions, std::vector<float>{1.0f});
}

TEST_F(ContentPacksTest, OnlyWhatIsMissingIsCopied) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(Fetch("ui").ok, true);
  // Fetching ui has already brought core in. The write time would show a second copy even if the
  // bytes were the same, and the changed remote file would show it in the content.
  const auto before = fs::last_write_time(CachedFile("core/palette.json"));
  WriteBytes(remote / "core" / "palette.json",
             "changed on the server");  // would show if copied again
  ASSERT_EQ(Fetch("battle").ok, true);
  EXPECT_EQ(fs::last_write_time(CachedFile("core/palette.json")), before);
  EXPECT_NE(ReadBytes(CachedFile("core/palette.json")), "changed on the server");
}

TEST_F(ContentPacksTest, ZeroByteFileDownloads) {
  ASSERT_TRUE(Init());
  const Download d = Fetch("blank");
  EXPECT_EQ(d.ok, true);
  // There are 0 bytes to measure progress against, and the bar must still end at 1.
  EXPECT_EQ(d.fractions.back(), 1.0f);
  EXPECT_TRUE(packs->IsCached("blank"));
  EXPECT_TRUE(fs::is_regular_file(CachedFile("blank/empty.txt")));
}

// Requests queue up in the packs. By the time battle has its turn, ui and its dependencies are
// cached, so only the rest is copied, but its completion still comes last.
TEST_F(ContentPacksTest, DownloadsRunOneAfterAnotherInAskingOrder) {
  ASSERT_TRUE(Init());
  std::vector<std::string> order;
  packs->DownloadDependencies("music", nullptr,
                              [&](bool ok) { order.push_back(ok ? "music" : "music failed"); });
  packs->DownloadDependencies("ui", nullptr,
                              [&](bool ok) { order.push_back(ok ? "ui" : "ui failed"); });
  packs->DownloadDependencies("battle", nullptr,
                              [&](bool ok) { order.push_back(ok ? "battle" : "battle failed"); });
  EXPECT_TRUE(packs->Busy());
  ASSERT_TRUE(h.StepUntil([&] { return order.size() == 3; }, 5000));
  EXPECT_EQ(order, (std::vector<std::string>{"music", "ui", "battle"}));
  EXPECT_FALSE(packs->Busy());
}

struct FaultCase {
  const char* name;
  std::function<void(PacksFixture&)> inject;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class DownloadFaultTest : public ContentPacksTest,
                          public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DownloadFaultTest, FailsTheKeyKeepsTheCacheConsistentAndOthersStillDownload) {
  ASSERT_TRUE(Init());
  // Injected after Init, because Init itself refuses to start when a file listed in the manifest
  // is missing from the remote folder.
  GetParam().inject(*this);
  const Download d = Fetch("broken");
  EXPECT_EQ(d.ok, false);
  EXPECT_TRUE(std::is_sorted(d.fractions.begin(), d.fractions.end()));
  // One error per failed file. A retry in each frame would log it again and again.
  EXPECT_EQ(logs.Count(eng::LogLevel::Error, "broken/level.json"), 1) << GetParam().name;
  EXPECT_TRUE(logs.Contains("download of \"broken\" failed"));

  // Its dependency came first and stays; the key itself left nothing behind.
  EXPECT_TRUE(packs->IsCached("core"));
  EXPECT_FALSE(packs->IsCached("broken"));
  EXPECT_FALSE(fs::exists(CachedFile("broken/level.json")));
  EXPECT_EQ(CountPartialFiles(Cache()), 0);
  // Only the key's own size is left to pay, since core was cached before the fault was met.
  EXPECT_EQ(SizeOf({"broken"}), Advertised({"broken"}));

  EXPECT_EQ(Fetch("music").ok, true);
  EXPECT_TRUE(packs->IsCached("music"));

  // Once the fault is gone, the key downloads.
  packs->ClearFailures();
  // The row may have left a file, a folder or nothing here, and remove_all copes with each of
  // them. It is needed because copy_file refuses to overwrite an existing file by default.
  fs::remove_all(remote / "broken" / "level.json");
  fs::copy_file(FixtureDir() / "remote" / "broken" / "level.json",
                remote / "broken" / "level.json");
  EXPECT_EQ(Fetch("broken").ok, true);
  EXPECT_TRUE(packs->IsCached("broken"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DownloadFaultTest,
    ::testing::Values(
        FaultCase{"MissingFile",
                  [](PacksFixture& f) { fs::remove(f.remote / "broken" / "level.json"); }},
        FaultCase{"FolderInPlaceOfFile",
                  [](PacksFixture& f) {
                    fs::remove(f.remote / "broken" / "level.json");
                    fs::create_directory(f.remote / "broken" / "level.json");
                  }},
        // Fails after a first chunk is written, so there is a partial file to clean up.
        FaultCase{"ReadFailsMidway",
                  [](PacksFixture& f) { f.packs->FailFile("broken/level.json"); }}),
    test::RowName());

TEST_F(ContentPacksTest, UnknownKeyFailsAndIsLogged) {
  ASSERT_TRUE(Init());
  const Download d = Fetch("nope");
  EXPECT_EQ(d.ok, false);
  EXPECT_TRUE(d.fractions.empty());
  EXPECT_TRUE(logs.Contains("download of \"nope\" failed: unknown key"));
}

TEST_F(ContentPacksTest, LinkPlantedInTheCacheIsNotWrittenThrough) {
  ASSERT_TRUE(Init());
  const fs::path outside = tmp.Path() / "outside";
  fs::create_directories(outside);
  // Planted after Init, which makes the files folder, and before anything is fetched, so core
  // doesn't exist there yet. Writing core/palette.json through this link would land in outside.
  fs::create_directory_symlink(outside, Cache() / "files" / "core");
  EXPECT_EQ(Fetch("core").ok, false);
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_TRUE(logs.Contains("is a link"));
}

// ---- What the cache remembers ---------------------------------------------------------------

TEST_F(ContentPacksTest, CacheSurvivesARestart) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(Fetch("battle").ok, true);
  // Acts as a restart: the new object knows only what is on disk. Its Init has to rebuild the list
  // of cached keys from there.
  packs = MakePacks();
  ASSERT_TRUE(Init());
  EXPECT_TRUE(packs->IsCached("battle"));
  EXPECT_EQ(SizeOf({"battle"}), 0);
}

TEST_F(ContentPacksTest, UnfinishedDownloadsOfAnEarlierRunAreSweptAway) {
  // Both leftovers are planted before the first Init, one for a content file and one for the
  // index, because the sweep is part of initialisation.
  WriteBytes(CachedFile("core/palette.json.part"), "half a file");
  WriteBytes(Cache() / "index.json.part", "{");
  ASSERT_TRUE(Init());
  EXPECT_EQ(CountPartialFiles(Cache()), 0);
}

struct DamageCase {
  const char* name;
  std::function<void(PacksFixture&)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class CacheDamageTest : public ContentPacksTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(CacheDamageTest, DamagedEntryCountsAsNotCachedAndDownloadsAgain) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(Fetch("music").ok, true);
  // The damage is done while the old object still exists, and only the replacement made next reads
  // the folder again, as after a restart.
  GetParam().damage(*this);
  packs = MakePacks();
  ASSERT_TRUE(Init());
  // Init above must succeed even with an unreadable index. Damage costs a new download, not the
  // use of the packs.
  EXPECT_FALSE(packs->IsCached("music"));
  EXPECT_EQ(SizeOf({"music"}), Advertised({"music"}));
  EXPECT_EQ(Fetch("music").ok, true);
  EXPECT_TRUE(packs->IsCached("music"));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, CacheDamageTest,
    ::testing::Values(
        DamageCase{"FileDeleted",
                   [](PacksFixture& f) { fs::remove(f.CachedFile("audio/music.json")); }},
        DamageCase{"FileTruncated",
                   [](PacksFixture& f) { fs::resize_file(f.CachedFile("audio/music.json"), 10); }},
        DamageCase{"IndexDeleted", [](PacksFixture& f) { fs::remove(f.Cache() / "index.json"); }},
        DamageCase{"IndexGarbage",
                   [](PacksFixture& f) { WriteBytes(f.Cache() / "index.json", "{ not json"); }},
        DamageCase{
            "IndexWrongShape",
            [](PacksFixture& f) { WriteBytes(f.Cache() / "index.json", R"({"keys": [1]})"); }},
        // A new manifest that changes the key's size marks what is cached as old.
        DamageCase{"KeyChangedOnTheServer",
                   [](PacksFixture& f) {
                     std::string text = ReadBytes(f.manifestFile);
                     const std::string from = "\"size\": 5000";
                     // Replaces the first match only. If the text weren't in the manifest, find
                     // would give npos and replace would throw, so a changed fixture can't pass
                     // unnoticed.
                     text.replace(text.find(from), from.size(), "\"size\": 5001");
                     // The changed manifest goes to the temporary folder and the path is switched,
                     // leaving the shared fixture alone. The remote file isn't touched, so the
                     // differing size alone, 5001 against 5000, makes the entry old.
                     f.manifestFile = f.tmp.Path() / "manifest-v2.json";
                     WriteBytes(f.manifestFile, text);
                   }}),
    test::RowName());

// ---- Loading --------------------------------------------------------------------------------

TEST_F(ContentPacksTest, LoadByKeyReturnsTheKeysOwnFilesInManifestOrder) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(Fetch("ui").ok, true);
  const PackLoadResult r = packs->LoadByKey("ui");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.error.empty());
  // Two files, although ui depends on core and core is cached too. A caller that needs the
  // dependencies has to load those keys itself.
  ASSERT_EQ(r.files.size(), 2u);
  EXPECT_EQ(r.files[0].path, "ui/menu.json");
  EXPECT_EQ(r.files[1].path, "ui/icons.json");
  EXPECT_EQ(r.files[0].cachedPath, CachedFile("ui/menu.json"));
  EXPECT_EQ(r.files[0].bytes, ReadBytes(remote / "ui" / "menu.json"));
  EXPECT_EQ(r.files[1].bytes, ReadBytes(remote / "ui" / "icons.json"));
}

TEST_F(ContentPacksTest, LoadByKeyAsyncDeliversTheSameFiles) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(Fetch("core").ok, true);
  std::optional<PackLoadResult> r;
  // The result is copied out, as the reference is only good for the duration of the callback as
  // far as this test relies on it.
  packs->LoadByKeyAsync("core", [&](const PackLoadResult& result) { r = result; });
  ASSERT_TRUE(h.StepUntil([&] { return r.has_value(); }, 5));
  ASSERT_TRUE(r->ok);
  EXPECT_EQ(r->files.size(), 2u);
}

struct LoadFailureCase {
  const char* name;
  bool initialise;
  const char* key;
  const char* error;
};
void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.name; }

class LoadFailureTest : public ContentPacksTest,
                        public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(LoadFailureTest, FailsWithAReason) {
  if (GetParam().initialise) {
    ASSERT_TRUE(Init());
  }
  // Load failures come back in the result and also go to the log, and both must carry the same
  // reason. No files are handed over with a failure.
  const PackLoadResult r = packs->LoadByKey(GetParam().key);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.files.empty());
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
  EXPECT_TRUE(logs.Contains(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailureTest,
    ::testing::Values(LoadFailureCase{"NotInitialised", false, "core", "not initialised"},
                      LoadFailureCase{"UnknownKey", true, "nope", "unknown key"},
                      LoadFailureCase{"NotDownloaded", true, "core", "not downloaded"}),
    test::RowName());

// ---- Clearing the cache ---------------------------------------------------------------------

TEST_F(ContentPacksTest, ClearCacheEmptiesTheCacheFolder) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(Fetch("battle").ok, true);
  ASSERT_EQ(Fetch("music").ok, true);
  EXPECT_TRUE(packs->ClearCache());
  // The index and the files folder go too, not only the content. The fetch further down works
  // without another Init, so downloading has to make the folders it needs.
  EXPECT_TRUE(ListTree(Cache()).empty());
  for (const char* key : {"core", "ui", "battle", "music"})
    EXPECT_FALSE(packs->IsCached(key)) << key;
  EXPECT_EQ(SizeOf({"battle", "music"}), Advertised({"core", "ui", "battle", "music"}));
  // The remote folder is untouched and downloads work again.
  EXPECT_TRUE(fs::exists(remote / "audio" / "music.json"));
  EXPECT_EQ(Fetch("battle").ok, true);
  EXPECT_TRUE(packs->IsCached("battle"));
}

TEST_F(ContentPacksTest, ClearCacheRemovesLinksWithoutFollowingThem) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(Fetch("core").ok, true);
  const fs::path outside = tmp.Path() / "outside";
  WriteBytes(outside / "keep.txt", "not ours");
  WriteBytes(outside / "deeper" / "keep.txt", "not ours either");
  // Links are planted at three depths: in the files folder, at the top of the cache, and inside
  // the folder of a downloaded key. The last needs the fetch above to have made that folder.
  // Clearing must remove the links and leave their targets as they were.
  fs::create_directory_symlink(outside, Cache() / "files" / "linked-folder");
  fs::create_symlink(outside / "keep.txt", Cache() / "linked-file");
  fs::create_directory_symlink(outside, Cache() / "files" / "core" / "nested-link");

  EXPECT_TRUE(packs->ClearCache());
  EXPECT_TRUE(ListTree(Cache()).empty());
  EXPECT_EQ(ReadBytes(outside / "keep.txt"), "not ours");
  EXPECT_EQ(ReadBytes(outside / "deeper" / "keep.txt"), "not ours either");
}

TEST_F(ContentPacksTest, CacheFolderThatIsALinkIsRefused) {
  const fs::path outside = tmp.Path() / "outside";
  WriteBytes(outside / "keep.txt", "not ours");
  // Init hasn't run, so the data folder has to be made by hand before the cache's own path can
  // become a link.
  fs::create_directories(dataDir);
  fs::create_directory_symlink(outside, Cache());

  EXPECT_FALSE(packs->ClearCache());
  EXPECT_EQ(ReadBytes(outside / "keep.txt"), "not ours");
  EXPECT_FALSE(Init());
  // Init would normally make a files folder in the cache. Finding only keep.txt shows that nothing
  // was created through the link.
  EXPECT_EQ(ListTree(outside), std::vector<std::string>{"keep.txt"});
}

TEST_F(ContentPacksTest, ClearCacheWithNothingCachedSucceeds) {
  EXPECT_TRUE(packs->ClearCache());  // the folder does not even exist yet
  ASSERT_TRUE(Init());
  EXPECT_TRUE(packs->ClearCache());
  // Clearing removed what the first Init made, so a second one must be able to build it again.
  ASSERT_TRUE(Init());
}

TEST_F(ContentPacksTest, ClearCacheDuringADownloadStopsItCleanly) {
  ASSERT_TRUE(Init());
  std::optional<bool> ok;
  std::vector<float> fractions;
  packs->DownloadDependencies(
      "battle", [&](float f) { fractions.push_back(f); }, [&](bool r) { ok = r; });
  // 12 frames at 256 bytes are 3072 bytes, less than battle's 7200 with dependencies, so the
  // download is sure to be unfinished.
  h.Step(12);  // 3 KB in: core done, ui under way
  ASSERT_FALSE(ok.has_value());
  EXPECT_TRUE(packs->ClearCache());
  // Clearing takes effect at once on disk, but the stopped download hears of it later, through its
  // completion with false.
  EXPECT_FALSE(ok.has_value()) << "never inside the call";
  ASSERT_TRUE(h.StepUntil([&] { return ok.has_value(); }, 5));
  EXPECT_FALSE(*ok);
  EXPECT_TRUE(logs.Contains("the cache was cleared"));
  EXPECT_TRUE(ListTree(Cache()).empty());
  EXPECT_FALSE(packs->IsCached("core"));
  EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));

  EXPECT_EQ(Fetch("battle").ok, true);
  EXPECT_EQ(CountPartialFiles(Cache()), 0);
}

TEST_F(ContentPacksTest, ClearCacheFromAProgressCallback) {
  ASSERT_TRUE(Init());
  std::optional<bool> ok;
  int progressCalls = 0;
  packs->DownloadDependencies(
      "music",
      [&](float f) {
        ++progressCalls;
        // Clears from inside the packs' own step, so they must cope with losing the running
        // download when the callback returns. The limit is passed early: 1024 of 5000 bytes is
        // 0.2048.
        if (f > 0.2f) packs->ClearCache();
      },
      [&](bool r) { ok = r; });
  ASSERT_TRUE(h.StepUntil([&] { return ok.has_value(); }, 100));
  EXPECT_FALSE(*ok);
  EXPECT_TRUE(ListTree(Cache()).empty());
}

// ---- Owner and callback edge cases ---------------------------------------------------------

TEST_F(ContentPacksTest, DestroyedMidDownloadLeavesNoPartialFile) {
  ASSERT_TRUE(Init());
  bool called = false;
  packs->DownloadDependencies("music", nullptr, [&](bool) { called = true; });
  // 5 frames at 256 bytes carry 1280 of 5000 bytes, which leaves one partial file for the
  // destructor to remove.
  h.Step(5);
  EXPECT_EQ(CountPartialFiles(Cache()), 1);
  packs.reset();
  EXPECT_EQ(CountPartialFiles(Cache()), 0);
  // Further frames show that the engine no longer calls into the destroyed object and that the
  // pending completion is dropped, not delivered as a failure.
  h.Step(3);
  EXPECT_FALSE(called);
}

TEST_F(ContentPacksTest, DestroyedFromItsOwnCallback) {
  ASSERT_TRUE(Init());
  bool secondCalled = false;
  // Destroys the object that is calling it, so after the callback returns the packs must not touch
  // their own members or go on to the queued music request.
  packs->DownloadDependencies("core", nullptr, [&](bool) { packs.reset(); });
  packs->DownloadDependencies("music", nullptr, [&](bool) { secondCalled = true; });
  h.StepUntil([&] { return packs == nullptr; }, 100);
  ASSERT_EQ(packs, nullptr);
  h.Step(3);
  EXPECT_FALSE(secondCalled);
}

TEST_F(ContentPacksTest, ThrowingCallbackIsLoggedAndEverythingGoesOn) {
  ASSERT_TRUE(Init());
  // The exception must stop at the packs and not reach the frame loop. The key stays cached,
  // because its files were complete before the completion was called.
  packs->DownloadDependencies("core", nullptr, [](bool) { throw std::runtime_error("boom"); });
  h.StepUntil([&] { return !packs->Busy(); }, 100);
  EXPECT_TRUE(logs.Contains("boom"));
  EXPECT_TRUE(packs->IsCached("core"));
  EXPECT_EQ(Fetch("music").ok, true);
}

TEST_F(ContentPacksTest, CallbackMayStartTheNextOperation) {
  ASSERT_TRUE(Init());
  std::optional<bool> second;
  packs->DownloadDependencies("core", nullptr, [&](bool) {
    // Adds a request while the previous one is still completing, so the queue has to accept
    // changes at that point. The inner callback refers to second in the test, which outlives the
    // outer callback.
    packs->DownloadDependencies("ui", nullptr, [&](bool ok) { second = ok; });
  });
  ASSERT_TRUE(h.StepUntil([&] { return second.has_value(); }, 1000));
  EXPECT_TRUE(*second);
}

}  // namespace
