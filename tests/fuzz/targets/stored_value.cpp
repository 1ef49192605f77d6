// The stored form of every saved value: Base64 of the cipher of the text, and the number texts
// read from it.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Utf8.h"
#include "foundation/storage/EncryptUtils.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/fuzz/FuzzTarget.h"

using ropefall::EncryptUtils;
using ropefall::LocalStorageUtils;

ROPEFALL_FUZZ_TARGET(stored_value) {
  std::string bytes;
  if (EncryptUtils::Base64Decode(input, bytes)) {
    std::string again;
    FUZZ_CHECK(EncryptUtils::Base64Decode(EncryptUtils::Base64Encode(bytes), again) &&
               again == bytes);
  }

  std::string plain;
  if (EncryptUtils::TryDecrypt(input, plain)) {
    FUZZ_CHECK(eng::utf8::IsValid(plain));
    int i = 0;
    int64_t l = 0;
    LocalStorageUtils::ParseInt(plain, i);
    LocalStorageUtils::ParseLong(plain, l);
    float f = 0;
    if (LocalStorageUtils::ParseFloat(plain, f) && std::isfinite(f)) {
      float back = 0;
      FUZZ_CHECK(LocalStorageUtils::ParseFloat(LocalStorageUtils::FormatFloat(f), back) &&
                 back == f);
    }
  }

  // Whatever text the game stores reads back as it was.
  if (eng::utf8::IsValid(input)) {
    std::string back;
    FUZZ_CHECK(EncryptUtils::TryDecrypt(EncryptUtils::Encrypt(input), back) && back == input);
  }
}
