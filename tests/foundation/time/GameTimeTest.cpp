/*
 * Checks how GameTime derives its session, week and month flags from the stored login stamp and
 * the local clock, and how it counts down to the next day, week and month. Session plays one
 * launch: it resets TimeUtils, sets the fake clock and asks for the calendar, and Stored shows the
 * stamp left for the next launch. The store belongs to the harness and outlasts these resets, so
 * the order of Session calls within a test matters.
 */
#include "foundation/time/GameTime.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FakeClock.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/storage/EncryptUtils.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "foundation/time/TimeUtils.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::GameTime;
using ropefall::LocalStorageUtils;
using ropefall::TimeUtils;

// Counts the wall-clock fields as they read, with no UTC offset passed in. GameTime::Stamp gives
// the same number even when the clock is 7 hours off UTC.
int64_t LocalStamp(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return eng::SecondsSinceEpoch(eng::FromCivil(y, mo, d, h, mi, s));
}

class GameTimeTest : public ::testing::Test {
 protected:
  // TimeUtils holds the calendar outside the fixture, so it is dropped before and after each test
  // to keep one test's login out of the next. Both resets run while the harness exists.
  GameTimeTest() { TimeUtils::Reset(); }
  ~GameTimeTest() override { TimeUtils::Reset(); }

  // One run of the game: a fresh process reads the calendar at this local time.
  const GameTime& Session(int y, int mo, int d, int hh = 0, int mi = 0, int s = 0) {
    // Without the reset, GameTime would return the calendar of the previous run, and the clock has
    // to be set before a new one is made. Read the returned reference before the next Session
    // call, which resets it.
    TimeUtils::Reset();
    h.Clock().SetLocalNow(eng::FromCivil(y, mo, d, hh, mi, s));
    return TimeUtils::GameTime();
  }
  std::string Stored() { return LocalStorageUtils::GetString(GameTime::Key(), "<none>"); }

  test::Harness h;
};

TEST_F(GameTimeTest, FirstRunStoresTheLoginMoment) {
  const GameTime& t = Session(2024, 3, 10, 15, 30, 20);
  EXPECT_TRUE(t.isFirstSessionInDay);
  EXPECT_TRUE(t.isFirstSessionAllTime);
  EXPECT_TRUE(t.isFirstLoginInWeek);
  EXPECT_TRUE(t.isNewMonth);
  EXPECT_FALSE(t.isNextDayAfterFirstOpen);
  // The very first login stores the full moment; later days store only their midnight.
  EXPECT_EQ(Stored(), std::to_string(LocalStamp(2024, 3, 10, 15, 30, 20)));
}

TEST_F(GameTimeTest, SecondRunTheSameDayChangesNothing) {
  Session(2024, 3, 10, 8, 0, 0);
  const std::string before = Stored();
  const GameTime& t = Session(2024, 3, 10, 23, 59, 59);
  EXPECT_FALSE(t.isFirstSessionInDay);
  EXPECT_FALSE(t.isFirstSessionAllTime);
  EXPECT_FALSE(t.isFirstLoginInWeek);
  EXPECT_FALSE(t.isNewMonth);
  EXPECT_FALSE(t.isNextDayAfterFirstOpen);
  EXPECT_EQ(Stored(), before);
}

TEST_F(GameTimeTest, LaterDayIsAFirstSessionAndStoresItsMidnight) {
  Session(2024, 3, 10, 22, 0, 0);
  // Only about two hours have passed, but the date has changed, and the date is what counts, not
  // 24 hours.
  const GameTime& next = Session(2024, 3, 11, 0, 0, 5);
  EXPECT_TRUE(next.isFirstSessionInDay);
  EXPECT_TRUE(next.isNextDayAfterFirstOpen);
  EXPECT_FALSE(next.isFirstSessionAllTime);
  // The stamp is 00:00:00 of the new day and not the login at 00:00:05.
  EXPECT_EQ(Stored(), std::to_string(LocalStamp(2024, 3, 11)));
  const GameTime& again = Session(2024, 3, 11, 18, 0, 0);
  EXPECT_FALSE(again.isFirstSessionInDay);
  EXPECT_FALSE(again.isNextDayAfterFirstOpen);
}

TEST_F(GameTimeTest, ClockSetBackCountsAsTheSameDay) {
  Session(2024, 3, 10, 12, 0, 0);
  const std::string before = Stored();
  // Today is now before the stored day. A check for a merely different date would start a new day
  // here and another on the way back.
  const GameTime& back = Session(2024, 3, 9, 12, 0, 0);
  EXPECT_FALSE(back.isFirstSessionInDay);
  EXPECT_FALSE(back.isNextDayAfterFirstOpen);
  EXPECT_EQ(Stored(), before);
  // Back to the real date: still the day already counted.
  EXPECT_FALSE(Session(2024, 3, 10, 13, 0, 0).isFirstSessionInDay);
}

TEST_F(GameTimeTest, DayFollowsTheLocalWallClock) {
  // In UTC both runs fall on 1 May, at 16:00 and at 18:00, so only the local date shows a new day.
  h.Clock().SetUtcOffsetSeconds(7 * 3600);
  Session(2024, 5, 1, 23, 0, 0);
  // 01:00 local on the next day is still the 1st in UTC.
  const GameTime& t = Session(2024, 5, 2, 1, 0, 0);
  EXPECT_TRUE(t.isFirstSessionInDay);
  EXPECT_EQ(GameTime::Stamp(t.loginTime), LocalStamp(2024, 5, 2, 1));
}

// Weeks start on Sunday, so Saturday to Sunday is a new week and Sunday to the following Saturday
// is not. Comparing weekdays alone would miss the row five weeks later, and comparing month
// numbers alone would miss the one a year later. From 31 January to 1 February the month changes
// within one week.
TEST_F(GameTimeTest, NewMonthAndNewWeek) {
  struct Case {
    const char* name;
    int lastY, lastM, lastD;
    int y, m, d;
    bool newMonth, newWeek;
  };
  // 2024-01-01 was a Monday, 2024-01-06 a Saturday, 2024-01-07 a Sunday.
  const Case cases[] = {
      {"next day, same week", 2024, 1, 1, 2024, 1, 2, false, false},
      {"Saturday to Sunday", 2024, 1, 6, 2024, 1, 7, false, true},
      {"Sunday to Saturday", 2024, 1, 7, 2024, 1, 13, false, false},
      {"Monday to the next Wednesday", 2024, 1, 1, 2024, 1, 10, false, true},
      {"five weeks later, later weekday", 2024, 1, 1, 2024, 2, 6, true, true},
      {"last of the month to the first", 2024, 1, 31, 2024, 2, 1, true, false},
      {"December to January", 2023, 12, 30, 2024, 1, 2, true, true},
      {"same month a year later", 2024, 3, 5, 2025, 3, 5, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Plants the last login directly and replaces what the previous row left, so the rows do not
    // depend on each other.
    LocalStorageUtils::SetString(GameTime::Key(),
                                 std::to_string(LocalStamp(c.lastY, c.lastM, c.lastD)));
    const GameTime& t = Session(c.y, c.m, c.d, 10, 0, 0);
    EXPECT_TRUE(t.isFirstSessionInDay);
    EXPECT_EQ(t.isNewMonth, c.newMonth);
    EXPECT_EQ(t.isFirstLoginInWeek, c.newWeek);
  }
}

TEST_F(GameTimeTest, CurrentTimeAdvancesWithRealTime) {
  const GameTime& t = Session(2024, 6, 1, 12, 0, 0);
  const int64_t start = LocalStamp(2024, 6, 1, 12);
  EXPECT_EQ(t.CurrentTime(), start);
  h.Clock().Advance(90.75);
  EXPECT_EQ(t.CurrentTime(), start + 90);  // whole seconds, cut
  eng::Time::SetTimeScale(0);              // pausing the game does not stop it
  // The whole seconds go from 90 to 91 with the time scale at 0, so the count cannot come from
  // scaled game time.
  h.Step(60);
  EXPECT_EQ(t.CurrentTime(), start + 91);
}

TEST_F(GameTimeTest, TimeToNextDayCountsToLocalMidnightAndGoesNegative) {
  const GameTime& t = Session(2024, 6, 1, 23, 0, 0);
  EXPECT_EQ(t.TimeToNextDay(), 3600);
  EXPECT_EQ(GameTime::Stamp(t.NextDay()), LocalStamp(2024, 6, 2));
  // It is now 01:00, but the target is still the midnight after the login: 3600 - 7200 = -3600.
  h.Clock().Advance(2 * 3600);
  // The calendar does not roll over within a run.
  EXPECT_EQ(t.TimeToNextDay(), -3600);
  // Passing midnight does not make a new calendar; the same object is returned until a reset.
  EXPECT_EQ(&TimeUtils::GameTime(), &t);
}

TEST_F(GameTimeTest, TimeToNextWeekAndMonth) {
  struct Case {
    const char* name;
    int y, m, d, hh;
    int64_t toWeek, toMonth;
  };
  const int64_t day = 86400;
  // Counts run to the midnight that begins Sunday or the 1st. From Wednesday 3 January at noon,
  // half a day and three full days remain until Sunday the 7th. From 28 February 2024 the month
  // has two days left, because the 29th exists.
  const Case cases[] = {
      {"Wednesday noon", 2024, 1, 3, 12, 3 * day + day / 2, 28 * day + day / 2},
      {"Sunday noon: a full week ahead", 2024, 1, 7, 12, 6 * day + day / 2, 24 * day + day / 2},
      {"last day of a month", 2024, 1, 31, 12, 3 * day + day / 2, day / 2},
      {"leap February", 2024, 2, 28, 0, 4 * day, 2 * day},
      {"December", 2024, 12, 15, 0, 7 * day, 17 * day},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameTime& t = Session(c.y, c.m, c.d, c.hh);
    EXPECT_EQ(t.TimeToNextWeek(), c.toWeek);
    EXPECT_EQ(t.TimeToNextMonth(), c.toMonth);
  }
}

TEST_F(GameTimeTest, UnreadableEntryIsLoggedAndCountsAsANewDay) {
  // The first entry cannot be decoded; the second decrypts well but is not a number.
  const std::string cases[] = {"%%%", ropefall::EncryptUtils::Encrypt("yesterday")};
  for (const std::string& stored : cases) {
    SCOPED_TRACE(stored);
    h.GetEngine().Store().Set(GameTime::Key(), stored);
    // Capturing starts before Session, because the entry is read in there.
    test::LogCapture log;
    const GameTime& t = Session(2024, 7, 4, 9, 0, 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "\"gameTime\""), 1);
    // An entry exists even though it is unreadable, so this is not the first session ever, and
    // midnight is stored instead of the login moment.
    EXPECT_FALSE(t.isFirstSessionAllTime);
    EXPECT_TRUE(t.isFirstSessionInDay);
    EXPECT_EQ(Stored(), std::to_string(LocalStamp(2024, 7, 4)));
  }
}

TEST_F(GameTimeTest, InitTakesTheGivenLoginTime) {
  GameTime t;
  // Goes past TimeUtils and the fake clock, so the stored 06:30 can only come from the argument.
  t.Init(ropefall::DateTime(2024, 2, 29, 6, 30, 0, 0, ropefall::DateTimeKind::Local));
  EXPECT_TRUE(t.isFirstSessionAllTime);
  EXPECT_EQ(Stored(), std::to_string(LocalStamp(2024, 2, 29, 6, 30)));
}

TEST_F(GameTimeTest, StaticResetForgetsTheCalendar) {
  const GameTime* first = &Session(2024, 1, 1, 10);
  EXPECT_TRUE(first->isFirstSessionAllTime);
  // Drops the calendar but not the store, so the next one finds the first run's stamp and is no
  // longer the first session. The pointer above is not used after this.
  ropefall::StaticRegistry::ResetAll();
  const GameTime& second = TimeUtils::GameTime();
  EXPECT_FALSE(second.isFirstSessionAllTime);
}

}  // namespace
