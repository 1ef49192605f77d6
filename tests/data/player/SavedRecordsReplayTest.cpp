// Replays every saved input of the saved-record fuzz target (tests/fuzz/saved_records/) through
// the target's own input function, so what fuzzing once found stays found.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/SavedRecordsFuzz.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Corpus() {
  std::vector<fs::path> files;
  for (const auto& entry :
       fs::directory_iterator(fs::path(ROPEFALL_TEST_DIR) / "fuzz" / "saved_records"))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SavedRecordsFuzzCorpus, EveryInputReadsBackWithoutFault) {
  const std::vector<fs::path> files = Corpus();
  ASSERT_GE(files.size(), static_cast<size_t>(fuzz::SavedRecordKindCount()));
  test::Harness h;
  test::LogCapture log;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = test::ReadBytes(file);
    fuzz::SavedRecordsInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}

}  // namespace
