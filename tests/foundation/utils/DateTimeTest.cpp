/*
 * Pins down the calendar fields, arithmetic, time zone conversion and text patterns of DateTime.
 * Comparison looks at the date and time alone and ignores the kind, so the kind is checked
 * separately wherever it matters. The conversions and Now, UtcNow and Today depend on the engine's
 * clock, so their test builds a harness and sets the fake clock first; the other tests run without
 * an engine.
 */
#include "foundation/utils/DateTime.h"

#include "engine/platform/FakeClock.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ropefall {
namespace {

using namespace std::chrono;

TEST(DateTimeTest, FieldsAndRollover) {
  const DateTime d(2024, 2, 29, 13, 5, 9, 250);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 5);
  EXPECT_EQ(d.Second(), 9);
  EXPECT_EQ(d.Millisecond(), 250);
  EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Thursday);
  // 31 days of January plus 29 of February.
  EXPECT_EQ(d.DayOfYear(), 60);
  EXPECT_EQ(d.Kind(), DateTimeKind::Unspecified);

  // Month 13 carries into January of the next year.
  EXPECT_EQ(DateTime(2023, 13, 1), DateTime(2024, 1, 1));
  EXPECT_EQ(DateTime(2024, 1, 31).AddDays(1), DateTime(2024, 2, 1));
  EXPECT_EQ(DateTime(2024, 1, 1).AddDays(0.5), DateTime(2024, 1, 1, 12));
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-1), DateTime(2023, 12, 31, 23, 59, 59));
  EXPECT_EQ(DateTime(2024, 12, 31, 23, 59).DayOfYear(), 366);
  EXPECT_EQ(DateTime(), DateTime::UnixEpoch());
}

TEST(DateTimeTest, DateKeepsTheKindAndDropsTheTime) {
  const DateTime d(2024, 5, 6, 22, 10, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(d.Date(), DateTime(2024, 5, 6));
  EXPECT_EQ(d.Date().Kind(), DateTimeKind::Local);
  EXPECT_EQ(duration_cast<minutes>(d.TimeOfDay()).count(), 22 * 60 + 10);
  // Subtracting two dates gives a duration, here noon to midnight.
  EXPECT_EQ(duration_cast<hours>(DateTime(2024, 5, 7) - DateTime(2024, 5, 6, 12)).count(), 12);
  EXPECT_LT(DateTime(2024, 5, 6), DateTime(2024, 5, 6, 0, 0, 1));
}

TEST(DateTimeTest, ConversionsUseTheClockOffset) {
  test::Harness h;
  // Two hours ahead of UTC, so 01:00 local falls on the previous day, and the previous year, in
  // UTC.
  h.Clock().SetUtcOffsetSeconds(2 * 3600);
  const DateTime local(2024, 1, 1, 1, 0, 0, 0, DateTimeKind::Local);
  const DateTime utc = local.ToUniversalTime();
  EXPECT_EQ(utc, DateTime(2023, 12, 31, 23));
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.ToUniversalTime(), utc);  // already UTC: not shifted again
  EXPECT_EQ(utc.ToLocalTime(), local);
  EXPECT_EQ(local.ToLocalTime(), local);
  EXPECT_EQ(DateTime(2024, 1, 1).ToUniversalTime(),
            DateTime(2023, 12, 31, 22));  // unspecified = local

  // The two-hour offset still applies, so 08:30 local is 06:30 UTC.
  h.Clock().SetLocalNow(eng::FromCivil(2024, 6, 1, 8, 30));
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 1, 8, 30));
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 6, 1, 6, 30));
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 6, 1));
  EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
}

struct PatternCase {
  const char* format;
  const char* expected;
};

// 2024-03-05 (a Tuesday) 14:07:09.123, UTC.
const PatternCase kPatternCases[] = {
    {"dd/MM/yyyy HH:mm:ss", "05/03/2024 14:07:09"},
    {"d/M/yy H:m:s", "5/3/24 14:7:9"},
    {"ddd, dd MMM yyyy", "Tue, 05 Mar 2024"},
    {"dddd MMMM", "Tuesday March"},
    {"hh:mm tt", "02:07 PM"},
    {"h t", "2 P"},
    {"HH:mm:ss.fff", "14:07:09.123"},
    {"ss.FFFFF", "09.123"},
    {"'Day' d", "Day 5"},
    {"HH\\h", "14h"},
    {"%d", "5"},
    {"yyyy-MM-ddTHH:mm:ssK", "2024-03-05T14:07:09Z"},
    {"d", "03/05/2024"},
    {"T", "14:07:09"},
    {"G", "03/05/2024 14:07:09"},
    {"s", "2024-03-05T14:07:09"},
    {"u", "2024-03-05 14:07:09Z"},
    {"o", "2024-03-05T14:07:09.1230000Z"},
    {"D", "Tuesday, 05 March 2024"},
};

TEST(DateTimeTest, ToStringPatterns) {
  // The kind must be UTC for K to write Z. A lone letter picks a whole standard layout, so "d"
  // gives 03/05/2024, while "%d" asks for the day number, 5. Quotes and a backslash keep text
  // literal, and F drops trailing zeros: .12300 is written .123.
  const DateTime d(2024, 3, 5, 14, 7, 9, 123, DateTimeKind::Utc);
  for (const PatternCase& c : kPatternCases)
    EXPECT_EQ(d.ToString(c.format), c.expected) << c.format;
  // Hour 0 is written as 12 on the twelve-hour clock.
  EXPECT_EQ(DateTime(2024, 3, 5, 0, 5).ToString("hh:mm tt"), "12:05 AM");
  EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 9).ToString("ss.FFF"),
            "09");  // empty fraction drops its point
}

}  // namespace
}  // namespace ropefall
