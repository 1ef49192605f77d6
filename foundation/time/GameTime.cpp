/*
 * Works out once, from the login time and one saved stamp, whether this run opens a new day, week
 * or month, and then serves the countdowns to the next ones. Init sets loginTime before Load,
 * which compares it with the stored day, sets the flags and saves the new reference day. The
 * countdowns subtract CurrentTime, which advances with the engine's real-time clock.
 */
#include "foundation/time/GameTime.h"

#include <chrono>

#include "engine/core/Time.h"
#include "foundation/storage/LocalStorageUtils.h"

namespace ropefall {

namespace {
int64_t DaysSinceEpoch(const DateTime& time) {
  // floor rounds down for times before 1970 too, so 1969-12-31 23:00 is day -1, not day 0.
  return std::chrono::floor<std::chrono::days>(time.WallClock().time_since_epoch()).count();
}
// Weeks begin on Sunday; 1970-01-01 was a Thursday.
int64_t WeekIndex(const DateTime& time) {
  // Adding 4 puts the week boundary on Sunday: Thursday 1970-01-01 gives 4, week 0, and Sunday
  // 1970-01-04 gives 7, week 1. Subtracting 6 makes the division round down below zero, so -1
  // falls in week -1.
  const int64_t days = DaysSinceEpoch(time) + 4;
  return days >= 0 ? days / 7 : (days - 6) / 7;
}
}  // namespace

int64_t GameTime::Stamp(const DateTime& time) { return eng::SecondsSinceEpoch(time.WallClock()); }

DateTime GameTime::FromStamp(int64_t stamp) {
  return DateTime::FromWallClock(DateTime::TimePoint(std::chrono::seconds(stamp)),
                                 DateTimeKind::Local);
}

int64_t GameTime::CurrentTime() const {
  const double elapsed = eng::Time::RealtimeSinceStartup() - loginTimeByRealtime;
  // The cast drops the fraction: 12.9 s after login adds 12. The device clock is not read again,
  // so changing it during the run does not move this time.
  return Stamp(loginTime) + static_cast<int64_t>(elapsed);
}

DateTime GameTime::NextDay() const { return loginTime.Date().AddDays(1); }

int64_t GameTime::TimeToNextDay() const { return Stamp(NextDay()) - CurrentTime(); }

int64_t GameTime::TimeToNextWeek() const {
  const int weekday = static_cast<int>(loginTime.GetDayOfWeek());
  // On a Wednesday (3) this goes 4 days ahead, on a Sunday (0) 7.
  return Stamp(loginTime.Date().AddDays(7 - weekday)) - CurrentTime();
}

int64_t GameTime::TimeToNextMonth() const {
  const DateTime nextMonth(loginTime.Year(), loginTime.Month() + 1, 1, 0, 0, 0, 0,
                           DateTimeKind::Local);
  return Stamp(nextMonth) - CurrentTime();
}

void GameTime::Init(DateTime time) {
  loginTime = time;
  Load();
}

void GameTime::Load() {
  // Must be read at the same moment as loginTime is set, since CurrentTime adds the real time
  // passed since this reading to loginTime.
  loginTimeByRealtime = eng::Time::RealtimeSinceStartup();
  if (!LocalStorageUtils::HasKey(Key())) {
    lastLoginTime = loginTime;
    isFirstLoginInWeek = isFirstSessionInDay = isFirstSessionAllTime = isNewMonth = true;
    isNextDayAfterFirstOpen = false;
    Save();
    return;
  }
  isFirstSessionAllTime = false;

  std::string text;
  int64_t stamp = 0;
  const auto read = LocalStorageUtils::ReadText(Key(), text);
  if (read != LocalStorageUtils::TextRead::Read || !LocalStorageUtils::ParseLong(text, stamp)) {
    // ReadText has already logged a Corrupt entry, so only an empty or unparsable text is reported
    // here.
    if (read != LocalStorageUtils::TextRead::Corrupt)
      LocalStorageUtils::ReportCorrupt(Key(), "a time stamp");
    // An unreadable calendar would otherwise never see a new day again: count this run as the
    // first of a new day and write the entry afresh.
    isFirstSessionInDay = isFirstLoginInWeek = isNewMonth = isNextDayAfterFirstOpen = true;
    lastLoginTime = loginTime.Date();
    Save();
    return;
  }
  lastLoginTime = FromStamp(stamp);

  // Whole days are compared, not elapsed time: 23:59 followed by 00:01 is a new day, while 00:01
  // and 23:59 of one date are not.
  if (DaysSinceEpoch(loginTime) > DaysSinceEpoch(lastLoginTime)) {
    isFirstSessionInDay = true;
    isFirstLoginInWeek = WeekIndex(loginTime) > WeekIndex(lastLoginTime);
    // The year test covers the turn of the year: from December 2023 to January 2024 the month
    // falls from 12 to 1, but the year grows.
    isNewMonth =
        lastLoginTime.Month() < loginTime.Month() || lastLoginTime.Year() < loginTime.Year();
    lastLoginTime = loginTime.Date();
    isNextDayAfterFirstOpen = true;
    // Saving at once makes a second run on the same day take the else branch.
    Save();
  } else {
    // The same day, or the device clock went back.
    isFirstSessionInDay = isFirstLoginInWeek = isNewMonth = isNextDayAfterFirstOpen = false;
  }
}

void GameTime::Save() const {
  LocalStorageUtils::SetString(Key(), LocalStorageUtils::FormatInt(Stamp(lastLoginTime)));
}

}  // namespace ropefall
