#pragma once
// A fresh folder under the system temp folder for one test, removed with everything in it when
// the test is done; and the two file helpers the tests that use one share.
//
//   test::TempDir dir;
//   const auto file = dir.Write("sprites/test.json", R"({"sprites": []})");

#include <filesystem>
#include <string>

namespace test {

class TempDir {
 public:
  // Fails the running test when no folder can be made; Path() is then empty.
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  // Writes `bytes` to `relative` under the folder, making the folders on the way; gives its path.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::filesystem::path _path;
};

// The whole file; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);
// Replaces the file with `bytes`, making its folder when it is missing.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace test
