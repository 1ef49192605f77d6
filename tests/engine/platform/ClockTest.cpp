/*
 * Checks the conversion between instants and calendar fields, then the fake clock and the system
 * clock built on it. The fake clock is moved by hand to show that local time is UTC plus an offset
 * and that monotonic time never runs backwards. The system clock is compared with the C library's
 * time, under time zones that are set temporarily through the TZ variable.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/FakeClock.h"
#include "engine/platform/SystemClock.h"

namespace eng {
namespace {

using namespace std::chrono;

struct CivilCase {
  const char* name;
  int64_t seconds;
  CivilTime civil;
};

// The last two fields are the millisecond and the weekday, with Sunday as 0: the epoch fell on a
// Thursday, so its row ends in 4. The row for 2100 lies beyond 2147483647, the largest signed
// 32-bit second count.
const CivilCase kCivilCases[] = {
    {"epoch", 0, {1970, 1, 1, 0, 0, 0, 0, 4}},
    {"last second before the epoch", -1, {1969, 12, 31, 23, 59, 59, 0, 3}},
    {"leap day", 1709208000, {2024, 2, 29, 12, 0, 0, 0, 4}},
    {"day after leap day", 1709251200, {2024, 3, 1, 0, 0, 0, 0, 5}},
    {"past 32-bit time", 4102444800, {2100, 1, 1, 0, 0, 0, 0, 5}},
    {"new year's eve", 1704067199, {2023, 12, 31, 23, 59, 59, 0, 0}},
};

TEST(CivilTimeTest, BreaksDownAndBuildsBack) {
  for (const CivilCase& c : kCivilCases) {
    SCOPED_TRACE(c.name);
    const IClock::TimePoint t{seconds(c.seconds)};
    EXPECT_EQ(ToCivil(t), c.civil);
    EXPECT_EQ(SecondsSinceEpoch(FromCivil(c.civil.year, c.civil.month, c.civil.day, c.civil.hour,
                                          c.civil.minute, c.civil.second)),
              c.seconds);
  }
}

// Out-of-range fields carry into the next larger one. Day 0 is the last day of the month before,
// so 0 March 2024 is 29 February.
TEST(CivilTimeTest, FieldsRollOver) {
  EXPECT_EQ(FromCivil(2023, 13, 1), FromCivil(2024, 1, 1));
  EXPECT_EQ(FromCivil(2024, 0, 1), FromCivil(2023, 12, 1));
  EXPECT_EQ(FromCivil(2024, 1, 32), FromCivil(2024, 2, 1));
  EXPECT_EQ(FromCivil(2024, 1, 1, 24), FromCivil(2024, 1, 2));
  EXPECT_EQ(FromCivil(2024, 3, 0), FromCivil(2024, 2, 29));
}

// Rounding is towards the past, not towards zero: -500 ms belongs to second -1, where plain
// integer division would give 0.
TEST(CivilTimeTest, SecondsRoundDownBeforeTheEpoch) {
  EXPECT_EQ(SecondsSinceEpoch(IClock::TimePoint(milliseconds(-500))), -1);
  EXPECT_EQ(SecondsSinceEpoch(IClock::TimePoint(milliseconds(1999))), 1);
  EXPECT_EQ(ToCivil(IClock::TimePoint(milliseconds(1250))).millisecond, 250);
}

TEST(FakeClockTest, StartsAtAKnownInstant) {
  FakeClock clock;
  EXPECT_EQ(clock.UtcNow(), FromCivil(2024, 1, 1));
  EXPECT_EQ(clock.UtcOffsetSeconds(), 0);
  EXPECT_EQ(clock.MonotonicSeconds(), 0);
}

// At +7 hours, 20:30 becomes 27:30, which is 03:30 on the next day, so the date and weekday must
// move as well.
TEST(FakeClockTest, LocalTimeFollowsTheOffset) {
  struct Case {
    int offset;
    CivilTime local;
  };
  // 2024-01-01 20:30:00 UTC seen from several time zones.
  const Case cases[] = {
      {0, {2024, 1, 1, 20, 30, 0, 0, 1}},
      {7 * 3600, {2024, 1, 2, 3, 30, 0, 0, 2}},
      {-5 * 3600, {2024, 1, 1, 15, 30, 0, 0, 1}},
      {5 * 3600 + 1800, {2024, 1, 2, 2, 0, 0, 0, 2}},
  };
  FakeClock clock;
  clock.SetUtcNow(FromCivil(2024, 1, 1, 20, 30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    clock.SetUtcOffsetSeconds(c.offset);
    EXPECT_EQ(ToCivil(clock.LocalNow()), c.local);
    EXPECT_EQ(clock.LocalSeconds(), clock.UtcSeconds() + c.offset);
    // Changing the offset must not move the underlying UTC instant.
    EXPECT_EQ(clock.UtcNow(), FromCivil(2024, 1, 1, 20, 30));
  }
}

// The local time is turned back into UTC with the offset already set: 23:00 at +3 hours is stored
// as 20:00 UTC.
TEST(FakeClockTest, SetLocalNowKeepsTheOffset) {
  FakeClock clock;
  clock.SetUtcOffsetSeconds(3 * 3600);
  clock.SetLocalNow(FromCivil(2024, 6, 1, 23));
  EXPECT_EQ(clock.UtcNow(), FromCivil(2024, 6, 1, 20));
  EXPECT_EQ(clock.LocalSeconds(), SecondsSinceEpoch(FromCivil(2024, 6, 1, 23)));
}

TEST(FakeClockTest, AdvanceMovesWallAndMonotonicButOnlyWallGoesBack) {
  FakeClock clock;
  clock.Advance(1.5);
  EXPECT_EQ(clock.UtcNow(), FromCivil(2024, 1, 1) + milliseconds(1500));
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 1.5);

  clock.Advance(-3600);  // the player turns the date back
  // Going back an hour from 00:00:01.5 lands on the previous day and year, while the monotonic
  // reading stays at 1.5.
  EXPECT_EQ(clock.UtcNow(), FromCivil(2023, 12, 31, 23) + milliseconds(1500));
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 1.5);

  clock.SetUtcSeconds(0);
  EXPECT_EQ(clock.UtcSeconds(), 0);
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 1.5);
}

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once setenv changes the variable.
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again; the destructor does the same after restoring it.
    tzset();
  }
  ~ScopedTimeZone() {
    if (_old) {
      setenv("TZ", _old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Empty when TZ was not set at all, which the destructor restores by removing the variable
  // rather than setting it to "".
  std::optional<std::string> _old;
};

TEST(SystemClockTest, ReadsTheOsClockAndTimeZone) {
  SystemClock clock;
  // The two clocks are read one after the other, so a small difference is allowed.
  EXPECT_LE(std::llabs(clock.UtcSeconds() - static_cast<int64_t>(std::time(nullptr))), 2);
  {
    ScopedTimeZone tz("XST-5:30");  // POSIX: five and a half hours east of UTC
    EXPECT_EQ(clock.UtcOffsetSeconds(), 5 * 3600 + 1800);
    EXPECT_EQ(clock.LocalSeconds() - clock.UtcSeconds(), 5 * 3600 + 1800);
  }
  {
    // POSIX signs are reversed from the usual notation: "+8" means eight hours west, so the offset
    // is negative. The inner scopes restore TZ before the next zone is set.
    ScopedTimeZone tz("XST+8");
    EXPECT_EQ(clock.UtcOffsetSeconds(), -8 * 3600);
  }
  const double first = clock.MonotonicSeconds();
  EXPECT_GE(first, 0);
  EXPECT_GE(clock.MonotonicSeconds(), first);
}

}  // namespace
}  // namespace eng
