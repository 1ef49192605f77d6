// Every input a fuzz run saved under tests/fuzz/<target>/ goes through its target again, in both
// presets, so a fixed crash stays fixed.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Harness.h"

namespace fuzz {
void Fail(const char* condition, const char* file, int line) {
  ADD_FAILURE_AT(file, line) << "FUZZ_CHECK failed: " << condition;
  throw std::runtime_error("a fuzz property failed");  // ends this input, not the run
}
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const fuzz::Target& t : fuzz::Targets()) names.push_back(t.name);
  return names;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, EverySavedInputRunsCleanly) {
  const fuzz::Target* target = nullptr;
  for (const fuzz::Target& t : fuzz::Targets())
    if (t.name == GetParam()) target = &t;
  ASSERT_NE(target, nullptr);
  const fs::path corpus = fs::path(ROPEFALL_TEST_DIR) / "fuzz" / GetParam();
  ASSERT_TRUE(fs::is_directory(corpus)) << "no corpus at " << corpus;
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(corpus))
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "the corpus at " << corpus << " is empty";

  test::Harness h;         // the engine of the targets that build objects
  test::LogCapture quiet;  // broken inputs log by design
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    std::ifstream in(input, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    try {
      target->entry(bytes);
    } catch (const std::runtime_error&) {
      // reported by fuzz::Fail
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
