/*
 * Builds display texts from amounts and seconds, wraps text in rich-text tags, and checks names
 * and passwords. Amounts meet in the Decimal form of FormatMoneyK, which picks the unit and
 * rounds; FormatMoney chooses between it and plain grouping, and CutNumberFromString runs
 * FormatMoney on digits found inside a text. The validators test one rule after another and return
 * at the first one broken. Nothing is kept between calls except the fixed list of reserved words.
 */
#include "foundation/format/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Utf8.h"
#include "foundation/format/FormatUtils.h"

namespace ropefall {
namespace {

int CharCount(std::string_view text) { return static_cast<int>(eng::utf8::Length(text)); }

// The letters a registration name may use besides a-z, A-Z, 0-9, "_" and space.
constexpr std::u32string_view kVietnameseLetters =
    U"àÀảẢãÃáÁạẠăĂằẰẳẲẵẴắẮặẶâÂầẦẩẨẫẪấẤậẬđĐèÈẻẺẽẼéÉẹẸêÊềỀểỂễỄếẾệỆìÌỉỈĩĨíÍịỊòÒỏỎõÕóÓọỌôÔồỒổỔỗỖốỐộỘơƠờ"
    U"ỜởỞỡỠớỚợỢùÙủỦũŨúÚụỤưƯừỪửỬữỮứỨựỰỳỲỷỶỹỸýÝỵỴ";

// Looks at single code points, so a letter typed as a base letter plus a separate combining mark
// is refused at the mark.
bool IsAllowedNameChar(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return true;
  if (c == U'_' || c == U' ') return true;
  return kVietnameseLetters.find(c) != std::u32string_view::npos;
}

bool IsWhiteSpace(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string D2(int64_t value) { return FormatUtils::Format(value, "D2"); }

}  // namespace

std::string StringUtils::FormatMoneyK(double value, int digit) {
  // Infinities and NaN are answered here, so this form passes on finite values alone.
  if (!std::isfinite(value)) return FormatUtils::NonFinite(value);
  return FormatMoneyK(Decimal::FromDouble(value), digit);
}

std::string StringUtils::FormatMoneyK(const Decimal& value, int digit) {
  digit = std::clamp(digit, 0, 15);
  int power = 0;
  const char* suffix = "";
  // Largest unit first, since a value of 1e9 passes the lower tests too. The unit is fixed before
  // rounding: 999999 with 1 decimal becomes 999.999, rounds to 1000 and reads "1000K", not "1M".
  if (value.IsAtLeastPow10(9)) {
    power = 9;
    suffix = "B";
  } else if (value.IsAtLeastPow10(6)) {
    power = 6;
    suffix = "M";
  } else if (value.IsAtLeastPow10(3)) {
    power = 3;
    suffix = "K";
  }
  // The shift moves the decimal point instead of dividing in binary, so midpoints stay exact: 1250
  // becomes 1.25, a true tie, and goes to the even 1.2.
  const Decimal rounded = value.Shifted(-power).Rounded(digit, MidpointRounding::ToEven);
  return rounded.ToGeneral(15) + suffix;
}

// With `max` 10000, 9999 gives "9.999" and 12345 gives "12.34K" (12.345 is a tie and goes to the
// even digit). With a positive `max`, negative amounts take the grouped branch however large they
// are.
std::string StringUtils::FormatMoney(int64_t v, int64_t max) {
  if (v < max) return FormatUtils::Format(v, "N0", NumberCulture::DotGrouping());
  return FormatMoneyK(Decimal::FromInt(v), 2);
}

// Signs and separators are copied as ordinary text, so "1.500" holds two runs, "1" and "500", each
// with its own colour tag. Leading zeros are lost where the run is parsed: "007" shows as "7".
// Bytes of multi-byte characters lie outside '0' to '9' and pass through unchanged.
std::string StringUtils::CutNumberFromString(std::string_view text, std::string_view colour) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] < '0' || text[i] > '9') {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    const std::string_view run = text.substr(i, end - i);
    int64_t value = 0;
    bool fits = true;
    for (char c : run) {
      // Tested before the multiplication, because signed overflow is undefined: value * 10 + digit
      // fits exactly when value is at most (INT64_MAX - digit) / 10.
      if (value > (INT64_MAX - (c - '0')) / 10) {
        fits = false;
        break;
      }
      value = value * 10 + (c - '0');
    }
    out += ToColor(fits ? FormatMoney(value, 10000) : std::string(run), colour);
    i = end;
  }
  return out;
}

// 3661 seconds give 1 hour, 1 minute and 1 second: "01:01:01".
std::string StringUtils::ConvertSecondsToTimeFormat(int64_t seconds) {
  const int64_t s = std::max<int64_t>(seconds, 0);
  return D2(s / 3600) + ":" + D2((s % 3600) / 60) + ":" + D2(s % 60);
}

// Minutes run on past an hour: 3700 seconds give "61:40".
std::string StringUtils::FormatMinute(int seconds) {
  const int s = std::max(seconds, 0);
  if (s < 60) return "00:" + D2(s);
  return D2(s / 60) + ":" + D2(s % 60);
}

// Integer division drops the started unit: 119 seconds count as 1 minute and 86399 seconds as 23
// hours.
std::string StringUtils::FormatTimeOffline(int64_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + " giây trước";
  if (seconds < 3600) return std::to_string(seconds / 60) + " phút trước";
  if (seconds < 86400) return std::to_string(seconds / 3600) + " giờ trước";
  return std::to_string(seconds / 86400) + " ngày trước";
}

std::string StringUtils::ToColor(std::string_view text, std::string_view colour) {
  std::string out = "<color=";
  out += colour;
  out += '>';
  out += text;
  out += "</color>";
  return out;
}

std::string StringUtils::ToColor(std::string_view text, const eng::Color& colour) {
  auto channel = [](float v) {
    if (!(v > 0)) return 0;  // NaN too
    if (v >= 1) return 255;
    // Only values strictly between 0 and 1 get here, so the cast stays in range; 0.5 gives 127.5,
    // cut to 127, written "7F".
    return static_cast<int>(v * 255.f);
  };
  // Channels of 0 to 255 take two hex digits each, so "#", eight digits and the terminator need 10
  // bytes.
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", channel(colour.r), channel(colour.g),
                channel(colour.b), channel(colour.a));
  return ToColor(text, std::string_view(hex));
}

std::string StringUtils::ToBold(std::string_view text) {
  return "<b>" + std::string(text) + "</b>";
}

std::string StringUtils::ProcessStringLine(std::string_view text, int maxLengthInLine) {
  std::string out;
  int lineLength = 0;
  size_t start = 0;
  for (;;) {
    const size_t space = text.find(' ', start);
    // Without a further space the piece runs to the end of the text, and the loop stops after
    // handling it. Two spaces in a row give an empty piece of length 0.
    const std::string_view piece = text.substr(
        start, space == std::string_view::npos ? std::string_view::npos : space - start);
    const int length = CharCount(piece);
    if (length + lineLength > maxLengthInLine) {
      out += "<br>";
      out += piece;
      lineLength = length;
    } else if (length + lineLength + 1 > maxLengthInLine) {
      // The word fits but fills the line to its last place, so the space is left out. With a limit
      // of 5, "bb" after "aa " brings the count to exactly 5.
      out += piece;
      lineLength += length;
    } else {
      out += piece;
      out += ' ';
      lineLength += length + 1;
    }
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return out;
}

// Reads the sender from the head, then deletes its tag from a copy of the text: "12:hi" sets
// `sender` to 12 and gives "hi". Without a ":" the whole text is the head, so a bare "42" sets
// `sender` to 42 and comes back unchanged. `sender` is written after the last check that can fail.
std::optional<std::string> StringUtils::ProcessMessage(std::string_view text, int& sender) {
  const std::string_view head = text.substr(0, text.find(':'));
  // A decimal integer, optionally signed and padded with white space.
  size_t b = 0;
  size_t e = head.size();
  while (b < e && IsWhiteSpace(static_cast<unsigned char>(head[b]))) ++b;
  while (e > b && IsWhiteSpace(static_cast<unsigned char>(head[e - 1]))) --e;
  const std::string_view number = head.substr(b, e - b);
  size_t i = 0;
  bool negative = false;
  if (i < number.size() && (number[i] == '-' || number[i] == '+')) negative = number[i++] == '-';
  // Catches an empty head as well as a sign with no digits after it.
  if (i == number.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so a digit string of any length stops long before 64 bits
    // overflow. One past INT32_MAX is let through because -2147483648 needs it; the range test
    // after the sign refuses the positive form.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  sender = static_cast<int>(value);

  const std::string tag = std::to_string(sender) + ":";
  std::string out(text);
  // The search goes on from the place of the cut, so tags standing back to back are removed as
  // well.
  for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at))
    out.erase(at, tag.size());
  return out;
}

// The length is judged before the letters, so a short name with a forbidden character gets the
// length message. The loop then walks bytes: a letter outside ASCII counts as one character for
// the length but is refused here.
std::string StringUtils::ValidateUserName(std::string_view userName) {
  const int length = CharCount(userName);
  if (length < 6) return "Use 6 characters or more for username";
  if (length > 18) return "Use 18 characters or less for username";
  for (char c : userName) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
    if (!ok) return "Only letters, numbers (0-9) are allowed";
  }
  return {};
}

// Limits the length alone, 6 to 18 characters inclusive; which characters are used does not
// matter.
std::string StringUtils::ValidatePassword(std::string_view password) {
  const int length = CharCount(password);
  if (length < 6) return "Use 6 characters or more for password";
  if (length > 18) return "Password maxNormal 18 character";
  return {};
}

// The order of the checks matters: the length test ensures that a first and a last character exist
// before they are read.
std::string StringUtils::CheckAvailableUserName(std::string_view userName) {
  const std::u32string name = eng::utf8::Decode(userName);
  if (name.size() < 5) return "Tên đăng ký phải có ít nhất 5 ký tự";
  if (name.size() > 20) return "Tên đăng ký không nhiều hơn 20 ký tự";
  // Any character outside the allowed set is refused, wherever it stands.
  if (!std::all_of(name.begin(), name.end(), IsAllowedNameChar)) {
    return "Tên đăng ký không được chứa ký tự đặc biệt";
  }
  // Of the white space characters only the plain space gets past the check above, so this refuses
  // names that start or end with one.
  if (IsWhiteSpace(name.front()) || IsWhiteSpace(name.back())) {
    return "Tên đăng ký không được chưa ký tự khoảng trống ở đầu hoặc cuối";
  }
  // Lowers ASCII letters alone, which is enough for the ASCII words in the list and leaves the
  // bytes of accented letters intact.
  std::string lower(userName);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  for (const std::string& word : ReservedUserNameWords()) {
    // A reserved word counts anywhere in the name, even inside another word: "Observer" is refused
    // because it contains "server".
    if (lower.find(word) != std::string::npos) return "Tên đăng ký sử dụng từ ngữ không hợp lệ";
  }
  return {};
}

// Built on the first call and kept for the rest of the program, so the reference stays valid. A
// new word must be lower-case, or it never matches the lowered name.
const std::vector<std::string>& StringUtils::ReservedUserNameWords() {
  static const std::vector<std::string> kWords = {"admin",     "moderator",  "system",
                                                  "support",   "official",   "ropefall",
                                                  "developer", "gamemaster", "server"};
  return kWords;
}

}  // namespace ropefall
