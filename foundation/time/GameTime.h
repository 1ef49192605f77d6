#pragma once
// The session calendar, computed once per run (TimeUtils::GameTime()): whether this run is the
// first play session of its local day, the current time as a stamp that advances with real time,
// and the seconds to the next local midnight. It keeps one saved value under "gameTime": the
// stamp of the reference day of the last first session.
//
// Stamps are whole seconds since 1970-01-01 00:00 counted on the local wall clock. The calendar
// does not roll over at midnight within a run: TimeToNextDay() turns negative instead.
// Main thread only.

#include <cstdint>

#include "foundation/utils/DateTime.h"

namespace ropefall {

class GameTime {
 public:
  static const char* Key() { return "gameTime"; }

  DateTime lastLoginTime;           // the reference day of the previous first session
  DateTime loginTime;               // the local date and time when the calendar was made
  double loginTimeByRealtime = 0;   // the engine's real-time clock then
  bool isFirstLoginInWeek = false;  // the first session of a Sunday-started week
  bool isFirstSessionInDay = false;
  bool isFirstSessionAllTime = false;
  bool isNewMonth = false;
  bool isNextDayAfterFirstOpen = false;  // this run begins a later day than the last first session

  // The stamp of loginTime plus the whole seconds of real time since the calendar loaded.
  int64_t CurrentTime() const;
  // The day after loginTime, at 00:00.
  DateTime NextDay() const;
  int64_t TimeToNextDay() const;
  // To the coming Sunday at 00:00 (a full week ahead on a Sunday).
  int64_t TimeToNextWeek() const;
  // To the first day of the next month at 00:00.
  int64_t TimeToNextMonth() const;

  // Sets loginTime, then Load.
  void Init(DateTime time);
  void Load();
  void Save() const;

  static int64_t Stamp(const DateTime& time);
  static DateTime FromStamp(int64_t stamp);
};

}  // namespace ropefall
