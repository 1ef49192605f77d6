#pragma once
// The cipher of every saved value: AES-128 in ECB mode with PKCS#7 padding over the UTF-8 bytes
// of the text, stored as standard padded Base64 without line breaks. The chain must stay byte
// for byte what it is, or saved games stop reading.
//
// The key is chosen with the build (CMake cache variable ROPEFALL_CIPHER_KEY) and decoded once.
// The environment variable of the same name overrides it at run time; it must be the Base64 text
// of exactly 16 bytes, otherwise the error is logged and the build key is used.
//
// Main thread only for the key; the cipher objects are made per call.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ropefall {

class EncryptUtils {
 public:
  using Key = std::array<uint8_t, 16>;

  // Base64 of the cipher of `decodedStr`. An empty text gives one block of padding.
  static std::string Encrypt(std::string_view decodedStr);
  // The reverse; on a text that is not Base64 or does not decrypt, logs the reason and returns
  // an empty text. Callers that must tell a failure apart use TryDecrypt.
  static std::string Decrypt(std::string_view encodedStr);
  // False (with the reason in `why`) when `encodedStr` is not valid Base64 or does not decrypt
  // under the key; `out` is then left as it was. Logs nothing.
  static bool TryDecrypt(std::string_view encodedStr, std::string& out, std::string* why = nullptr);
  // Base64-decodes and returns the bytes as they are, without the cipher; logs and returns an
  // empty text when it is not Base64.
  static std::string DecryptBase64(std::string_view base64);

  // Standard alphabet, padded, no line breaks.
  static std::string Base64Encode(std::string_view bytes);
  // Strict: only the standard alphabet, a length that is a multiple of four and at most two
  // '=' at the end. False on anything else.
  static bool Base64Decode(std::string_view text, std::string& out);

  // The key in use (decoded on first use).
  static const Key& CurrentKey();
  // Forgets the decoded key so the next use reads the build setting and the environment again
  // (tests that change ROPEFALL_CIPHER_KEY).
  static void ResetKey();

  // The Base64 text the build chose.
  static const char* BuildKeyText();
  static constexpr const char* kKeyEnvironmentVariable = "ROPEFALL_CIPHER_KEY";
};

}  // namespace ropefall
