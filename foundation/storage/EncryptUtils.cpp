/*
 * Encrypts text through OpenSSL and writes the result as Base64, and runs the same steps backwards
 * to decrypt. Both directions take the key from CurrentKey, which decodes it on first use and
 * shares it until ResetKey or the registered reset clears it. TryDecrypt does the work of
 * decryption and hands back a reason on failure; Decrypt wraps it with a log line. The strict
 * Base64 decoder serves the key text as well as the stored texts.
 */
#include "foundation/storage/EncryptUtils.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/storage/CipherKey.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "Encrypt";
constexpr size_t kBlock = 16;

// An empty optional means the key has not been decoded yet, which is what CurrentKey tests.
std::optional<EncryptUtils::Key>& CachedKey() {
  static std::optional<EncryptUtils::Key> key = [] {
    StaticRegistry::Register("EncryptUtils.key", [] { CachedKey().reset(); });
    return std::optional<EncryptUtils::Key>();
  }();
  return key;
}

// `out` is written only after the text has decoded to exactly 16 bytes, so a refused text leaves
// no partial key behind. Sixteen bytes take 24 Base64 characters, the last two being '='.
bool KeyFromText(std::string_view text, EncryptUtils::Key& out) {
  std::string bytes;
  if (!EncryptUtils::Base64Decode(text, bytes) || bytes.size() != out.size()) return false;
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(bytes[i]);
  return true;
}

EncryptUtils::Key DecodeKey() {
  EncryptUtils::Key key{};
  // A variable that is set but empty counts as not set, and no error is logged for it.
  if (const char* env = std::getenv(EncryptUtils::kKeyEnvironmentVariable); env && *env) {
    if (KeyFromText(env, key)) return key;
    eng::Log::Error(kTag, std::string("the environment's ") +
                              EncryptUtils::kKeyEnvironmentVariable +
                              " is not the Base64 text of 16 bytes; the build key is used");
  }
  if (!KeyFromText(build::kCipherKey, key)) {
    // CMake checks the form; a build key that still does not decode is a broken build.
    eng::Log::Error(kTag, "the build's cipher key is not the Base64 text of 16 bytes");
  }
  return key;
}

struct CipherDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

// Returns the six-bit value of a character, or -1 outside the alphabet. '=' also gives -1, so
// padding has to be handled by the caller.
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

const char* EncryptUtils::BuildKeyText() { return build::kCipherKey; }

// The reference points into the cached optional, so do not keep it across ResetKey.
const EncryptUtils::Key& EncryptUtils::CurrentKey() {
  auto& key = CachedKey();
  if (!key) key = DecodeKey();
  return *key;
}

void EncryptUtils::ResetKey() { CachedKey().reset(); }

std::string EncryptUtils::Base64Encode(std::string_view bytes) {
  // Each started group of three bytes takes four characters: 16 bytes give 4 * (18 / 3) = 24.
  // EVP_EncodeBlock also writes a NUL after the text, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

bool EncryptUtils::Base64Decode(std::string_view text, std::string& out) {
  if (text.size() % 4 != 0) return false;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=')
    padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  // Checks all characters before the padding first, so a '=' in the middle is refused here and the
  // lookup in the next loop cannot return -1.
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (Base64Value(static_cast<unsigned char>(text[i])) < 0) return false;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const int pad = last ? static_cast<int>(padding) : 0;
    uint32_t group = 0;
    for (int k = 0; k < 4; ++k) {
      const int v = k < 4 - pad
                        ? Base64Value(static_cast<unsigned char>(text[i + static_cast<size_t>(k)]))
                        : 0;
      // Four six-bit values make 24 bits, which are then cut into up to three bytes. For "QQ=="
      // the values 16, 16, 0, 0 give 0x410000, and with two padding characters only the first
      // byte, 0x41, is kept.
      group = (group << 6) | static_cast<uint32_t>(v);
    }
    bytes.push_back(static_cast<char>((group >> 16) & 0xFF));
    if (pad < 2) bytes.push_back(static_cast<char>((group >> 8) & 0xFF));
    if (pad < 1) bytes.push_back(static_cast<char>(group & 0xFF));
  }
  // Assigned only at the end, so a refused text leaves `out` as it was.
  out = std::move(bytes);
  return true;
}

std::string EncryptUtils::Encrypt(std::string_view decodedStr) {
  CipherPtr ctx(EVP_CIPHER_CTX_new());
  // Padding adds between 1 and 16 bytes, so one extra block is enough room: 5 bytes become 16, and
  // 16 bytes become 32.
  std::string cipher(decodedStr.size() + kBlock, '\0');
  int length = 0;
  int tail = 0;
  auto* out = reinterpret_cast<unsigned char*>(cipher.data());
  // The conditions run in order and stop at the first failure, so a null context never reaches
  // OpenSSL. Final must follow Update because it writes the padded last block behind what Update
  // wrote.
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, CurrentKey().data(), nullptr) !=
          1 ||
      EVP_EncryptUpdate(ctx.get(), out, &length,
                        reinterpret_cast<const unsigned char*>(decodedStr.data()),
                        static_cast<int>(decodedStr.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out + length, &tail) != 1) {
    eng::Log::Error(kTag, "the cipher failed; nothing was encrypted");
    return {};
  }
  cipher.resize(static_cast<size_t>(length + tail));
  return Base64Encode(cipher);
}

bool EncryptUtils::TryDecrypt(std::string_view encodedStr, std::string& out, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  std::string cipher;
  if (!Base64Decode(encodedStr, cipher)) return fail("not valid Base64");
  // Encrypt makes at least one block even from an empty text, so zero bytes cannot be its output.
  if (cipher.empty() || cipher.size() % kBlock != 0)
    return fail("not a whole number of cipher blocks");
  CipherPtr ctx(EVP_CIPHER_CTX_new());
  std::string plain(cipher.size() + kBlock, '\0');
  int length = 0;
  int tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(plain.data());
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, CurrentKey().data(), nullptr) !=
          1 ||
      EVP_DecryptUpdate(ctx.get(), dst, &length,
                        reinterpret_cast<const unsigned char*>(cipher.data()),
                        static_cast<int>(cipher.size())) != 1)
    return fail("the cipher failed");
  // With padding on, OpenSSL holds back the last block until this call, which checks the padding
  // and strips it. `tail` is what remains of that block.
  if (EVP_DecryptFinal_ex(ctx.get(), dst + length, &tail) != 1)
    return fail("does not decrypt (bad padding)");
  plain.resize(static_cast<size_t>(length + tail));
  // A wrong key passes the padding check now and then; its bytes are almost never UTF-8.
  if (!eng::utf8::IsValid(plain)) return fail("does not decrypt to UTF-8 text");
  out = std::move(plain);
  return true;
}

std::string EncryptUtils::Decrypt(std::string_view encodedStr) {
  std::string out;
  std::string why;
  if (!TryDecrypt(encodedStr, out, &why)) {
    eng::Log::Error(kTag, "cannot decrypt a stored text: " + why);
    return {};
  }
  return out;
}

std::string EncryptUtils::DecryptBase64(std::string_view base64) {
  std::string out;
  if (!Base64Decode(base64, out)) {
    eng::Log::Error(kTag, "not valid Base64");
    return {};
  }
  return out;
}

}  // namespace ropefall
