/*
 * Exercises the static helpers of GameUtils, from device queries, ids and parsing to geometry,
 * folder listing and screenshots. Helpers that ask the engine run with a harness, while the
 * geometry and file tests do without one. CreateID and RandomString draw from one shared
 * generator, so a test that needs repeatable output seeds it first. Bad input is reported in
 * different ways, as an empty optional, -1, a flag, an error code or a logged error, and the tests
 * provoke these on purpose.
 */
#include "foundation/utils/GameUtils.h"

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "foundation/core/StaticRegistry.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace ropefall {
namespace {

namespace fs = std::filesystem;

class GameUtilsTest : public ::testing::Test {
 protected:
  // The generator is static and outlives the fixture, so a seed left by one test would carry over
  // into the next.
  void SetUp() override { GameUtils::ResetRandom(); }
  void TearDown() override { GameUtils::ResetRandom(); }

  eng::Device& GetDevice() { return h.GetEngine().GetPlatform().GetDevice(); }

  test::Harness h;
};

TEST_F(GameUtilsTest, PlatformTestsFollowTheDevice) {
  const struct {
    eng::DevicePlatform platform;
    bool android;
    bool ios;
  } cases[] = {{eng::DevicePlatform::Android, true, false},
               {eng::DevicePlatform::IOS, false, true},
               {eng::DevicePlatform::Linux, false, false},
               {eng::DevicePlatform::Windows, false, false}};
  for (const auto& c : cases) {
    GetDevice().SetPlatform(c.platform);
    EXPECT_EQ(GameUtils::IsAndroid(), c.android);
    EXPECT_EQ(GameUtils::IsIOS(), c.ios);
    EXPECT_FALSE(GameUtils::IsWeb());
    EXPECT_FALSE(GameUtils::IsEditor());
    // The name does not follow the device: it is "Android" in all four cases, and just the two
    // flags above tell devices apart.
    EXPECT_EQ(GameUtils::GetPlatform(), "Android");
    EXPECT_EQ(GameUtils::SureGetPlatform(), "Android");
  }
}

TEST_F(GameUtilsTest, ApplicationAndDeviceQueries) {
  GetDevice().SetAppVersion("1.4.2");
  GetDevice().SetBundleId("com.example.test");
  EXPECT_EQ(GameUtils::GetVersion(), "1.4.2");
  EXPECT_EQ(GameUtils::GetBundleId(), "com.example.test");

  const std::string id = GameUtils::GetDeviceId();
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(GameUtils::GetDeviceId(), id);  // kept for the install
  // The helper and the device, given the engine's store, must agree on one id.
  EXPECT_EQ(GetDevice().Id(h.GetEngine().Store()), id);
}

// Lower-case digits are refused, so an id in lower case fails the shape test.
bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

TEST_F(GameUtilsTest, CreateIdHasItsShape) {
  std::set<std::string> seen;
  for (int n = 0; n < 200; ++n) {
    const std::string id = GameUtils::CreateID();
    ASSERT_EQ(id.size(), 36u);
    for (size_t i = 0; i < id.size(); ++i) {
      // The dashes split the id into groups of 8, 4, 4, 4 and 12. The last group starts with eight
      // zeros, which leaves four hex digits at positions 33 to 36.
      const size_t position = i + 1;  // counted from 1
      if (position == 9 || position == 14 || position == 19 || position == 24) {
        EXPECT_EQ(id[i], '-') << id;
      } else if (position >= 25 && position <= 32) {
        EXPECT_EQ(id[i], '0') << id;
      } else {
        EXPECT_TRUE(IsUpperHex(id[i])) << id;
      }
    }
    seen.insert(id);
  }
  // Calls in the same clock tick must not repeat an id.
  EXPECT_EQ(seen.size(), 200u);
}

TEST_F(GameUtilsTest, SeededIdsAndRandomStringsRepeat) {
  GameUtils::SeedRandom(7);
  const std::string id = GameUtils::CreateID();
  const std::string text = GameUtils::RandomString(12);
  // Seeding again puts the generator back to its start. The calls must then come in the same
  // order, since the id's draws shift what the string gets.
  GameUtils::SeedRandom(7);
  EXPECT_EQ(GameUtils::CreateID(), id);
  EXPECT_EQ(GameUtils::RandomString(12), text);
}

TEST_F(GameUtilsTest, ResetAllForgetsTheSeededGenerator) {
  GameUtils::SeedRandom(7);
  const std::string seeded = GameUtils::CreateID();
  // Seeded a second time so that, if the reset did nothing, the next id would equal the first and
  // the test would fail.
  GameUtils::SeedRandom(7);
  StaticRegistry::ResetAll();
  EXPECT_NE(GameUtils::CreateID(), seeded);  // a new generator, seeded by the OS
}

TEST_F(GameUtilsTest, RandomStringDrawsCapitalsAndDigits) {
  const std::string text = GameUtils::RandomString(500);
  ASSERT_EQ(text.size(), 500u);
  std::set<char> used;
  for (char c : text) {
    EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
    used.insert(c);
  }
  EXPECT_GT(used.size(), 30u);  // 500 draws from 36 reach nearly all of them
  // A zero or negative length gives an empty string, not an error.
  EXPECT_EQ(GameUtils::RandomString(0), "");
  EXPECT_EQ(GameUtils::RandomString(-3), "");
}

// Numbers are separated by underscores, and spaces around a number are ignored.
TEST_F(GameUtilsTest, ParseRoomName) {
  EXPECT_EQ(GameUtils::ParseRoomName("1_23_-4"), (std::vector<int>{1, 23, -4}));
  EXPECT_EQ(GameUtils::ParseRoomName("7"), (std::vector<int>{7}));
  EXPECT_EQ(GameUtils::ParseRoomName(" 5 _6"), (std::vector<int>{5, 6}));
  // One bad part rejects the whole name. That covers empty parts, as in "1__2", and 99999999999,
  // which does not fit a 32-bit int.
  for (const char* bad : {"1_a", "", "1__2", "_", "99999999999", "1.5"}) {
    EXPECT_FALSE(GameUtils::ParseRoomName(bad).has_value()) << bad;
  }
}

TEST_F(GameUtilsTest, GetMaxIndexHasValue) {
  const std::vector<int> values = {5, 1, 7, 2};
  // Just the 7 reaches 6, so its index 2 is returned. For 2, the values 5, 7 and 2 all reach it,
  // and the highest index, 3, is the answer.
  EXPECT_EQ(GameUtils::GetMaxIndexHasValue(values, 6), 2);
  EXPECT_EQ(GameUtils::GetMaxIndexHasValue(values, 8), -1);
  EXPECT_EQ(GameUtils::GetMaxIndexHasValue(values, 2), 3);
  EXPECT_EQ(GameUtils::GetMaxIndexHasValue({}, 0), -1);
}

// Compares component by component, so the sign matters: a quaternion and its negation mean the
// same turn but do not both pass.
void ExpectQuaternion(const Quaternion& q, float x, float y, float z, float w) {
  EXPECT_NEAR(q.x, x, 1e-5f);
  EXPECT_NEAR(q.y, y, 1e-5f);
  EXPECT_NEAR(q.z, z, 1e-5f);
  EXPECT_NEAR(q.w, w, 1e-5f);
}

TEST(GeometryTest, LookRotation) {
  // Sine and cosine of 45 degrees, the half angle of a 90 degree turn. Looking along +x is such a
  // turn about y; looking along -z is a half turn, giving y = 1 and w = 0.
  const float h = std::sqrt(0.5f);
  ExpectQuaternion(Quaternion::LookRotation({0, 0, 1}), 0, 0, 0, 1);
  ExpectQuaternion(Quaternion::LookRotation({1, 0, 0}), 0, h, 0, h);
  ExpectQuaternion(Quaternion::LookRotation({0, 0, -1}), 0, 1, 0, 0);
  ExpectQuaternion(Quaternion::LookRotation({0, 1, 0}), -h, 0, 0, h);  // straight up
  // A zero direction has no heading and yields the identity.
  ExpectQuaternion(Quaternion::LookRotation({0, 0, 0}), 0, 0, 0, 1);
}

TEST(GeometryTest, RotationsKeepOneAxisAndW) {
  const float h = std::sqrt(0.5f);
  // The direction is the first point minus the second, here +x, which gives y = h and w = h.
  // Dropping components does not rescale the rest, so the z version is left with w = h and is not
  // of unit length.
  ExpectQuaternion(GameUtils::ToRotationY({3, 1, 0}, {2, 1, 0}), 0, h, 0, h);
  ExpectQuaternion(GameUtils::ToRotationZ({3, 1, 0}, {2, 1, 0}), 0, 0, 0, h);
  // Looking along +y from above: x would be -h; both drop it.
  ExpectQuaternion(GameUtils::ToRotationY({0, 1, 0}, {0, 0, 0}), 0, 0, 0, h);
}

TEST(GeometryTest, GetStartVo) {
  // t = 2, so a = 1: vertical (5 + 10 / 2) / 1 = 10, horizontal 4 / 2 = 2.
  EXPECT_FLOAT_EQ(GameUtils::GetStartVo({0, 0, 0}, {4, 0, 0}, 10, 5, 2), std::sqrt(104.f));
  test::LogCapture log;
  // A zero last argument gives 0 and one logged error instead of a speed.
  EXPECT_EQ(GameUtils::GetStartVo({0, 0, 0}, {4, 0, 0}, 10, 5, 0), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "GetStartVo"), 1);
}

TEST(GeometryTest, IntersectionOfTwoLines) {
  bool found = false;
  const eng::Vec2 p =
      GameUtils::GetIntersectionPointCoordinates({0, 0}, {2, 2}, {0, 2}, {2, 0}, found);
  EXPECT_TRUE(found);
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 1);
  // Lines, not segments: the crossing may lie beyond the points.
  const eng::Vec2 q =
      GameUtils::GetIntersectionPointCoordinates({0, 0}, {1, 0}, {5, 1}, {5, 2}, found);
  EXPECT_TRUE(found);
  EXPECT_FLOAT_EQ(q.x, 5);
  EXPECT_FLOAT_EQ(q.y, 0);

  // Preset to true so that the call has to clear it. The flag matters because the (0, 0) returned
  // for parallel lines could also be a real crossing.
  found = true;
  const eng::Vec2 none =
      GameUtils::GetIntersectionPointCoordinates({0, 0}, {1, 1}, {0, 1}, {1, 2}, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(none, eng::Vec2(0, 0));
}

class FileListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written out of name order, so a listing in order of creation would fail. The empty folder
    // must add nothing.
    for (const char* file : {"b.txt", "a.txt", "sub2/d.txt", "sub1/c.txt", "sub1/deep/e.txt"})
      temp.Write(file, "x");
    fs::create_directories(root / "empty");
  }

  std::vector<std::string> Relative(const std::vector<fs::path>& files) const {
    std::vector<std::string> out;
    // The generic form uses forward slashes on all platforms, which lets one expected list serve
    // everywhere.
    for (const fs::path& f : files) out.push_back(fs::relative(f, root).generic_string());
    return out;
  }

  test::TempDir temp;
  // Must stay below temp: members are initialised in order of declaration, and this one reads
  // temp's path.
  const fs::path root = temp.Path();
};

const std::vector<std::string> kExpectedOrder = {"a.txt", "b.txt", "sub1/c.txt", "sub1/deep/e.txt",
                                                 "sub2/d.txt"};

// The rule holds at each level, so sub1/c.txt comes before sub1/deep/e.txt.
TEST_F(FileListingTest, FilesFirstThenSubfoldersByName) {
  std::vector<fs::path> files;
  GameUtils::EnumerateFiles(root, files);
  EXPECT_EQ(Relative(files), kExpectedOrder);

  std::error_code error;
  EXPECT_EQ(Relative(GameUtils::GetAllFiles(root, error)), kExpectedOrder);
  EXPECT_FALSE(error);
}

TEST_F(FileListingTest, EnumerateAppendsAndAMissingFolderEndsQuietly) {
  std::vector<fs::path> files = {"kept"};
  GameUtils::EnumerateFiles(root / "missing", files);
  EXPECT_EQ(files, std::vector<fs::path>{"kept"});
  GameUtils::EnumerateFiles(root / "sub1", files);
  // The entry already there plus the two files below sub1, one of them nested.
  EXPECT_EQ(files.size(), 3u);
}

// Unlike EnumerateFiles, this call tells its caller about a missing folder through the error code.
TEST_F(FileListingTest, GetAllFilesReportsAFailure) {
  std::error_code error;
  EXPECT_TRUE(GameUtils::GetAllFiles(root / "missing", error).empty());
  EXPECT_TRUE(error);
}

TEST(ScreenShotTest, ReadsTheWholeScreenAsRgb) {
  test::Harness h;
  const std::optional<ScreenImage> image = GameUtils::TakeScreenShot();
  ASSERT_TRUE(image.has_value());
  EXPECT_GT(image->width, 0);
  EXPECT_GT(image->height, 0);
  // Three bytes a pixel; the cast comes first so that the product is computed in size_t and not in
  // int.
  EXPECT_EQ(image->rgb.size(), static_cast<size_t>(image->width) * image->height * 3);
}

TEST(ScreenShotTest, NothingToDrawWithIsLogged) {
  test::LogCapture log;
  EXPECT_FALSE(GameUtils::TakeScreenShot().has_value());  // no engine
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "TakeScreenShot"), 1);
}

}  // namespace
}  // namespace ropefall
