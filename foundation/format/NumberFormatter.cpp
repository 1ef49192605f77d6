/*
 * Turns counters into short texts. The one-argument form picks the suffix itself in float
 * arithmetic; the form with decimal places converts to Decimal and leaves unit and rounding to
 * StringUtils.
 */
#include "foundation/format/NumberFormatter.h"

#include <cmath>

#include "foundation/format/FormatUtils.h"
#include "foundation/format/StringUtils.h"

namespace ropefall {

std::string NumberFormatter::FormatNumber(float n) {
  // Tested first because NaN fails the comparisons below and would fall through to the "B" line.
  if (!std::isfinite(n)) return FormatUtils::NonFinite(n);
  if (n < 1000.f) return FormatUtils::Format(n, "0");
  if (n < 1000000.f) return FormatUtils::Format(n / 1000.f, "0.#") + "K";
  if (n < 1000000000.f) return FormatUtils::Format(n / 1000000.f, "0.#") + "M";
  return FormatUtils::Format(n / 1000000000.f, "0.#") + "B";
}

std::string NumberFormatter::FormatNumber(float n, int decimalPlaces) {
  if (!std::isfinite(n)) return FormatUtils::NonFinite(n);
  return StringUtils::FormatMoneyK(Decimal::FromFloat(n), decimalPlaces);
}

}  // namespace ropefall
