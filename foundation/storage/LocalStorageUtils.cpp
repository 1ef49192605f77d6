/*
 * Keeps typed values in the engine's preference store as encrypted text. Setters format the value
 * and pass it through SetString, which encrypts it. Getters fetch and decrypt through ReadText,
 * parse the text and fall back to the caller's default when the entry is missing, does not decrypt
 * or does not parse. The Format and Parse functions have to agree on the text form, or saved
 * numbers stop reading.
 */
#include "foundation/storage/LocalStorageUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/storage/EncryptUtils.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "LocalStorage";
constexpr const char* kDeviceIdKey = "dv";

eng::PreferenceStore& Store() { return eng::Engine::Get().Store(); }

// Accepts the text only if the number uses all of it: "12abc", " 12" and "+12" are refused, and so
// is "2147483648" for a 32-bit int. `out` changes only on success.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}
}  // namespace

bool LocalStorageUtils::HasKey(const std::string& key) { return Store().HasKey(key); }

void LocalStorageUtils::ReportCorrupt(const std::string& key, std::string_view what) {
  eng::Log::Error(kTag, "the stored value of \"" + key + "\" is not " + std::string(what) +
                            "; the default is used");
}

LocalStorageUtils::TextRead LocalStorageUtils::ReadText(const std::string& key, std::string& out) {
  const std::optional<std::string> stored = Store().Get(key);
  // An entry saved as an empty text is not caught here, because its encrypted form is a full
  // block; it comes back as Read with an empty `out`.
  if (!stored || stored->empty()) return TextRead::Missing;
  std::string why;
  if (!EncryptUtils::TryDecrypt(*stored, out, &why)) {
    eng::Log::Error(kTag,
                    "the stored value of \"" + key + "\" is " + why + "; the default is used");
    return TextRead::Corrupt;
  }
  return TextRead::Read;
}

std::string LocalStorageUtils::GetString(const std::string& key, const std::string& defaultStr) {
  std::string text;
  return ReadText(key, text) == TextRead::Read ? text : defaultStr;
}

void LocalStorageUtils::SetString(const std::string& key, std::string_view value) {
  // The store logs a failed write itself and keeps the old value.
  Store().Set(key, EncryptUtils::Encrypt(value));
}

int LocalStorageUtils::GetInt(const std::string& key, int d) {
  std::string text;
  // Missing and corrupt entries both give the default, and ReadText has already logged the corrupt
  // one.
  if (ReadText(key, text) != TextRead::Read) return d;
  int value = 0;
  if (!ParseInt(text, value)) {
    ReportCorrupt(key, "a whole number");
    return d;
  }
  return value;
}

int64_t LocalStorageUtils::GetLong(const std::string& key, int64_t d) {
  std::string text;
  if (ReadText(key, text) != TextRead::Read) return d;
  int64_t value = 0;
  if (!ParseLong(text, value)) {
    ReportCorrupt(key, "a whole number");
    return d;
  }
  return value;
}

float LocalStorageUtils::GetFloat(const std::string& key, float d) {
  std::string text;
  if (ReadText(key, text) != TextRead::Read) return d;
  float value = 0;
  if (!ParseFloat(text, value)) {
    ReportCorrupt(key, "a number");
    return d;
  }
  return value;
}

// The value widens to int64_t, so SetInt and SetLong store the same text for the same number and
// GetLong can read what SetInt wrote.
void LocalStorageUtils::SetInt(const std::string& key, int value) {
  SetString(key, FormatInt(value));
}
void LocalStorageUtils::SetLong(const std::string& key, int64_t value) {
  SetString(key, FormatInt(value));
}
void LocalStorageUtils::SetFloat(const std::string& key, float value) {
  SetString(key, FormatFloat(value));
}

// The default travels as 1 or 0 through GetInt. Only a stored 1 is true; another whole number,
// such as 2, reads as false even when `v` is true.
bool LocalStorageUtils::GetBoolean(const std::string& key, bool v) {
  return GetInt(key, v ? 1 : 0) == 1;
}
void LocalStorageUtils::SetBoolean(const std::string& key, bool v) { SetInt(key, v ? 1 : 0); }

std::string LocalStorageUtils::GetDeviceID() { return GetString(kDeviceIdKey, {}); }
void LocalStorageUtils::SetDeviceID(std::string_view id) { SetString(kDeviceIdKey, id); }

std::string LocalStorageUtils::FormatInt(int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room.
  char buffer[24];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  return std::string(buffer, ptr);
}

// Splits the scientific form into bare digits and an exponent, then places the point itself. For
// 1234.5, "1.2345e+03" gives digits "12345" and exponent 3, so four digits go before the point.
std::string LocalStorageUtils::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // The shortest digits that read back the same float, then laid out in the stored form.
  char buffer[32];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  (void)ec;
  const std::string_view sci(buffer, static_cast<size_t>(end - buffer));
  const bool negative = sci.front() == '-';
  const size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  // from_chars reads a leading '-' but refuses '+', so the plus sign is stepped over.
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  exponent);

  std::string out = negative ? "-" : "";
  // Negative zero keeps its sign and is written as "-0".
  if (value == 0) return out + "0";
  // Exponents from -4 to 6 are written plainly, the rest with an exponent of at least two digits:
  // 0.0001 stays as it is, 0.00001 becomes "1E-05" and 12345678 becomes "1.2345678E+07".
  if (exponent >= 7 || exponent <= -5) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent >= 0) {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      // Fills up with zeros to the unit place: 1500 has digits "15" and exponent 3, so two zeros
      // follow.
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    // 0.05 has digit "5" and exponent -2, so one zero goes between the point and the digit.
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

bool LocalStorageUtils::ParseInt(std::string_view text, int& out) { return ParseWhole(text, out); }
bool LocalStorageUtils::ParseLong(std::string_view text, int64_t& out) {
  return ParseWhole(text, out);
}

bool LocalStorageUtils::ParseFloat(std::string_view text, float& out) {
  // The words FormatFloat writes for special values must be matched before the character check
  // below, which would refuse their letters.
  if (text == "NaN") {
    out = std::nanf("");
    return true;
  }
  if (text == "Infinity" || text == "-Infinity") {
    out = text.front() == '-' ? -HUGE_VALF : HUGE_VALF;
    return true;
  }
  // from_chars takes "inf" and "nan" too; the store never holds those.
  if (text.find_first_not_of("0123456789.-+eE") != std::string_view::npos) return false;
  // The character check lets through malformed texts such as "1-2"; ParseWhole refuses them
  // because characters are left over. A value beyond the float range, such as "1E+99", is refused
  // too.
  return ParseWhole(text, out);
}

}  // namespace ropefall
