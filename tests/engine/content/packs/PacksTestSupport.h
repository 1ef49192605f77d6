#pragma once
// What the content-pack tests share: the fixture paths and helpers that list a cache.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/TempDir.h"

namespace packs_test {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

inline fs::path FixtureDir() {
  return fs::path(ROPEFALL_TEST_DIR) / "engine" / "content" / "packs" / "fixtures";
}

// Every path under `dir` (links listed, not followed), relative to it.
inline std::vector<std::string> ListTree(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    out.push_back(fs::relative(it->path(), dir).string());
  return out;
}

inline int CountPartialFiles(const fs::path& dir) {
  int n = 0;
  for (const std::string& p : ListTree(dir))
    if (p.size() > 5 && p.compare(p.size() - 5, 5, ".part") == 0) ++n;
  return n;
}

}  // namespace packs_test
