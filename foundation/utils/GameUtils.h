#pragma once
// General utilities: the game's time stamps and their reverse, time-span texts, platform and
// application queries, the device id, generated ids and random texts, small geometry, file
// listing and a screenshot.
//
// Time stamps: the game's stamp (DateTimeToTimeStamp) counts whole seconds from 1970-01-01
// 00:00 to the date as written, whatever its kind, so the local now gives local wall-clock
// seconds. Saved times use it. True Unix time is GameExtension::TotalSeconds; do not mix them.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/utils/DateTime.h"

namespace eng {
class Asset;
class Random;
}  // namespace eng

namespace ropefall {

// A rotation as a quaternion. Only what GameUtils' rotations need.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quaternion&) const = default;
  // The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be;
  // the identity for a zero `forward`.
  static Quaternion LookRotation(eng::Vec3 forward, eng::Vec3 up = {0, 1, 0});
};

// 24-bit colour, rows top first, three bytes (R, G, B) per pixel.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

class GameUtils {
 public:
  GameUtils() = delete;

  // The character codes of "0" to "9" and "A" to "F".
  static constexpr std::array<int, 16> ALPHA_CHAR_CODES = {48, 49, 50, 51, 52, 53, 54, 55,
                                                           56, 57, 65, 66, 67, 68, 69, 70};
  // The generator of RandomString and CreateID: seeded by the OS on first use, so ids differ
  // between installs; tests seed it.
  static eng::Random& random();
  static void SeedRandom(uint64_t seed);
  // Forgets the generator; the next use seeds a new one.
  static void ResetRandom();

  // --- time stamps and dates (64-bit seconds, fractions cut toward zero) -----------------------
  static int64_t DateTimeToTimeStamp(const DateTime& date);
  // 1970-01-01 00:00 (UTC) plus `stamp` seconds.
  static DateTime UnixTimeStampToDateTime(int64_t stamp);
  // `from` plus 1 to 7 days, on `dayOfWeek` (a week ahead when `from` is already on it).
  static DateTime Next(const DateTime& from, DayOfWeek dayOfWeek);
  // From the local now to 23:59:00 of the day of Next(from, dayOfWeek).
  static TimeSpan TimeToTheDayInWeek(const DateTime& from, DayOfWeek dayOfWeek);
  // Sunday 23:59:59 (local) of the current Monday-based week; of the next one on a Sunday.
  static DateTime TimeEndWeek();
  // Counted from 0: weeks start on Monday, the first one holds 1 January.
  static int GetWeekOfYear(const DateTime& date);

  // --- time-span texts (truncating integer division; a negative span shows as zero) --------------
  static std::string ConvertTimeSpanStr(TimeSpan span);  // "1D 02:03:04"
  static std::string SecondsToDay(int64_t seconds);      // "1d:1h:1m:1s"
  // Hours, minutes within the hour, seconds within the minute.
  static std::array<int, 3> SecondsToArray(int seconds);
  static std::string GetMin_Second(int seconds);        // "59s", "1:01", "1:00:01"
  static std::string GetMin_Second_HH_MM(int seconds);  // "1m:01s", "1h:01m"
  static std::string GetSecondStr(int seconds);         // "2 phút 5 giây", "1 giờ 2 phút"

  // --- platform and application ------------------------------------------------------------------
  // The same tests as QelUtils.
  static bool IsAndroid();
  static bool IsIOS();
  static bool IsWeb();
  static bool IsEditor();
  static std::string GetPlatform() { return "Android"; }
  static std::string SureGetPlatform() { return "Android"; }
  static std::string GetVersion();
  static std::string GetBundleId();
  // The device's id of this install (kept in the engine's preference store).
  static std::string GetDeviceId();
  // Authoring hooks: nothing to do in the game.
  static void SaveAssets() {}
  static std::string GetAssetPath(const eng::Asset*) { return {}; }
  static std::string GetGUID(const eng::Asset*) { return {}; }
  template <class T>
  static std::vector<T*> GetAssetList() {
    return {};
  }

  // --- ids and random texts ---------------------------------------------------------------------
  // XXXXXXXX-XXXX-XXXX-XXXX-00000000XXXX with random upper-case hexadecimal digits.
  static std::string CreateID();
  // `length` characters drawn from A-Z and 0-9; empty for 0 or less.
  static std::string RandomString(int length);
  // The text split at every "_", each piece a decimal integer; null when a piece is not one.
  static std::optional<std::vector<int>> ParseRoomName(std::string_view text);
  // The highest index whose element is at least `targetValue`, or -1.
  static int GetMaxIndexHasValue(const std::vector<int>& values, int targetValue);

  // --- geometry ---------------------------------------------------------------------------------
  // LookRotation(p1 - p2) with x and z set to 0 (y and w kept, not normalised).
  static Quaternion ToRotationY(eng::Vec3 p1, eng::Vec3 p2);
  // The same with x and y set to 0.
  static Quaternion ToRotationZ(eng::Vec3 p1, eng::Vec3 p2);
  // The launch speed that reaches `height` and lands at `end` after `time` seconds: the length of
  // (vertical (h + g (t/2)^2 / 2) / (t/2), horizontal distance / t). 0 for a time of 0 or less.
  static float GetStartVo(eng::Vec3 start, eng::Vec3 end, float gravity, float height, float time);
  // The crossing of line PQ with line RS; `found` false and (0, 0) when they are parallel.
  static eng::Vec2 GetIntersectionPointCoordinates(eng::Vec2 p, eng::Vec2 q, eng::Vec2 r,
                                                   eng::Vec2 s, bool& found);

  // --- files and screen -------------------------------------------------------------------------
  // Appends the folder's files (by name), then walks its subfolders (by name) the same way. Any
  // failure ends the walk quietly with what was appended so far.
  static void EnumerateFiles(const std::filesystem::path& folder,
                             std::vector<std::filesystem::path>& files);
  // The folder's files, then each subfolder's, recursively, in name order. A failure stops the
  // walk and is reported in `error`; the list holds what was found before it.
  static std::vector<std::filesystem::path> GetAllFiles(const std::filesystem::path& folder,
                                                        std::error_code& error);
  // The whole screen as drawn now; null (logged) when there is nothing to draw with.
  static std::optional<ScreenImage> TakeScreenShot();
};

}  // namespace ropefall
