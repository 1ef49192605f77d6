/*
 * Implements calculations on dates, seconds, text and vectors, plus thin calls into the engine for
 * device facts and the screen. The shared state is one random generator in a slot that may be
 * empty: random() fills it when needed, ResetRandom and the static registry empty it, and CreateID
 * and RandomString draw from it. The date helpers work on wall-clock readings, so mixing a local
 * and a UTC date is off by the UTC offset without any error. Both folder listings use one
 * recursive walk; only GetAllFiles passes its error on.
 */
#include "foundation/utils/GameUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderSystem.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/format/FormatUtils.h"
#include "foundation/utils/QelUtils.h"

namespace ropefall {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

// Holds the slot rather than the generator, so it can be emptied and filled again. The second
// static registers the reset callback once, on the first call.
std::unique_ptr<eng::Random>& Generator() {
  static std::unique_ptr<eng::Random> generator;
  static const bool registered =
      StaticRegistry::Register("GameUtils.random", [] { generator.reset(); });
  (void)registered;
  return generator;
}

std::string D2(int64_t v) { return FormatUtils::Format(v, "D2"); }

// Draws from the shared generator, so seeding that generator also fixes the digits of generated
// ids.
char HexDigit() {
  return static_cast<char>(
      GameUtils::ALPHA_CHAR_CODES[static_cast<size_t>(GameUtils::random().Range(0, 16))]);
}

eng::Vec3 Cross(eng::Vec3 a, eng::Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Lengths up to 1e-12 give an exact zero vector, which LookRotation relies on when it compares
// with ==.
eng::Vec3 Normalised(eng::Vec3 v) {
  const float length = v.Length();
  return length > 1e-12f ? v / length : eng::Vec3{};
}

// Files first, then subfolders, each group by name. False when the folder cannot be read.
bool ListFolder(const fs::path& folder, std::vector<fs::path>& files,
                std::vector<fs::path>& folders, std::error_code& error) {
  // The overloads taking an error code report failure through it instead of throwing.
  fs::directory_iterator it(folder, error);
  if (error) return false;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) return false;
    // An entry whose status cannot be read counts as a file; its separate error code keeps it from
    // ending the listing.
    std::error_code statError;
    if (it->is_directory(statError))
      folders.push_back(it->path());
    else
      files.push_back(it->path());
  }
  // A failed increment turns the iterator into the end iterator, so the loop stops before its own
  // check and the error is seen here.
  if (error) return false;
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  return true;
}

// Appends a folder's own files before going into its subfolders. A folder that cannot be listed
// adds nothing, and its false return ends the callers' loops too, so later siblings are not
// visited.
bool Walk(const fs::path& folder, std::vector<fs::path>& out, std::error_code& error) {
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  if (!ListFolder(folder, files, folders, error)) return false;
  out.insert(out.end(), files.begin(), files.end());
  for (const fs::path& sub : folders) {
    if (!Walk(sub, out, error)) return false;
  }
  return true;
}

}  // namespace

// Builds right, up and forward axes from two cross products, then turns that matrix into a
// quaternion. For forward (1, 0, 0) and the default up, r is (0, 0, -1) and u is (0, 1, 0), giving
// y and w of about 0.707: a quarter turn about y.
Quaternion Quaternion::LookRotation(eng::Vec3 forward, eng::Vec3 up) {
  const eng::Vec3 f = Normalised(forward);
  if (f == eng::Vec3{}) return {};
  eng::Vec3 r = Normalised(Cross(up, f));
  // Looking straight along `up`: any right vector will do; take +x.
  if (r == eng::Vec3{}) r = {1, 0, 0};
  // The cross product of two perpendicular unit vectors is already a unit vector, so u is not
  // normalised.
  const eng::Vec3 u = Cross(f, r);
  // The rotation matrix has columns r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  // Each branch takes the root for a component that is large enough to divide by. Using w alone
  // would fail for half turns: forward (0, 0, -1) has trace -1, so the m11 branch runs with s = 4
  // and gives y = 1, w = 0.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.f) * 2.f;
    q.w = 0.25f * s;
    q.x = (m21 - m12) / s;
    q.y = (m02 - m20) / s;
    q.z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q.w = (m21 - m12) / s;
    q.x = 0.25f * s;
    q.y = (m01 + m10) / s;
    q.z = (m02 + m20) / s;
  } else if (m11 > m22) {
    const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q.w = (m02 - m20) / s;
    q.x = (m01 + m10) / s;
    q.y = 0.25f * s;
    q.z = (m12 + m21) / s;
  } else {
    const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q.w = (m10 - m01) / s;
    q.x = (m02 + m20) / s;
    q.y = (m12 + m21) / s;
    q.z = 0.25f * s;
  }
  return q;
}

// Created on demand, so the first call after a reset gets a new generator. A reference kept across
// ResetRandom dangles.
eng::Random& GameUtils::random() {
  auto& generator = Generator();
  if (!generator) generator = std::make_unique<eng::Random>();
  return *generator;
}

// Goes through random(), so it also works before first use or after a reset.
void GameUtils::SeedRandom(uint64_t seed) { random().Seed(seed); }

void GameUtils::ResetRandom() { Generator().reset(); }

// --- time stamps
// -----------------------------------------------------------------------------------

int64_t GameUtils::DateTimeToTimeStamp(const DateTime& date) {
  // duration_cast cuts toward zero, as the stamp wants (not floor).
  return duration_cast<seconds>(date.WallClock().time_since_epoch()).count();
}

// The result is marked UTC even when the stamp was made from a local date. Its fields then already
// show the local reading, and ToLocalTime would shift them a second time. DateTimeToTimeStamp
// gives the same stamp back.
DateTime GameUtils::UnixTimeStampToDateTime(int64_t stamp) {
  return DateTime::UnixEpoch() + duration_cast<TimeSpan>(seconds(stamp));
}

// Adding 7 before the remainder keeps it from going negative: Friday (5) to Monday (1) is (1 - 5 +
// 7) % 7 = 3 days. The time of day is kept.
DateTime GameUtils::Next(const DateTime& from, DayOfWeek dayOfWeek) {
  int ahead = (static_cast<int>(dayOfWeek) - static_cast<int>(from.GetDayOfWeek()) + 7) % 7;
  if (ahead == 0) ahead = 7;
  return from.AddDays(ahead);
}

// The target day comes from `from` but the distance is measured from now, so an old `from` can
// give a negative span. `from` should be a local date, since the subtraction ignores kinds.
TimeSpan GameUtils::TimeToTheDayInWeek(const DateTime& from, DayOfWeek dayOfWeek) {
  const DateTime end =
      Next(from, dayOfWeek).Date() + duration_cast<TimeSpan>(hours(23) + minutes(59));
  return end - DateTime::Now();
}

DateTime GameUtils::TimeEndWeek() {
  const DateTime today = DateTime::Today();
  const int weekday = static_cast<int>(today.GetDayOfWeek());
  // On a Wednesday (3), 5 days lead to Monday 00:00, a minute less is Sunday 23:59:00, and 59
  // seconds complete it. On a Sunday (0) the step is 8 days, hence the end of the following week.
  return today.AddDays(8 - weekday).AddMinutes(-1).AddSeconds(59);
}

int GameUtils::GetWeekOfYear(const DateTime& date) {
  const DateTime first(date.Year(), 1, 1);
  // Days of the first week that lie before its Monday-based start.
  const int offset =
      (static_cast<int>(first.GetDayOfWeek()) - static_cast<int>(DayOfWeek::Monday) + 7) % 7;
  // If 1 January is a Thursday, offset is 3: 4 January gives (3 + 3) / 7 = 0 and Monday 5 January
  // gives (4 + 3) / 7 = 1.
  return (date.DayOfYear() - 1 + offset) / 7;
}

// --- time-span texts
// -------------------------------------------------------------------------------

std::string GameUtils::ConvertTimeSpanStr(TimeSpan span) {
  // 93784 seconds split into 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds. Days
  // are not capped.
  const int64_t total = std::max<int64_t>(duration_cast<seconds>(span).count(), 0);
  return std::to_string(total / 86400) + "D " + D2((total / 3600) % 24) + ":" +
         D2((total / 60) % 60) + ":" + D2(total % 60);
}

// Unlike ConvertTimeSpanStr, the fields are not padded to two digits.
std::string GameUtils::SecondsToDay(int64_t seconds) {
  const int64_t s = std::max<int64_t>(seconds, 0);
  return std::to_string(s / 86400) + "d:" + std::to_string((s / 3600) % 24) +
         "h:" + std::to_string((s / 60) % 60) + "m:" + std::to_string(s % 60) + "s";
}

// 3725 gives 1 hour, 62 - 60 = 2 minutes and 5 seconds. Hours are not wrapped into days.
std::array<int, 3> GameUtils::SecondsToArray(int seconds) {
  const int hours = seconds / 3600;
  return {hours, seconds / 60 - hours * 60, seconds % 60};
}

// The first field is padded only below a minute: 5 gives "05s" and 65 gives "1:05". Hours run on
// past a day, so 90000 gives "25:00:00".
std::string GameUtils::GetMin_Second(int seconds) {
  const int s = std::max(seconds, 0);
  if (s < 60) return D2(s % 60) + "s";
  if (s < 3600) return std::to_string(s / 60) + ":" + D2(s % 60);
  return std::to_string(s / 3600) + ":" + D2((s % 3600) / 60) + ":" + D2(s % 60);
}

// From one hour up the seconds are dropped, so 3661 and 3719 both give "1h:01m"; 5 gives "0m:05s".
std::string GameUtils::GetMin_Second_HH_MM(int seconds) {
  const int s = std::max(seconds, 0);
  if (s >= 3600) return std::to_string(s / 3600) + "h:" + D2((s % 3600) / 60) + "m";
  return std::to_string((s % 3600) / 60) + "m:" + D2(s % 60) + "s";
}

std::string GameUtils::GetSecondStr(int seconds) {
  const int s = std::max(seconds, 0);
  if (s >= 3600)
    return std::to_string(s / 3600) + " giờ " + std::to_string((s / 60) % 60) + " phút";
  // Zero seconds are left out after minutes, so 120 shows minutes only. The hour form above keeps
  // its minutes even when they are 0, and drops the seconds.
  if (s >= 60 && s % 60 != 0) {
    return std::to_string(s / 60) + " phút " + std::to_string(s % 60) + " giây";
  }
  if (s >= 60) return std::to_string(s / 60) + " phút";
  return std::to_string(s) + " giây";
}

// --- platform and application --------------------------------------------------------------------

bool GameUtils::IsAndroid() { return QelUtils::IsAndroid(); }
bool GameUtils::IsIOS() { return QelUtils::IsIOS(); }
bool GameUtils::IsWeb() { return QelUtils::IsWeb(); }
bool GameUtils::IsEditor() { return QelUtils::IsEditor(); }

std::string GameUtils::GetVersion() { return eng::Platform::Get().GetDevice().AppVersion(); }

std::string GameUtils::GetBundleId() { return eng::Platform::Get().GetDevice().BundleId(); }

std::string GameUtils::GetDeviceId() {
  return eng::Platform::Get().GetDevice().Id(eng::Engine::Get().Store());
}

// --- ids and random texts
// --------------------------------------------------------------------------

std::string GameUtils::CreateID() {
  // One generator for every call: a fresh clock-seeded one per call would repeat its id when
  // called twice within the same clock tick.
  std::string id;
  // The length is fixed: 8 digits, three groups of 5 with their dash, 9 for the zero block and its
  // dash, then 4.
  id.reserve(36);
  for (int i = 0; i < 8; ++i) id += HexDigit();
  for (int group = 0; group < 3; ++group) {
    id += '-';
    for (int i = 0; i < 4; ++i) id += HexDigit();
  }
  id += "-00000000";
  for (int i = 0; i < 4; ++i) id += HexDigit();
  return id;
}

std::string GameUtils::RandomString(int length) {
  static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string out;
  // Must come before the cast below, which would turn a negative length into a huge size.
  if (length <= 0) return out;
  out.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    out += kChars[static_cast<size_t>(random().Range(0, static_cast<int>(kChars.size())))];
  }
  return out;
}

// Any bad piece rejects the whole text. "12_ 3_-4" gives 12, 3, -4, while an empty text, a doubled
// "_" or a trailing one leaves an empty piece and gives null.
std::optional<std::vector<int>> GameUtils::ParseRoomName(std::string_view text) {
  std::vector<int> numbers;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('_', start);
    std::string_view piece =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Spaces and tabs are dropped only around a piece; one between digits or after the sign fails
    // the digit test.
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
      piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    size_t i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
    // Catches both an empty piece and a sign with no digits.
    if (i == piece.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < piece.size(); ++i) {
      if (piece[i] < '0' || piece[i] > '9') return std::nullopt;
      value = value * 10 + (piece[i] - '0');
      // Lets 2147483648 through, one more than the largest int, because it is valid after a minus
      // sign. Testing at every digit also keeps a long number from overflowing `value`.
      if (value > static_cast<int64_t>(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Rejects 2147483648 when it had no minus sign.
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    numbers.push_back(static_cast<int>(value));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return numbers;
}

int GameUtils::GetMaxIndexHasValue(const std::vector<int>& values, int targetValue) {
  // The decrement sits in the test so the unsigned index stops at 0, and an empty list skips the
  // loop. The values need not be sorted: {5, 9, 3} with target 5 gives index 1.
  for (size_t i = values.size(); i-- > 0;) {
    if (values[i] >= targetValue) return static_cast<int>(i);
  }
  return -1;
}

// --- geometry
// ----------------------------------------------------------------------------------------

Quaternion GameUtils::ToRotationY(eng::Vec3 p1, eng::Vec3 p2) {
  // Forward runs from p2 towards p1, so swapping the points reverses it. Equal points give the
  // identity.
  Quaternion q = Quaternion::LookRotation(p1 - p2);
  q.x = 0;
  q.z = 0;
  return q;
}

Quaternion GameUtils::ToRotationZ(eng::Vec3 p1, eng::Vec3 p2) {
  Quaternion q = Quaternion::LookRotation(p1 - p2);
  q.x = 0;
  q.y = 0;
  return q;
}

float GameUtils::GetStartVo(eng::Vec3 start, eng::Vec3 end, float gravity, float height,
                            float time) {
  // Written as a negation so that a NaN time is refused as well.
  if (!(time > 0)) {
    eng::Log::Error("[GameUtils]", "GetStartVo needs a positive time");
    return 0;
  }
  const float a = time / 2;
  // Solves height = v * a - gravity * a^2 / 2 for v at half the flight time, with gravity as a
  // positive number. Gravity 10, height 5 and time 2 give v = 10; a distance of 20 adds 10 across,
  // so the result is about 14.14.
  const float vertical = (height + gravity * a * a / 2) / a;
  const float horizontal = eng::Vec3::Distance(start, end) / time;
  return eng::Vec2(vertical, horizontal).Length();
}

eng::Vec2 GameUtils::GetIntersectionPointCoordinates(eng::Vec2 p, eng::Vec2 q, eng::Vec2 r,
                                                     eng::Vec2 s, bool& found) {
  // A zero cross product of the two directions means parallel lines. It also covers coinciding
  // lines and a line whose two points are equal.
  const float d = (q.y - p.y) * (s.x - r.x) - (q.x - p.x) * (s.y - r.y);
  if (d == 0) {
    found = false;
    return {};
  }
  // The position along RS, not limited to 0..1, so the crossing may lie outside both segments. For
  // (0,0)-(2,2) and (0,2)-(2,0), d is 8, u is 4 / 8 = 0.5 and the point is (1, 1).
  const float u = ((q.y - p.y) * (p.x - r.x) - (q.x - p.x) * (p.y - r.y)) / d;
  found = true;
  return r + (s - r) * u;
}

// --- files and screen
// --------------------------------------------------------------------------------

void GameUtils::EnumerateFiles(const fs::path& folder, std::vector<fs::path>& files) {
  std::error_code ignored;
  Walk(folder, files, ignored);
}

std::vector<fs::path> GameUtils::GetAllFiles(const fs::path& folder, std::error_code& error) {
  error.clear();
  std::vector<fs::path> files;
  Walk(folder, files, error);
  return files;
}

std::optional<ScreenImage> GameUtils::TakeScreenShot() {
  eng::RenderSystem* render = eng::RenderSystem::Current();
  // The order matters: the null test guards the calls after it, and the frame is drawn before its
  // pixels are read.
  if (!render || !render->DrawFrame() || !render->GetRenderer()) {
    eng::Log::Error("[GameUtils]", "TakeScreenShot: nothing to draw with");
    return std::nullopt;
  }
  std::vector<uint8_t> rgba;
  ScreenImage image;
  if (!render->GetRenderer()->ReadPixels(rgba, image.width, image.height)) {
    eng::Log::Error("[GameUtils]", "TakeScreenShot: the screen could not be read");
    return std::nullopt;
  }
  const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  image.rgb.resize(pixels * 3);
  // Copies three of every four bytes, dropping alpha: pixel 1 goes from bytes 4..6 to 3..5. The
  // second test stops at the end of a short buffer, leaving the remaining pixels black.
  for (size_t i = 0; i < pixels && i * 4 + 3 < rgba.size(); ++i) {
    image.rgb[i * 3] = rgba[i * 4];
    image.rgb[i * 3 + 1] = rgba[i * 4 + 1];
    image.rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  return image;
}

}  // namespace ropefall
