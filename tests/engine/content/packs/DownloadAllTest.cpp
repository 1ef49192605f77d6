// The start-up download: total size of the preload keys, then each key's dependencies in turn.

#include "engine/content/packs/ContentPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

#include "tests/engine/content/packs/PacksFixture.h"
#include "tests/support/RowNames.h"

namespace {

using eng::PackDownloadSummary;
using packs_test::PacksFixture;
namespace fs = std::filesystem;

// Runs ContentPacks::DownloadAll frame by frame in a headless engine and checks what reaches its
// three callbacks: progress fractions, failed keys and the closing summary. RunAll starts the
// download, steps until the summary arrives and returns everything recorded as a Run. The tests
// compare that with the sizes the manifest advertises and with the cache. Init has to succeed
// before RunAll, except in the row that checks an uninitialised ContentPacks.
class DownloadAllTest : public PacksFixture {
 protected:
  struct Run {
    std::optional<PackDownloadSummary> summary;
    std::vector<float> fractions;
    std::vector<std::string> failedKeys;
    // Counted apart from summary, because a second completion would just overwrite the optional
    // and go unnoticed.
    int doneCalls = 0;
  };

  // If the summary does not arrive within the bound, the Run comes back with summary empty, so
  // each test asserts run.summary before reading through it.
  Run RunAll(const std::vector<std::string>& keys) {
    Run run;
    packs->DownloadAll(
        keys, [&run](float f) { run.fractions.push_back(f); },
        [&run](const std::string& key) { run.failedKeys.push_back(key); },
        [&run](const PackDownloadSummary& s) {
          run.summary = s;
          ++run.doneCalls;
        });
    h.StepUntil([&] { return run.summary.has_value(); }, 10000);
    h.Step(3);  // nothing more may arrive
    return run;
  }

  // Equal neighbours pass, since is_sorted rejects only a drop. The last value must be exactly
  // 1.0f, so a sum that ends just short of it through rounding fails.
  static void ExpectRisingToOne(const std::vector<float>& fractions) {
    ASSERT_FALSE(fractions.empty());
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_GE(fractions.front(), 0.0f);
    EXPECT_EQ(fractions.back(), 1.0f);
  }
};

TEST_F(DownloadAllTest, FailedKeyIsSkippedAndReportedWhileTheOthersDownload) {
  ASSERT_TRUE(Init());
  // Must follow Init: loading a manifest refuses a listed file that is absent from the remote
  // folder, so the file may vanish only once the manifest is in.
  fs::remove(remote / "broken" / "level.json");
  const Run run = RunAll({"ui", "broken", "music"});
  ASSERT_TRUE(run.summary);
  EXPECT_EQ(run.doneCalls, 1);
  EXPECT_EQ(run.failedKeys, std::vector<std::string>{"broken"});
  EXPECT_EQ(run.summary->failed, std::vector<std::string>{"broken"});
  // Only requested keys are listed, in request order; core arrives as a dependency and shows up in
  // the cache checks alone.
  EXPECT_EQ(run.summary->downloaded, (std::vector<std::string>{"ui", "music"}));
  EXPECT_TRUE(run.summary->skipped.empty());
  // The total keeps the size of the key that failed, and counts core once although several keys
  // need it.
  EXPECT_EQ(run.summary->totalBytes, Advertised({"core", "ui", "broken", "music"}));
  ExpectRisingToOne(run.fractions);
  for (const char* key : {"core", "ui", "music"}) EXPECT_TRUE(packs->IsCached(key)) << key;
  EXPECT_FALSE(packs->IsCached("broken"));
  EXPECT_TRUE(logs.Contains("download of \"broken\" failed"));
}

TEST_F(DownloadAllTest, OverallFractionWeighsKeysBySize) {
  ASSERT_TRUE(Init());
  // ui (with core) is 4200 of 9200 bytes: while music downloads the bar is past that share.
  const Run run = RunAll({"ui", "music"});
  ASSERT_TRUE(run.summary);
  ExpectRisingToOne(run.fractions);
  // ui is 2200 bytes, which leaves 2000 for core and 5000 for music: 4200 / 9200 is about 0.457.
  const float uiShare = 4200.0f / 9200.0f;
  const auto firstPastUi = std::find_if(run.fractions.begin(), run.fractions.end(),
                                        [&](float f) { return f > uiShare; });
  ASSERT_NE(firstPastUi, run.fractions.end());
  EXPECT_TRUE(std::find_if(run.fractions.begin(), run.fractions.end(),
                           [&](float f) { return std::abs(f - uiShare) < 1e-4f; }) !=
              run.fractions.end())
      << "the bar rests at ui's share when ui completes";
}

TEST_F(DownloadAllTest, SharedDependencyIsFetchedOnceAndTheBarNeverPassesOne) {
  ASSERT_TRUE(Init());
  const Run run = RunAll({"ui", "battle", "broken"});
  ASSERT_TRUE(run.summary);
  // The remote copy is untouched here, so the key named broken downloads like the others.
  EXPECT_EQ(run.summary->downloaded, (std::vector<std::string>{"ui", "battle", "broken"}));
  EXPECT_EQ(run.summary->totalBytes, Advertised({"core", "ui", "battle", "broken"}));
  ExpectRisingToOne(run.fractions);
  EXPECT_LE(*std::max_element(run.fractions.begin(), run.fractions.end()), 1.0f);
}

TEST_F(DownloadAllTest, KeyWithNothingLeftIsSkipped) {
  ASSERT_TRUE(Init());
  // ok is an optional, so a fetch that never completes fails this as surely as one that reports
  // false.
  ASSERT_EQ(Fetch("core").ok, true);
  const Run run = RunAll({"core", "music"});
  ASSERT_TRUE(run.summary);
  EXPECT_EQ(run.summary->skipped, std::vector<std::string>{"core"});
  EXPECT_EQ(run.summary->downloaded, std::vector<std::string>{"music"});
  EXPECT_TRUE(run.failedKeys.empty());
  ExpectRisingToOne(run.fractions);
}

TEST_F(DownloadAllTest, UnknownKeyIsReportedAndTheRestDownloads) {
  ASSERT_TRUE(Init());
  const Run run = RunAll({"nope", "music"});
  ASSERT_TRUE(run.summary);
  EXPECT_EQ(run.failedKeys, std::vector<std::string>{"nope"});
  EXPECT_EQ(run.summary->downloaded, std::vector<std::string>{"music"});
}

struct NothingCase {
  const char* name;
  bool initialise;
  std::vector<std::string> predownload;
  std::vector<std::string> keys;
  std::vector<std::string> skipped;
  std::vector<std::string> failed;
};
void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class DownloadAllNothingTest : public DownloadAllTest,
                               public ::testing::WithParamInterface<NothingCase> {};

TEST_P(DownloadAllNothingTest, EndsWithoutProgressWhenThereIsNothingToDownload) {
  const NothingCase& c = GetParam();
  if (c.initialise) {
    ASSERT_TRUE(Init());
  }
  for (const std::string& key : c.predownload) ASSERT_EQ(Fetch(key).ok, true);
  const Run run = RunAll(c.keys);
  ASSERT_TRUE(run.summary);
  EXPECT_EQ(run.doneCalls, 1);
  // Not even a closing 1.0 is sent, so a caller has to rely on the done callback to finish its
  // progress bar.
  EXPECT_TRUE(run.fractions.empty());
  EXPECT_EQ(run.summary->totalBytes, 0);
  EXPECT_TRUE(run.summary->downloaded.empty());
  EXPECT_EQ(run.summary->skipped, c.skipped);
  EXPECT_EQ(run.summary->failed, c.failed);
  EXPECT_EQ(run.failedKeys, c.failed);
}

// blank was never fetched, yet it counts as skipped because it has no bytes to download. Without
// Init the requested key is reported as failed and the done callback still comes once.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadAllNothingTest,
    ::testing::Values(
        NothingCase{"NoKeys", true, {}, {}, {}, {}},
        NothingCase{
            "AllCached", true, {"battle", "music"}, {"battle", "music"}, {"battle", "music"}, {}},
        NothingCase{"OnlyZeroSized", true, {}, {"blank"}, {"blank"}, {}},
        NothingCase{"NotInitialised", false, {}, {"core"}, {}, {"core"}}),
    test::RowName());

}  // namespace
