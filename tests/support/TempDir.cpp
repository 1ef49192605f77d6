/*
 * Creates and removes a uniquely named folder, and reads and writes whole files as raw bytes.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <gtest/gtest.h>

namespace test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "ropefall-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) {
    _path = made;
  } else {
    ADD_FAILURE() << "cannot make a folder like " << pattern;
  }
}

TempDir::~TempDir() {
  // With an error code, remove_all reports failures there rather than throwing a filesystem error
  // out of a destructor.
  std::error_code ec;
  if (!_path.empty()) fs::remove_all(_path, ec);
}

fs::path TempDir::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path file = _path / relative;
  WriteBytes(file, bytes);
  return file;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // The temporary stream closes when the statement ends, so the bytes are flushed before the
  // function returns.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace test
