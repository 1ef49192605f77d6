#pragma once
// A civil date and time as the game reads it off a clock: year to millisecond fields (finer
// parts are kept) plus a kind (local, UTC or unspecified). The fields are held as a wall-clock
// reading; the kind only matters when converting between local and UTC, which uses the platform
// clock's current UTC offset (no time-zone history: the device's offset now is the offset).
//
// The representable range is that of eng::IClock::TimePoint (about 1678 to 2261). The default
// value is 1970-01-01 00:00:00, unspecified.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"

namespace ropefall {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A signed length of time; whole units are cut toward zero.
using TimeSpan = std::chrono::microseconds;

class DateTime {
 public:
  using TimePoint = eng::IClock::TimePoint;

  constexpr DateTime() = default;
  // Fields out of range roll over (month 13 is January of the next year, second 60 the next
  // minute), as eng::FromCivil does.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  // `wall` is the reading of the wall clock, counted as if it were UTC (see Clock.h).
  static DateTime FromWallClock(TimePoint wall, DateTimeKind kind);

  // From eng::Platform::Get().Clock().
  static DateTime Now();     // local
  static DateTime UtcNow();  // UTC
  static DateTime Today();   // local midnight
  static DateTime UnixEpoch() { return FromWallClock(TimePoint{}, DateTimeKind::Utc); }

  TimePoint WallClock() const { return _wall; }
  DateTimeKind Kind() const { return _kind; }

  int Year() const { return Civil().year; }
  int Month() const { return Civil().month; }
  int Day() const { return Civil().day; }
  int Hour() const { return Civil().hour; }
  int Minute() const { return Civil().minute; }
  int Second() const { return Civil().second; }
  int Millisecond() const { return Civil().millisecond; }
  DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>(Civil().weekday); }
  int DayOfYear() const;  // 1..366
  eng::CivilTime Civil() const { return eng::ToCivil(_wall); }

  DateTime Date() const;  // the same day at 00:00, same kind
  TimeSpan TimeOfDay() const;

  DateTime Add(TimeSpan span) const { return FromWallClock(_wall + span, _kind); }
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMilliseconds(double milliseconds) const;

  // A local or unspecified date is shifted by the clock's offset; a UTC date is kept.
  DateTime ToUniversalTime() const;
  // A UTC or unspecified date is shifted by the clock's offset; a local date is kept.
  DateTime ToLocalTime() const;

  // Custom date patterns ("dd/MM/yyyy HH:mm:ss", "MMM d", "hh:mm tt", quoted literals, "\"
  // escapes) and the one-letter standard ones (d D t T g G f F s u o M Y), in the invariant
  // culture.
  std::string ToString(std::string_view format) const;
  std::string ToString() const { return ToString("G"); }

  // Wall readings are compared and subtracted as they stand, whatever their kinds.
  TimeSpan operator-(const DateTime& other) const {
    return std::chrono::duration_cast<TimeSpan>(_wall - other._wall);
  }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  bool operator==(const DateTime& other) const { return _wall == other._wall; }
  auto operator<=>(const DateTime& other) const { return _wall <=> other._wall; }

 private:
  constexpr DateTime(TimePoint wall, DateTimeKind kind) : _wall(wall), _kind(kind) {}
  static int UtcOffsetSeconds();

  TimePoint _wall{};
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace ropefall
