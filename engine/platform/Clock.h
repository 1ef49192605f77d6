#pragma once
// The clock interface every time-of-day read goes through, so tests can set the date, move it
// back and change the time zone.
//
// Wall time is a std::chrono::system_clock::time_point. UtcNow() is the real instant;
// LocalNow() is that instant shifted by the local offset, so breaking it down as if it were UTC
// (ToCivil) gives the local date and time, and counting its seconds from the epoch gives the
// whole seconds since 1970-01-01 00:00 on the local wall clock that the game stores.

#include <chrono>
#include <cstdint>

namespace eng {

class IClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~IClock() = default;

  virtual TimePoint UtcNow() const = 0;
  // Local wall clock minus UTC now, in seconds (positive east of Greenwich).
  virtual int UtcOffsetSeconds() const = 0;
  // Seconds that only ever go forward; their zero is arbitrary (the clock's creation).
  virtual double MonotonicSeconds() const = 0;

  TimePoint LocalNow() const { return UtcNow() + std::chrono::seconds(UtcOffsetSeconds()); }
  // Whole seconds since 1970-01-01 00:00 (rounded down, so negative before 1970).
  int64_t UtcSeconds() const;
  int64_t LocalSeconds() const;
};

// A time point broken into calendar fields as if it were UTC.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 4;  // 0 = Sunday
  bool operator==(const CivilTime&) const = default;
};

CivilTime ToCivil(IClock::TimePoint time);
// Fields out of range roll over (month 13 is January of the next year).
IClock::TimePoint FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
int64_t SecondsSinceEpoch(IClock::TimePoint time);

}  // namespace eng
