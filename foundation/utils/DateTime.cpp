/*
 * Does calendar arithmetic and text formatting on a wall-clock time point that carries its kind.
 * The Add methods, Date and the conversions return new values through FromWallClock. The UTC
 * offset is asked from the platform clock when a conversion or an offset specifier needs it.
 * ToString first expands a one-letter standard pattern, then walks the pattern run by run, with
 * the helpers above it writing padded numbers and offsets.
 */
#include "foundation/utils/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace ropefall {
namespace {

using namespace std::chrono;

const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Fractional amounts are rounded to the microsecond, so AddDays(0.5) is exactly 12 hours.
DateTime::TimePoint AddScaled(DateTime::TimePoint wall, double amount, double microsPerUnit) {
  // Rounded before the cast, which alone would cut off the fraction and lose a microsecond
  // whenever the product falls just below a whole number.
  const double micros = std::round(amount * microsPerUnit);
  return wall +
         duration_cast<DateTime::TimePoint::duration>(microseconds(static_cast<int64_t>(micros)));
}

void AppendPadded(std::string& out, int64_t value, int width) {
  char buf[32];
  // The sign is written apart from the padding, so width counts digits only: -5 at width 2 gives
  // "-05". Width is a minimum, and 123 at width 2 stays "123".
  if (value < 0) {
    out += '-';
    value = -value;
  }
  std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
  out += buf;
}

void AppendOffset(std::string& out, int offsetSeconds, int count) {
  out += offsetSeconds < 0 ? '-' : '+';
  // With the sign already written, the division works on a positive number. An offset of 19800 s
  // gives "+5", "+05" or "+05:30" for a count of 1, 2 or 3.
  const int total = std::abs(offsetSeconds);
  const int hours = total / 3600;
  const int minutes = (total % 3600) / 60;
  if (count == 1) {
    AppendPadded(out, hours, 1);
  } else {
    AppendPadded(out, hours, 2);
    if (count >= 3) {
      out += ':';
      AppendPadded(out, minutes, 2);
    }
  }
}

std::string_view StandardPattern(char letter) {
  switch (letter) {
    case 'd':
      return "MM/dd/yyyy";
    case 'D':
      return "dddd, dd MMMM yyyy";
    case 't':
      return "HH:mm";
    case 'T':
      return "HH:mm:ss";
    case 'f':
      return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
      return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
      return "MM/dd/yyyy HH:mm";
    case 'G':
      return "MM/dd/yyyy HH:mm:ss";
    case 'M':
    case 'm':
      return "MMMM dd";
    case 'Y':
    case 'y':
      return "yyyy MMMM";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
      // The quoted Z is plain text and ToString converts nothing, so call ToUniversalTime first
      // when the output must be UTC.
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    default:
      // An empty result means an unknown letter; ToString logs it and returns an empty string.
      return {};
  }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _wall(eng::FromCivil(year, month, day, hour, minute, second) + milliseconds(millisecond)),
      _kind(kind) {}

DateTime DateTime::FromWallClock(TimePoint wall, DateTimeKind kind) { return DateTime(wall, kind); }

int DateTime::UtcOffsetSeconds() {
  // Without an engine there is no clock to ask; UTC is the only safe answer.
  if (!eng::Engine::Current()) return 0;
  return eng::Platform::Get().Clock().UtcOffsetSeconds();
}

DateTime DateTime::Now() {
  return FromWallClock(eng::Platform::Get().Clock().LocalNow(), DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
  return FromWallClock(eng::Platform::Get().Clock().UtcNow(), DateTimeKind::Utc);
}

DateTime DateTime::Today() { return Now().Date(); }

int DateTime::DayOfYear() const {
  const DateTime first(Year(), 1, 1);
  // Counts from 1: January 1 is 0 days after itself and gives 1, February 1 gives 32.
  return static_cast<int>(floor<days>(Date()._wall - first._wall).count()) + 1;
}

// floor goes back to midnight for dates before 1970 as well, which also keeps TimeOfDay from being
// negative.
DateTime DateTime::Date() const { return FromWallClock(TimePoint(floor<days>(_wall)), _kind); }

TimeSpan DateTime::TimeOfDay() const { return duration_cast<TimeSpan>(_wall - floor<days>(_wall)); }

DateTime DateTime::AddDays(double v) const {
  // A day is a fixed 86400 s on the wall clock, so whole days keep the time of day, and the kind
  // is carried over.
  return FromWallClock(AddScaled(_wall, v, 86400e6), _kind);
}
DateTime DateTime::AddHours(double v) const {
  return FromWallClock(AddScaled(_wall, v, 3600e6), _kind);
}
DateTime DateTime::AddMinutes(double v) const {
  return FromWallClock(AddScaled(_wall, v, 60e6), _kind);
}
DateTime DateTime::AddSeconds(double v) const {
  return FromWallClock(AddScaled(_wall, v, 1e6), _kind);
}
DateTime DateTime::AddMilliseconds(double v) const {
  return FromWallClock(AddScaled(_wall, v, 1e3), _kind);
}

DateTime DateTime::ToUniversalTime() const {
  // A time of another kind than Utc is taken as local wall time: at an offset of 19800 s, 12:00
  // becomes 06:30.
  if (_kind == DateTimeKind::Utc) return *this;
  return FromWallClock(_wall - seconds(UtcOffsetSeconds()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (_kind == DateTimeKind::Local) return *this;
  return FromWallClock(_wall + seconds(UtcOffsetSeconds()), DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view format) const {
  if (format.empty()) format = "G";
  // A single letter is read as a standard pattern, so "d" gives the whole date. "%d" has two
  // characters, passes this test and gives the day number alone.
  if (format.size() == 1) {
    const std::string_view standard = StandardPattern(format[0]);
    if (standard.empty()) {
      eng::Log::Error("[DateTime]", "unknown date pattern \"" + std::string(format) + "\"");
      return {};
    }
    format = standard;
  }
  const eng::CivilTime c = Civil();
  // 100 ns units within the second, for the fraction specifiers.
  const int64_t ticks = duration_cast<nanoseconds>(_wall - floor<seconds>(_wall)).count() / 100;
  std::string out;
  size_t i = 0;
  // Each pass handles one run of the same character, and the length of the run picks the form: "d"
  // 5, "dd" 05, "ddd" Sun, "dddd" Sunday.
  while (i < format.size()) {
    const char ch = format[i];
    size_t count = 1;
    while (i + count < format.size() && format[i + count] == ch) ++count;
    switch (ch) {
      case 'd':
        if (count == 1)
          AppendPadded(out, c.day, 1);
        else if (count == 2)
          AppendPadded(out, c.day, 2);
        else if (count == 3)
          out.append(kDayNames[c.weekday], 3);
        else
          out += kDayNames[c.weekday];
        break;
      case 'M':
        if (count <= 2)
          AppendPadded(out, c.month, static_cast<int>(count));
        else if (count == 3)
          out.append(kMonthNames[c.month - 1], 3);
        else
          out += kMonthNames[c.month - 1];
        break;
      case 'y':
        // One or two letters keep the last two digits of the year: 2005 gives "5" for "y", "05"
        // for "yy" and "2005" for "yyyy".
        if (count <= 2)
          AppendPadded(out, c.year % 100, static_cast<int>(count));
        else
          AppendPadded(out, c.year, static_cast<int>(count));
        break;
      case 'H':
        AppendPadded(out, c.hour, count >= 2 ? 2 : 1);
        break;
      case 'h':
        // Maps 0-23 to 12, 1-11, 12, 1-11: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 %
        // 12 + 1 = 1.
        AppendPadded(out, (c.hour + 11) % 12 + 1, count >= 2 ? 2 : 1);
        break;
      case 'm':
        AppendPadded(out, c.minute, count >= 2 ? 2 : 1);
        break;
      case 's':
        AppendPadded(out, c.second, count >= 2 ? 2 : 1);
        break;
      case 't': {
        const char* designator = c.hour < 12 ? "AM" : "PM";
        out.append(designator, count >= 2 ? 2 : 1);
        break;
      }
      case 'f':
      case 'F': {
        const size_t digits = count > 7 ? 7 : count;
        int64_t value = ticks;
        // Cuts the seven-digit fraction to the digits asked for, without rounding. A quarter
        // second is 2500000 ticks; "fff" divides by 10 four times and gives 250.
        for (size_t k = digits; k < 7; ++k) value /= 10;
        std::string text;
        AppendPadded(text, value, static_cast<int>(digits));
        // "F" also drops trailing zeros, so the same quarter second under "FFF" is "25".
        if (ch == 'F') {
          while (!text.empty() && text.back() == '0') text.pop_back();
          // An empty optional fraction takes its point with it.
          if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += text;
        break;
      }
      case 'g':
        out += "A.D.";
        break;
      case 'K':
        // A kind that is neither Utc nor Local writes nothing.
        if (_kind == DateTimeKind::Utc)
          out += 'Z';
        else if (_kind == DateTimeKind::Local)
          AppendOffset(out, UtcOffsetSeconds(), 3);
        break;
      case 'z':
        // Unlike "K", this writes the device's offset whatever the kind.
        AppendOffset(out, UtcOffsetSeconds(), static_cast<int>(count > 3 ? 3 : count));
        break;
      case '\'':
      case '"': {
        // Quoted literal: everything up to the matching quote, escapes included.
        size_t j = i + 1;
        while (j < format.size() && format[j] != ch) {
          // A backslash makes the next character literal, so the quote mark itself can stand
          // inside the text.
          if (format[j] == '\\' && j + 1 < format.size()) ++j;
          out += format[j];
          ++j;
        }
        // Moves past the closing quote and skips the step by count at the end of the loop, because
        // count may span adjacent quotes: an empty literal of two quotes has a count of 2.
        i = j + 1;
        continue;
      }
      case '\\':
        // A backslash that ends the pattern writes nothing.
        if (i + 1 < format.size()) out += format[i + 1];
        i += 2;
        continue;
      case '%':
        i += 1;  // marks a one-letter custom pattern
        continue;
      default:
        out.append(count, ch);  // ':' and '/' are the invariant separators themselves
        break;
    }
    // Steps over the whole run, since its specifier has already used every letter of it.
    i += count;
  }
  return out;
}

}  // namespace ropefall
