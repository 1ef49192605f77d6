#pragma once
// The short counter text of the game: whole numbers below a thousand, then one optional
// decimal and "K", "M" or "B" (1500 -> "1.5K", 999999 -> "1000K").

#include <cstdint>
#include <string>

namespace ropefall {

class NumberFormatter {
 public:
  // Thresholds and divisions in single precision; "0" below 1000 (negatives included), else
  // "0.#" of the scaled value with its suffix. Midpoints go away from zero (1250 -> "1.3K").
  static std::string FormatNumber(float n);
  static std::string FormatNumber(int n) { return FormatNumber(static_cast<float>(n)); }
  static std::string FormatNumber(int64_t n) { return FormatNumber(static_cast<float>(n)); }
  // The same scaling with `decimalPlaces` decimals, midpoints to even: StringUtils::FormatMoneyK
  // of the float's seven-digit decimal.
  static std::string FormatNumber(float n, int decimalPlaces);
};

}  // namespace ropefall
