// Replays the fuzz corpora of the animation loaders: every input must load or be refused
// cleanly (under the sanitizers in the debug preset).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/AnimLoaderFuzz.h"
#include "tests/support/Harness.h"

namespace {

// One loader under test. `name` is both the corpus folder and the test's suffix, so a new target
// needs a folder of the same name.
struct Target {
  const char* name;
  void (*input)(const uint8_t*, size_t);
};

class AnimFuzzCorpus : public ::testing::TestWithParam<Target> {};

// The inputs have no expected result: `input` returns nothing, so a bad one shows as a crash, an
// escaping exception or a sanitizer report.
TEST_P(AnimFuzzCorpus, EveryInputLoadsOrIsRefused) {
  test::LogCapture quiet;
  const std::filesystem::path dir =
      std::filesystem::path(ROPEFALL_TEST_DIR) / "fuzz" / GetParam().name;
  // Must be an assertion that ends the test, since iterating over a missing folder throws.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    GetParam().input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++inputs;
  }
  // An empty folder would otherwise pass without having tried a loader.
  EXPECT_GT(inputs, 0);
}

const Target kTargets[] = {
    {"skeleton", &fuzz::SkeletonInput},
    {"clip", &fuzz::ClipInput},
    {"particle", &fuzz::ParticleInput},
};
INSTANTIATE_TEST_SUITE_P(Targets, AnimFuzzCorpus, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
