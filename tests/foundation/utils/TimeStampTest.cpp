/*
 * Checks conversions between dates and seconds since 1970, the week calculations and the texts
 * made from durations. DateTimeToTimeStamp counts the date as written, while TotalSeconds converts
 * it to UTC first, so for a local date the two differ by the clock's offset.
 * UnixTimeStampToDateTime reverses the first one, which is why a local time comes back with the
 * same wall-clock fields but marked as UTC. The fixture's fake clock supplies the current time and
 * the offset; the duration texts at the end need neither.
 */
#include "engine/platform/FakeClock.h"
#include "foundation/utils/DateTime.h"
#include "foundation/utils/GameExtensionTime.h"
#include "foundation/utils/GameUtils.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ropefall {
namespace {

using namespace std::chrono;

constexpr int kHour = 3600;

class TimeStampTest : public ::testing::Test {
 protected:
  // Puts the fake clock at this local wall-clock time under `offset`.
  void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                int offset = 0) {
    h.Clock().SetUtcOffsetSeconds(offset);
    h.Clock().SetLocalNow(eng::FromCivil(year, month, day, hour, minute, second));
  }

  test::Harness h;
};

TEST_F(TimeStampTest, GameStampCountsTheDateAsWrittenWhateverItsKind) {
  h.Clock().SetUtcOffsetSeconds(7 * kHour);
  for (DateTimeKind kind : {DateTimeKind::Local, DateTimeKind::Utc, DateTimeKind::Unspecified}) {
    // Midnight one day after the start of 1970, so 86400. The 900 ms are cut, and the seven-hour
    // offset must leave no trace for any kind.
    const DateTime d(1970, 1, 2, 0, 0, 0, 900, kind);
    EXPECT_EQ(GameUtils::DateTimeToTimeStamp(d), 86400) << static_cast<int>(kind);
  }
}

TEST_F(TimeStampTest, TotalSecondsConvertsToUtcFirst) {
  h.Clock().SetUtcOffsetSeconds(7 * kHour);
  // Midnight at seven hours ahead is 17:00 UTC the day before: 86400 - 25200 = 61200. An
  // unspecified kind counts as local and gives the same.
  EXPECT_EQ(GameExtension::TotalSeconds(DateTime(1970, 1, 2, 0, 0, 0, 900, DateTimeKind::Local)),
            86400 - 7 * kHour);
  EXPECT_EQ(
      GameExtension::TotalSeconds(DateTime(1970, 1, 2, 0, 0, 0, 900, DateTimeKind::Unspecified)),
      86400 - 7 * kHour);
  EXPECT_EQ(GameExtension::TotalSeconds(DateTime(1970, 1, 2, 0, 0, 0, 900, DateTimeKind::Utc)),
            86400);
  h.Clock().SetUtcOffsetSeconds(-5 * kHour);
  // Behind UTC the shift goes the other way: 86400 + 18000 = 104400.
  EXPECT_EQ(GameExtension::TotalSeconds(DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Local)),
            86400 + 5 * kHour);
}

TEST_F(TimeStampTest, StampsBefore1970AreNegativeAndCutTowardZero) {
  EXPECT_EQ(GameUtils::DateTimeToTimeStamp(DateTime(1969, 12, 31, 23, 59, 59)), -1);
  // Half a second before 1970 is cut to 0, not rounded down to -1, so it shares its stamp with the
  // first second of 1970.
  EXPECT_EQ(GameUtils::DateTimeToTimeStamp(DateTime(1969, 12, 31, 23, 59, 59, 500)), 0);
  EXPECT_EQ(GameUtils::DateTimeToTimeStamp(DateTime(1969, 12, 31)), -86400);
  EXPECT_EQ(GameUtils::UnixTimeStampToDateTime(-86400), DateTime(1969, 12, 31));
}

TEST_F(TimeStampTest, ReverseGivesTheDateCutToTheSecondAsUtc) {
  const DateTime d(2024, 3, 15, 13, 45, 30, 750, DateTimeKind::Local);
  // The round trip loses the 750 ms and the local kind. As the result says UTC, calling
  // ToLocalTime on it would shift the hours by the offset.
  const DateTime back = GameUtils::UnixTimeStampToDateTime(GameUtils::DateTimeToTimeStamp(d));
  EXPECT_EQ(back, DateTime(2024, 3, 15, 13, 45, 30));
  EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(GameExtension::ConvertSecondToDateTime(86400), DateTime(1970, 1, 2));
  EXPECT_EQ(GameExtension::ConvertSecondToDateTime(86400).Kind(), DateTimeKind::Utc);
}

// The saved times: the local now stamped and read back is the same wall-clock time under every
// offset, and the stamp is the clock's local seconds, not its UTC ones.
TEST_F(TimeStampTest, LocalNowRoundTripsUnderEveryOffset) {
  // The values cover both sides of UTC and a half-hour zone. At eight hours behind, 23:30 on 29
  // February is already 1 March in UTC, so a stray conversion would show in the day as well as the
  // hour.
  for (int offset : {-8 * kHour, 0, 5 * kHour + 1800, 14 * kHour}) {
    SetLocal(2024, 2, 29, 23, 30, 15, offset);
    h.Clock().Advance(0.25);  // a fraction of a second, cut by the stamp
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(now.Hour(), 23);
    EXPECT_EQ(now.Day(), 29);

    const int64_t stamp = GameUtils::DateTimeToTimeStamp(now);
    EXPECT_EQ(stamp, h.Clock().LocalSeconds()) << offset;
    EXPECT_EQ(GameExtension::TotalSeconds(now), h.Clock().UtcSeconds()) << offset;
    // UtcNow already holds UTC fields, so counting them as written gives the UTC seconds.
    EXPECT_EQ(GameUtils::DateTimeToTimeStamp(DateTime::UtcNow()), h.Clock().UtcSeconds()) << offset;

    const eng::CivilTime back = GameUtils::UnixTimeStampToDateTime(stamp).Civil();
    EXPECT_EQ(back.year, 2024);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.day, 29);
    EXPECT_EQ(back.hour, 23);
    EXPECT_EQ(back.minute, 30);
    EXPECT_EQ(back.second, 15);
  }
}

// The same weekday means a week later, not today: Monday the 1st gives Monday the 8th. The time of
// day is carried over.
TEST_F(TimeStampTest, NextIsOneToSevenDaysAhead) {
  const DateTime monday(2024, 1, 1, 10, 30);
  ASSERT_EQ(monday.GetDayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(GameUtils::Next(monday, DayOfWeek::Monday), DateTime(2024, 1, 8, 10, 30));
  EXPECT_EQ(GameUtils::Next(monday, DayOfWeek::Tuesday), DateTime(2024, 1, 2, 10, 30));
  EXPECT_EQ(GameUtils::Next(monday, DayOfWeek::Sunday), DateTime(2024, 1, 7, 10, 30));
  EXPECT_EQ(GameUtils::Next(DateTime(2024, 12, 31), DayOfWeek::Wednesday), DateTime(2025, 1, 1));
}

TEST_F(TimeStampTest, TimeToTheDayInWeekRunsTo2359OfThatDay) {
  SetLocal(2024, 1, 1, 6, 0, 0, 3 * kHour);  // a Monday, 06:00 local
  const TimeSpan span = GameUtils::TimeToTheDayInWeek(DateTime::Now(), DayOfWeek::Sunday);
  // From Monday 06:00 to Sunday 06:00 is six days, then 17 h 59 min more to 23:59:00, in all
  // 583140 seconds.
  EXPECT_EQ(duration_cast<seconds>(span).count(), 6 * 86400 + 17 * kHour + 59 * 60);
}

TEST_F(TimeStampTest, TimeEndWeekIsSundayJustBeforeMidnight) {
  const struct {
    int day;  // of January 2024; the 1st is a Monday
    DateTime expected;
  } cases[] = {
      {1, DateTime(2024, 1, 7, 23, 59, 59)},
      {6, DateTime(2024, 1, 7, 23, 59, 59)},
      {7, DateTime(2024, 1, 14, 23, 59, 59)},  // on a Sunday, the following week's
  };
  for (const auto& c : cases) {
    SetLocal(2024, 1, c.day, 12, 0, 0, -3 * kHour);
    // Takes the date from the clock, so each case sets local noon first. Sunday the 7th gives the
    // 14th, in line with Next, which skips the current day.
    const DateTime end = GameUtils::TimeEndWeek();
    EXPECT_EQ(end, c.expected) << c.day;
    EXPECT_EQ(end.Kind(), DateTimeKind::Local);
  }
}

// The number counts the Mondays after 1 January up to the date. In 2024 the 8th is the first of
// these, giving week 1; in 2023 it is already the 2nd. In 2022 they run from 3 January to 26
// December, which makes 52.
TEST_F(TimeStampTest, WeekOfYearCountsMondayWeeksFromZero) {
  const struct {
    DateTime date;
    int week;
  } cases[] = {
      {DateTime(2024, 1, 1), 0},  // Monday 1 January
      {DateTime(2024, 1, 7), 0},  // Sunday
      {DateTime(2024, 1, 8), 1},
      {DateTime(2023, 1, 1), 0},  // Sunday 1 January: a week of one day
      {DateTime(2023, 1, 2), 1},
      {DateTime(2024, 12, 31), 52},
      {DateTime(2022, 12, 31), 52},  // 2022 began on a Saturday
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameUtils::GetWeekOfYear(c.date), c.week) << c.date.ToString("d");
}

TEST_F(TimeStampTest, ConvertSecondToTimeWritesThePattern) {
  // The seconds are a moment since 1970, not a duration: one day plus 3661 s is 2 January at
  // 01:01:01, and 0 is 1 January.
  EXPECT_EQ(GameExtension::ConvertSecondToTime(86400 + 3661, "dd/MM/yyyy HH:mm:ss"),
            "02/01/1970 01:01:01");
  EXPECT_EQ(GameExtension::ConvertSecondToTime(0, "d MMM yyyy"), "1 Jan 1970");
}

TEST(TimeSpanTextTest, SpansAndSeconds) {
  using namespace std::chrono;
  EXPECT_EQ(GameUtils::ConvertTimeSpanStr(days(1) + hours(2) + minutes(3) + seconds(4)),
            "1D 02:03:04");
  EXPECT_EQ(GameUtils::ConvertTimeSpanStr(TimeSpan(0)), "0D 00:00:00");
  // The fraction is cut, so 59.9 s stays at 59 and does not roll over to a minute.
  EXPECT_EQ(GameUtils::ConvertTimeSpanStr(milliseconds(59900)), "0D 00:00:59");
  EXPECT_EQ(GameUtils::ConvertTimeSpanStr(days(12)), "12D 00:00:00");
  // Negative spans are shown as zero.
  EXPECT_EQ(GameUtils::ConvertTimeSpanStr(-seconds(90)), "0D 00:00:00");

  // 86400 + 3600 + 60 + 1, one of each unit.
  EXPECT_EQ(GameUtils::SecondsToDay(90061), "1d:1h:1m:1s");
  EXPECT_EQ(GameUtils::SecondsToDay(0), "0d:0h:0m:0s");
  EXPECT_EQ(GameUtils::SecondsToDay(-10), "0d:0h:0m:0s");

  EXPECT_EQ(GameUtils::SecondsToArray(3725), (std::array<int, 3>{1, 2, 5}));
  EXPECT_EQ(GameUtils::SecondsToArray(59), (std::array<int, 3>{0, 0, 59}));
  // Hours are not carried into days, so 90000 s gives 25 hours.
  EXPECT_EQ(GameUtils::SecondsToArray(90000), (std::array<int, 3>{25, 0, 0}));
}

struct SecondsCase {
  int seconds;
  const char* expected;
};

// Below a minute the text is two digits and an s. From 60 on the leading unit is unpadded and
// those after it have two digits, and hours appear from 3600.
const SecondsCase kMinSecondCases[] = {
    {0, "00s"},      {5, "05s"},        {59, "59s"},       {60, "1:00"}, {61, "1:01"},
    {3599, "59:59"}, {3600, "1:00:00"}, {3601, "1:00:01"}, {-5, "00s"},
};

// Two units are shown: minutes and seconds below an hour, hours and minutes from 3600 on. The last
// second of 3661 is therefore dropped, and 90000 shows 25 hours.
const SecondsCase kHhMmCases[] = {
    {0, "0m:00s"},    {61, "1m:01s"},     {3599, "59m:59s"}, {3600, "1h:00m"},
    {3661, "1h:01m"}, {90000, "25h:00m"}, {-1, "0m:00s"},
};

// Zero seconds are left out after minutes, so 120 has one unit and 125 has two. Zero minutes are
// kept after hours, as for 3600, and from an hour on seconds are dropped: 3725 loses its 5.
const SecondsCase kSecondStrCases[] = {
    {0, "0 giây"},          {59, "59 giây"},        {60, "1 phút"},         {120, "2 phút"},
    {125, "2 phút 5 giây"}, {3600, "1 giờ 0 phút"}, {3725, "1 giờ 2 phút"}, {-3, "0 giây"},
};

TEST(TimeSpanTextTest, MinuteAndSecondTexts) {
  for (const SecondsCase& c : kMinSecondCases)
    EXPECT_EQ(GameUtils::GetMin_Second(c.seconds), c.expected) << c.seconds;
  for (const SecondsCase& c : kHhMmCases) {
    EXPECT_EQ(GameUtils::GetMin_Second_HH_MM(c.seconds), c.expected) << c.seconds;
  }
  for (const SecondsCase& c : kSecondStrCases) {
    EXPECT_EQ(GameUtils::GetSecondStr(c.seconds), c.expected) << c.seconds;
  }
}

}  // namespace
}  // namespace ropefall
