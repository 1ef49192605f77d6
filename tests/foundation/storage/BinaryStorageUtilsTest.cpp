/*
 * Checks a text store that keeps one file per key: contents survive a round trip, absent or
 * foreign files give the default, and unsuitable keys are refused. The data folder is static
 * state, so the fixture points it into a temporary directory and resets it afterwards. The folder
 * is not created up front; tests that need it beforehand make it themselves.
 */
#include "foundation/storage/BinaryStorageUtils.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

using ropefall::BinaryStorageUtils;
namespace fs = std::filesystem;

class BinaryStorageTest : public ::testing::Test {
 protected:
  BinaryStorageTest() { BinaryStorageUtils::SetDataFolder(_folder); }
  ~BinaryStorageTest() override { BinaryStorageUtils::Reset(); }

  // The order matters: each path is built from the member before it.
  test::TempDir _temp;
  const fs::path _root = _temp.Path();
  const fs::path _folder = _root / "data";
};

TEST_F(BinaryStorageTest, TextsRoundTripOneFilePerKey) {
  // The explicit length of 10 keeps the NUL and what follows it; a plain literal would end at
  // "nul".
  const std::string cases[] = {"hello", "", std::string("nul\0inside", 10),
                               std::string(100000, 'z')};
  for (const std::string& c : cases) {
    ASSERT_TRUE(BinaryStorageUtils::SetString("entry", c));
    EXPECT_EQ(BinaryStorageUtils::GetString("entry", "def"), c);
  }
  EXPECT_TRUE(fs::exists(_folder / "entry"));
  EXPECT_FALSE(fs::exists(_folder / "entry.tmp"));
}

TEST_F(BinaryStorageTest, WritingReplacesTheFile) {
  BinaryStorageUtils::SetString("k", std::string(500, 'a'));
  // Without truncation, the tail of the 500 letters would follow "short".
  BinaryStorageUtils::SetString("k", "short");
  EXPECT_EQ(BinaryStorageUtils::GetString("k"), "short");
}

TEST_F(BinaryStorageTest, MissingFileGivesTheDefault) {
  test::LogCapture log;
  EXPECT_EQ(BinaryStorageUtils::GetString("absent", "def"), "def");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BinaryStorageTest, FileThatIsNotOursGivesTheDefault) {
  fs::create_directories(_folder);
  std::ofstream(_folder / "foreign") << "plain text";
  test::LogCapture log;
  EXPECT_EQ(BinaryStorageUtils::GetString("foreign", "def"), "def");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "\"foreign\""), 1);
}

TEST_F(BinaryStorageTest, KeysThatAreNotPlainFileNamesAreRefused) {
  // Two dots are refused even inside a name, as in "x..y".
  const std::string cases[] = {
      "",     ".",        "..",     "../escape",           "a/b", "a\\b", "/tmp/x",
      "x..y", "..hidden", "trail/", std::string("a\0b", 3)};
  fs::create_directories(_folder);
  for (const std::string& key : cases) {
    SCOPED_TRACE(key);
    test::LogCapture log;
    EXPECT_FALSE(BinaryStorageUtils::SetString(key, "payload"));
    EXPECT_EQ(BinaryStorageUtils::GetString(key, "def"), "def");
    // One line comes from the write and one from the read.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "refused"), 2);
  }
  EXPECT_TRUE(fs::is_empty(_folder));
  // Where "../escape" would land, seen from the data folder.
  EXPECT_FALSE(fs::exists(_root / "escape"));
}

TEST_F(BinaryStorageTest, NothingHappensWithoutADataFolder) {
  BinaryStorageUtils::Reset();
  test::LogCapture log;
  EXPECT_FALSE(BinaryStorageUtils::SetString("k", "v"));
  EXPECT_EQ(BinaryStorageUtils::GetString("k", "def"), "def");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "no data folder"), 2);
}

}  // namespace
