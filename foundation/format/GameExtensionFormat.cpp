/*
 * Builds short money texts and splits joined names into words. FormatMoneyK rounds its K and M
 * amounts through Decimal, whereas ConvertCoin cuts digits from the whole part and takes the
 * suffix from SetTail.
 */
#include "foundation/format/GameExtensionFormat.h"

#include <cmath>
#include <cstdio>

#include "foundation/format/FormatUtils.h"

namespace ropefall::GameExtension {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Shifting the point divides without binary error, so midpoints are exact: 1225 gives "1.22K" and
// 1235 gives "1.24K". ToGeneral leaves out trailing zeros, as in "1.5K".
std::string Scaled(int64_t value, int power, const char* suffix) {
  return Decimal::FromInt(value)
             .Shifted(-power)
             .Rounded(2, MidpointRounding::ToEven)
             .ToGeneral(15) +
         suffix;
}

}  // namespace

std::string FormatMoneyK(int64_t value) {
  // Negative amounts also end here and are written in full.
  if (value < 1000) return std::to_string(value);
  // The suffix is chosen before rounding, so 999999 becomes "1000K".
  if (value < 1000000) return Scaled(value, 3, "K");
  if (value < 1000000000) return Scaled(value, 6, "M");
  return std::to_string(value / 1000000000) + "B";
}

std::string SetTail(int digitCountMinusOne) {
  if (digitCountMinusOne < 0) return {};
  switch (digitCountMinusOne / 3) {
    case 1:
      return "K";
    case 2:
      return "M";
    case 3:
      return "B";
    case 4:
      return "T";
    default:
      return {};
  }
}

std::string ConvertCoin(double value) {
  if (!std::isfinite(value)) return FormatUtils::NonFinite(value);
  if (value < 1000000) return FormatUtils::DefaultDouble(value);
  if (value <= 999999999999999.0) {
    // The whole part's digits only: a fraction must not count as more digits.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(std::floor(value)));
    const std::string s = digits;
    const int k = static_cast<int>(s.size()) - 1;
    // One to three digits lead. 12345678 has k = 7, so two lead and the third follows the point.
    const size_t lead = static_cast<size_t>(k % 3 + 1);
    return s.substr(0, lead) + "." + s[lead] + SetTail(k);
  }
  const Decimal d = Decimal::FromDouble(value);
  const std::string& digits = d.Digits();
  const int exponent = d.Point() - 1;
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  // A mantissa without decimals still shows one ("1.0E+15").
  return std::string(1, digits[0]) + "." + (digits.size() > 1 ? digits[1] : '0') + tail;
}

std::string UnPascalCase(std::string_view text, char separator) {
  bool blank = true;
  for (char c : text) blank = blank && IsSpace(c);
  if (blank) return {};
  // Byte-wise is safe for UTF-8: only ASCII capitals get a separator.
  std::string out;
  // The blank test also catches empty text, so a first character exists here.
  out += text[0];
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    const char p = text[i - 1];
    const bool hasNext = i + 1 < text.size();
    const char n = hasNext ? text[i + 1] : '\0';
    // In "ABCDef" the B and C are followed by capitals and stay joined, while D is followed by a
    // small letter and starts a new word.
    if (IsUpper(c) && !IsSpace(p) && !(IsUpper(p) && (!hasNext || IsUpper(n) || IsSpace(n)))) {
      out += separator;
    }
    out += c;
  }
  return out;
}

}  // namespace ropefall::GameExtension
