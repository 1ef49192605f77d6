#pragma once
// Puts a cipher key in the environment for the length of a test and restores what was there;
// and the fixture of the tests that read what the encrypted layer stored.

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "foundation/storage/EncryptUtils.h"
#include "tests/support/Harness.h"

namespace test {

// The AES-128 key of the published ECB example vectors (2b7e1516 28aed2a6 abf71588 09cf4f3c).
inline constexpr const char* kTestKey = "K34VFiiu0qar9xWICc9PPA==";

class CipherKeyScope {
 public:
  // A null key clears the variable.
  explicit CipherKeyScope(const char* key) {
    const char* name = ropefall::EncryptUtils::kKeyEnvironmentVariable;
    if (const char* old = std::getenv(name)) _previous = old;
    if (key)
      setenv(name, key, 1);
    else
      unsetenv(name);
    ropefall::EncryptUtils::ResetKey();
  }
  ~CipherKeyScope() {
    const char* name = ropefall::EncryptUtils::kKeyEnvironmentVariable;
    if (_previous)
      setenv(name, _previous->c_str(), 1);
    else
      unsetenv(name);
    ropefall::EncryptUtils::ResetKey();
  }
  CipherKeyScope(const CipherKeyScope&) = delete;
  CipherKeyScope& operator=(const CipherKeyScope&) = delete;

 private:
  std::optional<std::string> _previous;
};

// A harness with the test key: the stored texts are the ones the known answers pin.
class EncryptedStoreTest : public ::testing::Test {
 protected:
  eng::PreferenceStore& Store() { return h.GetEngine().Store(); }
  // The plain text behind a stored entry.
  std::string Plain(const std::string& key) {
    return ropefall::EncryptUtils::Decrypt(Store().GetString(key, ""));
  }

  CipherKeyScope key{kTestKey};
  Harness h;
};

}  // namespace test
