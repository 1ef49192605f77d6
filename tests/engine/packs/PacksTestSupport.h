#pragma once
// What the content-pack tests share: a scratch folder, file helpers and the fixture paths.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace packs_test {

namespace fs = std::filesystem;

inline fs::path FixtureDir() {
  return fs::path(ROPEFALL_TEST_DIR) / "engine" / "packs" / "fixtures";
}

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "ropefall-packs-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) _path = made;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!_path.empty()) fs::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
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
