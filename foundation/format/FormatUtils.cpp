/*
 * Turns numbers into display text by way of a string of decimal digits. A float, double or integer
 * becomes a Decimal, the pattern decides on shift and rounding, and ToFixed or ToGeneral lays out
 * the digits with the culture's separators. The numeric Format overloads meet in the one that
 * takes a Decimal, which handles letter patterns itself and leaves pictures to ParseCustom. Code
 * that changes a Decimal's digits must finish with Normalise, because the rounding and zero tests
 * rely on there being no outer zeros.
 */
#include "foundation/format/FormatUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace ropefall {
namespace {

constexpr int kIntegerPrecision = 19;  // every digit of an int64, never an exponent

struct CustomPattern {
  std::string prefix;
  std::string suffix;
  int minInteger = 0;
  int minFraction = 0;
  int maxFraction = 0;
  bool grouping = false;
  int powerShift = 0;  // +2 per '%', -3 per scaling comma
  bool hasDigits = false;
};

// Walks the picture once, left to right. Literals go to the prefix until the first placeholder or
// point and to the suffix from then on. "#,##0.00" gives grouping, minInteger 1, and 2 for both
// fraction limits.
CustomPattern ParseCustom(std::string_view pattern) {
  CustomPattern p;
  bool started = false;  // a placeholder or the point was seen
  bool seenPoint = false;
  bool pendingComma = false;  // a comma after integer placeholders, not yet followed by one
  int integerPlaceholders = 0;
  int integerFromFirstZero = -1;  // placeholders from the first '0' to the point
  int fractionPlaceholders = 0;
  std::string* literal = &p.prefix;
  auto addLiteral = [&](char c) {
    if (started) literal = &p.suffix;
    *literal += c;
  };
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '0' || c == '#') {
      if (!p.suffix.empty()) p.suffix.clear();  // text between digits is not kept
      started = true;
      p.hasDigits = true;
      if (seenPoint) {
        ++fractionPlaceholders;
        // Takes the position, not a tally of zeros, so a '#' before a '0' is forced too: "0.#0"
        // has a minimum of two.
        if (c == '0') p.minFraction = fractionPlaceholders;
      } else {
        // A comma means grouping only once another integer placeholder follows it; otherwise it
        // scales.
        if (pendingComma) p.grouping = true;
        pendingComma = false;
        ++integerPlaceholders;
        if (c == '0' && integerFromFirstZero < 0) integerFromFirstZero = 0;
        // Placeholders after the first '0' count whichever kind they are, so "0##" pads to three
        // digits.
        if (integerFromFirstZero >= 0) ++integerFromFirstZero;
      }
    } else if (c == '.') {
      if (!seenPoint) {
        if (pendingComma) p.powerShift -= 3;
        pendingComma = false;
        seenPoint = true;
        started = true;
      }
    } else if (c == ',') {
      if (started && !seenPoint && integerPlaceholders > 0) {
        if (pendingComma) p.powerShift -= 3;  // ",," scales twice
        pendingComma = true;
      }
    } else if (c == '%') {
      p.powerShift += 2;
      addLiteral(c);
    } else if (c == '\'' || c == '"') {
      // Quoted characters are copied without being read as pattern signs. An unclosed quote runs
      // to the end of the picture.
      size_t j = i + 1;
      while (j < pattern.size() && pattern[j] != c) addLiteral(pattern[j++]);
      i = j;
    } else if (c == '\\') {
      if (i + 1 < pattern.size()) addLiteral(pattern[++i]);
    } else {
      addLiteral(c);
    }
  }
  // A comma left at the end of the picture divides by a thousand, so "0," shows 12345 as "12".
  if (pendingComma) p.powerShift -= 3;
  p.minInteger = integerFromFirstZero < 0 ? 0 : integerFromFirstZero;
  p.maxFraction = fractionPlaceholders;
  return p;
}

}  // namespace

// Digits come from printf, which writes the exact binary value correctly rounded, so the
// seven (or fifteen) digits are the decimal a player would expect to see.
Decimal Decimal::FromDouble(double value, int significant) {
  Decimal d;
  // A value that is not finite becomes zero here, so the Format overloads answer it with NonFinite
  // before they convert.
  if (!std::isfinite(value) || value == 0) return d;
  if (significant < 1) significant = 1;
  if (significant > 17) significant = 17;
  char buf[64];
  // The %e form writes one digit before the point, hence the precision of one less: 1234.5 with
  // seven digits gives 1.234500e+03.
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, value);
  const char* p = buf;
  if (*p == '-') {
    d._negative = true;
    ++p;
  }
  while (*p && *p != 'e') {
    // Keeping digits only also drops the point, whichever character the C locale uses for it.
    if (std::isdigit(static_cast<unsigned char>(*p))) d._digits += *p;
    ++p;
  }
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  // The stored point stands before the first digit, not after it, so 1.2345e+03 is held as 0.12345
  // x 10^4.
  d._point = exponent + 1;
  d.Normalise();
  return d;
}

// Widening to double is exact, so the seven digits are those of the float itself.
Decimal Decimal::FromFloat(float value) { return FromDouble(static_cast<double>(value), 7); }

Decimal Decimal::FromInt(int64_t value) {
  Decimal d;
  if (value == 0) return d;
  d._negative = value < 0;
  // Unsigned so that INT64_MIN keeps its digits.
  uint64_t magnitude =
      d._negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // The remainder yields the lowest digit first, so the digits are gathered backwards and turned
  // round afterwards.
  std::string reversed;
  while (magnitude > 0) {
    reversed += static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  d._digits.assign(reversed.rbegin(), reversed.rend());
  d._point = static_cast<int>(d._digits.size());
  d.Normalise();
  return d;
}

// Restores the form the other methods assume. Dropping a leading zero lowers the point with it, so
// "05" with point 2 becomes "5" with point 1, still 5. Trailing zeros go without touching the
// point. Zero loses its sign, which keeps "-0" off the screen.
void Decimal::Normalise() {
  size_t lead = 0;
  while (lead < _digits.size() && _digits[lead] == '0') ++lead;
  if (lead > 0) {
    _digits.erase(0, lead);
    _point -= static_cast<int>(lead);
  }
  while (!_digits.empty() && _digits.back() == '0') _digits.pop_back();
  if (_digits.empty()) {
    _negative = false;
    _point = 0;
  }
}

Decimal Decimal::Shifted(int power) const {
  Decimal d = *this;
  if (!d.IsZero()) d._point += power;
  return d;
}

// Decides by the first digit to be dropped. For 1.25 to one place the digits are 125 and the point
// is 1, so two digits stay and the 5 is an exact midpoint: 1.3 away from zero, 1.2 to even.
Decimal Decimal::Rounded(int decimals, MidpointRounding mode) const {
  if (IsZero()) return *this;
  const int length = static_cast<int>(_digits.size());
  const int keep = _point + decimals;  // digits that stay
  if (keep >= length) return *this;
  if (keep < 0) return Decimal();  // below half of the last kept place
  // With keep at 0 no digit stays, yet the number can still round up: 0.6 to no places becomes 1.
  const char next = _digits[static_cast<size_t>(keep)];
  bool up;
  if (next != '5') {
    up = next > '5';
  } else if (keep + 1 < length) {
    up = true;  // digits after the 5 (never trailing zeros once normalised)
  } else if (mode == MidpointRounding::AwayFromZero) {
    up = true;
  } else {
    // With no kept digit the one before the midpoint counts as an even 0, so 0.5 rounds to 0 in
    // this mode.
    const char previous = keep > 0 ? _digits[static_cast<size_t>(keep - 1)] : '0';
    up = ((previous - '0') % 2) == 1;
  }
  Decimal d;
  d._negative = _negative;
  d._digits = _digits.substr(0, static_cast<size_t>(keep));
  d._point = _point;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d._digits[static_cast<size_t>(i)] == '9') {
      d._digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d._digits[static_cast<size_t>(i)];
    } else {
      // The carry ran past the first digit, so the number gains a place: 9.96 to one place turns
      // 99 into 100 and moves the point from 1 to 2, giving 10.
      d._digits.insert(d._digits.begin(), '1');
      ++d._point;
    }
  }
  d.Normalise();
  return d;
}

Decimal Decimal::RoundedSignificant(int significant, MidpointRounding mode) const {
  if (IsZero()) return *this;
  // Rounded adds the point back, so exactly `significant` digits are kept whatever the size of the
  // number.
  return Rounded(significant - _point, mode);
}

Decimal Decimal::Truncated(int decimals) const {
  if (IsZero()) return *this;
  const int keep = _point + decimals;
  if (keep >= static_cast<int>(_digits.size())) return *this;
  // Cutting cannot carry, so unlike in Rounded a keep of 0 already means zero.
  if (keep <= 0) return Decimal();
  Decimal d = *this;
  d._digits.resize(static_cast<size_t>(keep));
  d.Normalise();
  return d;
}

std::string Decimal::ToFixed(int minInteger, int minFraction, bool grouping,
                             const NumberCulture& culture) const {
  const int length = static_cast<int>(_digits.size());
  std::string integer;
  std::string fraction;
  if (_point > 0) {
    integer = _digits.substr(0, static_cast<size_t>(std::min(_point, length)));
    // Puts back the zeros that Normalise cut: 1200 is held as "12" with point 4.
    if (_point > length) integer.append(static_cast<size_t>(_point - length), '0');
  }
  if (_point < length) {
    if (_point >= 0) {
      fraction = _digits.substr(static_cast<size_t>(_point));
    } else {
      // A negative point stands for zeros after the decimal separator: 0.0012 is "12" with point
      // -2.
      fraction.assign(static_cast<size_t>(-_point), '0');
      fraction += _digits;
    }
  }
  // A minInteger of 0 leaves the integer part empty for values below one, so "#.#" shows 0.5 as
  // ".5".
  if (static_cast<int>(integer.size()) < minInteger) {
    integer.insert(0, static_cast<size_t>(minInteger) - integer.size(), '0');
  }
  if (static_cast<int>(fraction.size()) < minFraction) {
    fraction.append(static_cast<size_t>(minFraction) - fraction.size(), '0');
  }
  std::string out;
  if (_negative) out += '-';
  if (grouping && integer.size() > 3) {
    // The first group takes what is left over by three, so 1234567 splits into 1, 234 and 567.
    const size_t first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
    out.append(integer, 0, first);
    for (size_t i = first; i < integer.size(); i += 3) {
      out += culture.groupSeparator;
      out.append(integer, i, 3);
    }
  } else {
    out += integer;
  }
  if (!fraction.empty()) {
    out += culture.decimalSeparator;
    out += fraction;
  }
  return out;
}

std::string Decimal::ToGeneral(int precision, const NumberCulture& culture) const {
  if (precision < 1) precision = 1;
  const Decimal r = RoundedSignificant(precision, MidpointRounding::AwayFromZero);
  if (r.IsZero()) return "0";
  // Read after rounding, since rounding can add a place: 9999999.6 at precision 7 becomes 1E+07.
  const int exponent = r._point - 1;
  if (exponent >= precision || exponent < -4) {
    std::string out;
    if (r._negative) out += '-';
    out += r._digits[0];
    if (r._digits.size() > 1) {
      out += culture.decimalSeparator;
      out.append(r._digits, 1, std::string::npos);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += buf;
    return out;
  }
  return r.ToFixed(1, 0, false, culture);
}

std::string FormatUtils::NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return {};
}

std::string FormatUtils::Format(const Decimal& value, std::string_view pattern,
                                int generalPrecision, const NumberCulture& culture) {
  if (pattern.empty()) return value.ToGeneral(generalPrecision, culture);
  const char letter = pattern[0];
  if (std::isalpha(static_cast<unsigned char>(letter))) {
    const std::string_view rest = pattern.substr(1);
    // At most two digits may follow the letter. "N2" is a standard pattern, while "Lv 0" is read
    // as a picture.
    bool allDigits = rest.size() <= 2;
    for (char c : rest) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
    if (allDigits) {
      // The view need not end in a null character, so atoi gets a string copy. -1 marks a letter
      // without a number.
      const int n = rest.empty() ? -1 : std::atoi(std::string(rest).c_str());
      switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'G':
          return value.ToGeneral(n > 0 ? n : generalPrecision, culture);
        case 'N': {
          const int places = n < 0 ? 2 : n;
          return value.Rounded(places, MidpointRounding::AwayFromZero)
              .ToFixed(1, places, true, culture);
        }
        case 'F': {
          const int places = n < 0 ? 2 : n;
          return value.Rounded(places, MidpointRounding::AwayFromZero)
              .ToFixed(1, places, false, culture);
        }
        case 'D':
          // The value is whole when the point is not before the last digit: 120 is "12" with point
          // 3, while 1.5 is "15" with point 1.
          if (value.IsZero() || value.Point() >= static_cast<int>(value.Digits().size())) {
            return value.ToFixed(n < 1 ? 1 : n, 0, false, culture);
          }
          eng::Log::Error("[Format]",
                          "pattern \"" + std::string(pattern) + "\" needs a whole number");
          return value.ToGeneral(generalPrecision, culture);
        default:
          break;
      }
      eng::Log::Error("[Format]", "unknown number pattern \"" + std::string(pattern) + "\"");
      return value.ToGeneral(generalPrecision, culture);
    }
  }
  const CustomPattern p = ParseCustom(pattern);
  // A picture without placeholders shows its literal text alone, not the value.
  if (!p.hasDigits) return p.prefix + p.suffix;
  // The shift comes first so that rounding applies to the number shown: 0.1234 with "0.#%" becomes
  // 12.34, then "12.3%".
  const Decimal rounded =
      value.Shifted(p.powerShift).Rounded(p.maxFraction, MidpointRounding::AwayFromZero);
  std::string digits = rounded.ToFixed(p.minInteger, p.minFraction, p.grouping, culture);
  const bool negative = rounded.IsNegative();
  // The minus moves from the digits to before the prefix, so -5 with "$0" is "-$5".
  if (negative) digits.erase(0, 1);
  return (negative ? "-" : "") + p.prefix + digits + p.suffix;
}

std::string FormatUtils::Format(float value, std::string_view pattern,
                                const NumberCulture& culture) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Format(Decimal::FromFloat(value), pattern, 7, culture);
}

std::string FormatUtils::Format(double value, std::string_view pattern,
                                const NumberCulture& culture) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Format(Decimal::FromDouble(value), pattern, 15, culture);
}

std::string FormatUtils::Format(int64_t value, std::string_view pattern,
                                const NumberCulture& culture) {
  return Format(Decimal::FromInt(value), pattern, kIntegerPrecision, culture);
}

std::string FormatUtils::DefaultFloat(float value, const NumberCulture& culture) {
  return Format(value, "", culture);
}

std::string FormatUtils::DefaultDouble(double value, const NumberCulture& culture) {
  return Format(value, "", culture);
}

}  // namespace ropefall
