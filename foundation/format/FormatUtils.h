#pragma once
// The one place numbers become display text. Every formatter of the game goes through here,
// so rounding and separators are the same on every screen and pinned by one table test.
//
// Rounding happens on decimal digits, never on binary values: a float is first written as its
// decimal of seven significant digits (a double: fifteen), then rounded to the pattern. Pattern
// rounding sends midpoints away from zero, so 1.25f shown with "0.#" is "1.3". Formatters that
// round midpoints to even say so and pass MidpointRounding::ToEven. A value that rounds to zero
// is written without a minus sign.
//
// Patterns: "" or "G" (general: seven significant digits for floats, fifteen for doubles, the
// whole number for integers; exponent form "1E+07" when the decimal exponent is at least the
// precision or below -4), "N<n>" (grouped, n decimals), "F<n>" (fixed, n decimals), "D<n>"
// (integers, at least n digits), and custom pictures of '0' (digit), '#' (optional digit), '.',
// ',' (grouping), '%' (times 100) with literal text before and after ("0", "0.#", "0.0", "00",
// "#,##0.00"). An unknown pattern is logged and gives the general text.
//
// Display runs in the invariant culture on desktop ("." decimal, "," groups); FormatMoney's
// grouped thousands use the fixed culture that groups with "." (DotGrouping).

#include <cstdint>
#include <string>
#include <string_view>

namespace ropefall {

struct NumberCulture {
  char decimalSeparator = '.';
  char groupSeparator = ',';

  static constexpr NumberCulture Invariant() { return {'.', ','}; }
  // Groups with "." and separates decimals with "," (as in "1.234,5").
  static constexpr NumberCulture DotGrouping() { return {',', '.'}; }
  // The device's culture for display: invariant on every platform we build for.
  static constexpr NumberCulture Device() { return Invariant(); }
};

enum class MidpointRounding { AwayFromZero, ToEven };

// A finite decimal number held as digits: value = 0.d1d2...dn x 10^point, no leading or
// trailing zero digits; zero has no digits and is never negative.
class Decimal {
 public:
  Decimal() = default;
  static Decimal FromFloat(float value);                          // 7 significant digits
  static Decimal FromDouble(double value, int significant = 15);  // 1..17 significant digits
  static Decimal FromInt(int64_t value);                          // exact

  bool IsZero() const { return _digits.empty(); }
  bool IsNegative() const { return _negative; }
  const std::string& Digits() const { return _digits; }
  int Point() const { return _point; }
  // True when |value| >= 10^power (power >= 0).
  bool MagnitudeAtLeastPow10(int power) const { return !IsZero() && _point > power; }
  bool IsAtLeastPow10(int power) const { return !_negative && MagnitudeAtLeastPow10(power); }

  // The value times 10^power (exact).
  Decimal Shifted(int power) const;
  // Rounded to `decimals` places after the point (negative: to tens, hundreds...).
  Decimal Rounded(int decimals, MidpointRounding mode) const;
  Decimal RoundedSignificant(int significant, MidpointRounding mode) const;
  // Cut toward zero to `decimals` places.
  Decimal Truncated(int decimals) const;

  // Fixed notation of the digits as they stand (round first): at least `minInteger` integer
  // digits and `minFraction` fraction digits, optionally grouped by three.
  std::string ToFixed(int minInteger, int minFraction, bool grouping,
                      const NumberCulture& culture = NumberCulture::Device()) const;
  // General notation with at most `precision` significant digits (midpoints away from zero).
  std::string ToGeneral(int precision,
                        const NumberCulture& culture = NumberCulture::Device()) const;

 private:
  void Normalise();

  bool _negative = false;
  std::string _digits;
  int _point = 0;
};

class FormatUtils {
 public:
  static std::string Format(float value, std::string_view pattern,
                            const NumberCulture& culture = NumberCulture::Device());
  static std::string Format(double value, std::string_view pattern,
                            const NumberCulture& culture = NumberCulture::Device());
  static std::string Format(int64_t value, std::string_view pattern,
                            const NumberCulture& culture = NumberCulture::Device());
  static std::string Format(int value, std::string_view pattern,
                            const NumberCulture& culture = NumberCulture::Device()) {
    return Format(static_cast<int64_t>(value), pattern, culture);
  }
  // Formats a decimal already made from its source; `generalPrecision` serves "" and "G".
  static std::string Format(const Decimal& value, std::string_view pattern, int generalPrecision,
                            const NumberCulture& culture = NumberCulture::Device());

  // The default text of a float (seven significant digits) and of a double (fifteen).
  static std::string DefaultFloat(float value,
                                  const NumberCulture& culture = NumberCulture::Device());
  static std::string DefaultDouble(double value,
                                   const NumberCulture& culture = NumberCulture::Device());

  // "NaN", "Infinity" or "-Infinity" for a value that is not finite; empty otherwise.
  static std::string NonFinite(double value);
};

}  // namespace ropefall
