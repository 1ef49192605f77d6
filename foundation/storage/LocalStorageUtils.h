#pragma once
// The one persistence layer of the game: values as text under plain keys in the engine's
// preference store, every text encrypted by EncryptUtils. No cache: every get reads the store
// and decrypts (callers cache: SettingVar, record owners). Keys are never deleted.
//
// Number texts are the same on every device, whatever its locale: "." as the decimal separator,
// no grouping, "-" for negatives. A float is written as the shortest text that reads back the
// same float, in the general form ("0.1", "-2.5", "1.5E-05", "1.2345678E+07": exponent form
// with "E", a sign and at least two digits when the decimal exponent is 7 or more, or -5 or
// less). Reading accepts that form and the fixed seven-digit form older saves hold.
//
// A missing key or an empty stored text gives the caller's default. A stored text that is not
// Base64, does not decrypt or does not parse logs an error naming the key and also gives the
// default; the entry is left as it is.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace ropefall {

class LocalStorageUtils {
 public:
  static bool HasKey(const std::string& key);

  static std::string GetString(const std::string& key, const std::string& defaultStr = {});
  static void SetString(const std::string& key, std::string_view value);

  static int GetInt(const std::string& key, int d = 0);
  static int64_t GetLong(const std::string& key, int64_t d = 0);
  static float GetFloat(const std::string& key, float d = 0);
  static void SetInt(const std::string& key, int value);
  static void SetLong(const std::string& key, int64_t value);
  static void SetFloat(const std::string& key, float value);

  // True exactly when the stored number is 1; stored as 1 and 0.
  static bool GetBoolean(const std::string& key, bool v = false);
  static void SetBoolean(const std::string& key, bool v);

  static std::string GetDeviceID();
  static void SetDeviceID(std::string_view id);

  // The stored text forms (invariant whatever the C or C++ locale).
  static std::string FormatInt(int64_t value);
  static std::string FormatFloat(float value);
  // Whole text only: no spaces, no grouping, nothing after the number.
  static bool ParseInt(std::string_view text, int& out);
  static bool ParseLong(std::string_view text, int64_t& out);
  static bool ParseFloat(std::string_view text, float& out);

  // The decrypted text under `key`, for typed readers: Missing when the key is missing or its
  // stored text is empty (nothing logged), Corrupt when it does not decrypt (logged with the
  // key); `out` is set only when Read.
  enum class TextRead { Missing, Read, Corrupt };
  static TextRead ReadText(const std::string& key, std::string& out);
  // Logs that the entry under `key` could not be read as `what`; its default is used.
  static void ReportCorrupt(const std::string& key, std::string_view what);
};

}  // namespace ropefall
