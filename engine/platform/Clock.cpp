/*
 * Converts between time points and calendar fields with std::chrono's calendar types. No time zone
 * is applied here: local time is simply a time point already shifted by the clock's offset.
 */
#include "engine/platform/Clock.h"

namespace eng {

using namespace std::chrono;

int64_t IClock::UtcSeconds() const { return SecondsSinceEpoch(UtcNow()); }
int64_t IClock::LocalSeconds() const { return SecondsSinceEpoch(LocalNow()); }

int64_t SecondsSinceEpoch(IClock::TimePoint time) {
  // floor rounds down where a cast would round toward zero: half a second before 1970 gives -1,
  // not 0.
  return floor<seconds>(time.time_since_epoch()).count();
}

CivilTime ToCivil(IClock::TimePoint time) {
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  // Never negative, because day was rounded down: one second before 1970 is 23:59:59 of the
  // previous day.
  const auto inDay = time - day;
  const hh_mm_ss<milliseconds> clock(floor<milliseconds>(inDay));
  CivilTime civil;
  civil.year = static_cast<int>(date.year());
  civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
  civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
  civil.hour = static_cast<int>(clock.hours().count());
  civil.minute = static_cast<int>(clock.minutes().count());
  civil.second = static_cast<int>(clock.seconds().count());
  civil.millisecond = static_cast<int>(clock.subseconds().count());
  civil.weekday = static_cast<int>(weekday(day).c_encoding());
  return civil;
}

IClock::TimePoint FromCivil(int year, int month, int day, int hour, int minute, int second) {
  // Normalise the month so that year_month_day only ever sees a valid one; the day may run
  // past the month's end because sys_days counts it on.
  int monthIndex = month - 1;
  // Month 13 has index 12 and becomes January of the next year; month 0 has index -1 and becomes
  // December of the year before.
  year += monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
  monthIndex = ((monthIndex % 12) + 12) % 12;
  const sys_days first = sys_days(std::chrono::year(year) / (monthIndex + 1) / 1);
  // Plain addition lets the other fields roll over as well: day 0 is the last day of the previous
  // month.
  return IClock::TimePoint(first + days(day - 1) + hours(hour) + minutes(minute) + seconds(second));
}

}  // namespace eng
