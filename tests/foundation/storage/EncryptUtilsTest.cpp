/*
 * Checks AES-128-ECB encryption and its Base64 text form against fixed answers, then the handling
 * of text that cannot be decrypted and the choice of key. The key comes from the environment or,
 * failing that, from the build, and is remembered once decoded. Tests that depend on a certain key
 * therefore set it through CipherKeyScope, which also makes EncryptUtils forget the remembered
 * one.
 */
#include "foundation/storage/EncryptUtils.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/foundation/storage/CipherKeyScope.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::EncryptUtils;

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // Reading as unsigned char keeps bytes from 0x80 up positive; a negative value would index
  // outside kDigits. The high half comes first, so 0x2b gives "2b".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
  }
  return out;
}

// Answers computed with `openssl enc -aes-128-ecb -K 2b7e151628aed2a6abf7158809cf4f3c -base64 -A`.
struct KnownAnswer {
  const char* plain;
  const char* cipher;
};
// ECB uses no initialisation vector, so equal text and key give equal output and the answers can
// be fixed. The lengths show the padding: "hello" fits one block, 24 characters, while the 16
// characters of "0123456789abcdef" need a second block, 44 characters.
const KnownAnswer kKnownAnswers[] = {
    {"", "olS+iOA33dnXn7ZBHD+d+A=="},
    {"a", "EbA/86dREKZ3kjH/yn9tdQ=="},
    {"hello", "VBFui7VHDkMrSm3rwkOn7A=="},
    {"0.1", "uHkSSSJPTqOH7L+obiCsdQ=="},
    {"1E+07", "wqlsvn1zg1rDWKIYe9Xl8w=="},
    {"0123456789abcdef", "XZyvAlKe4ALc/ysT/xqPcKJUvojgN93Z15+2QRw/nfg="},
    {"{\"level\":3,\"name\":\"Gold\"}", "hfQ1pj1v4fk/rkTcilwLyfjwP3kb8I2tHsAL109Wpn4="},
    {"héllo ✓ ünïcode", "I1QtikfiBzLtotTx/nS1j799eYoFfWYE/+My5sMJLyg="},
};

class EncryptUtilsTest : public ::testing::Test {
 protected:
  test::CipherKeyScope key{test::kTestKey};
};

TEST_F(EncryptUtilsTest, MatchesOpenSslKnownAnswers) {
  for (const KnownAnswer& k : kKnownAnswers) {
    SCOPED_TRACE(k.plain);
    EXPECT_EQ(EncryptUtils::Encrypt(k.plain), k.cipher);
    std::string back;
    ASSERT_TRUE(EncryptUtils::TryDecrypt(k.cipher, back));
    EXPECT_EQ(back, k.plain);
  }
}

TEST_F(EncryptUtilsTest, FirstBlockIsThePublishedEcbVector) {
  // The published AES-128 example block; a whole block of text is followed by a block of padding.
  const std::string block = "\x6b\xc1\xbe\xe2\x2e\x40\x9f\x96\xe9\x3d\x7e\x11\x73\x93\x17\x2a";
  std::string cipher;
  ASSERT_TRUE(EncryptUtils::Base64Decode(EncryptUtils::Encrypt(block), cipher));
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(Hex(cipher.substr(0, 16)), "3ad77bb40d7a3660a89ecaf32466ef97");
  std::string padding;
  // ECB encrypts each block on its own, so the padding block behind a full block equals the entire
  // ciphertext of an empty text.
  ASSERT_TRUE(EncryptUtils::Base64Decode(EncryptUtils::Encrypt(""), padding));
  EXPECT_EQ(cipher.substr(16), padding);
}

TEST_F(EncryptUtilsTest, EmptyTextIsOneBlockOfPadding) {
  const std::string stored = EncryptUtils::Encrypt("");
  // Sixteen bytes are five groups of three and one byte over: 5 * 4 + 4 = 24 characters.
  EXPECT_EQ(stored.size(), 24u);
  std::string cipher;
  ASSERT_TRUE(EncryptUtils::Base64Decode(stored, cipher));
  EXPECT_EQ(cipher.size(), 16u);
  // Filled beforehand, so the empty result has to come from the call itself.
  std::string back = "untouched";
  ASSERT_TRUE(EncryptUtils::TryDecrypt(stored, back));
  EXPECT_EQ(back, "");
}

TEST_F(EncryptUtilsTest, TryDecryptRefusesWhatIsNotOurs) {
  struct Case {
    const char* name;
    std::string stored;
  };
  std::string underOtherKey;
  {
    // Lives only for this block. Its destructor puts the test key back, so the text made here is
    // then read under a different key.
    test::CipherKeyScope other("TensCtZ+P0hLGwRCboKCZg==");
    underOtherKey = EncryptUtils::Encrypt("12345");
  }
  // Each row is refused for another reason. "QUJD", for instance, is valid Base64 but holds 3
  // bytes, less than one cipher block.
  const std::vector<Case> cases = {
      {"not Base64", "not base64!"},
      {"Base64 of a partial block", "QUJD"},
      {"Base64 of nothing", ""},
      {"wrong key", underOtherKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "untouched";
    std::string why;
    EXPECT_FALSE(EncryptUtils::TryDecrypt(c.stored, out, &why));
    // A refusal must leave the output as it was, so callers can preset a fallback; the reason goes
    // only into the third argument.
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(why.empty());
  }
}

TEST_F(EncryptUtilsTest, DecryptLogsAndGivesEmptyTextOnFailure) {
  test::LogCapture log;
  EXPECT_EQ(EncryptUtils::Decrypt("@@@@"), "");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "cannot decrypt"), 1);
  EXPECT_EQ(EncryptUtils::Decrypt(EncryptUtils::Encrypt("round trip")), "round trip");
}

TEST_F(EncryptUtilsTest, DecryptBase64ReadsTheBytesWithoutCipher) {
  EXPECT_EQ(EncryptUtils::DecryptBase64("aGVsbG8="), "hello");
  test::LogCapture log;
  // The same text without its final "=" is refused, not completed.
  EXPECT_EQ(EncryptUtils::DecryptBase64("aGVsbG8"), "");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Base64"), 1);
}

TEST(Base64Test, KnownVectors) {
  struct Case {
    // A std::string, because one row consists of NUL bytes and needs an explicit length.
    std::string bytes;
    const char* text;
  };
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff\xbf", "+/+/"},  // both non-alphanumeric letters of the standard alphabet
      {std::string("\0\0\0\0", 4), "AAAAAA=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EncryptUtils::Base64Encode(c.bytes), c.text);
    std::string back;
    ASSERT_TRUE(EncryptUtils::Base64Decode(c.text, back));
    EXPECT_EQ(back, c.bytes);
  }
}

TEST(Base64Test, LongTextHasNoLineBreaks) {
  const std::string encoded = EncryptUtils::Base64Encode(std::string(300, 'x'));
  // 300 bytes are 100 groups of three, each written as four characters.
  EXPECT_EQ(encoded.size(), 400u);
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
}

TEST(Base64Test, RefusesMalformedText) {
  // Covers wrong padding, white space, the "-" and "_" of the URL variant, and data following the
  // padding.
  const char* cases[] = {"Zg=",  "Zg===", "Z===",     "Zm9v\n", "Zm 9",
                         "Zm-v", "Zm_v",  "Zg==Zg==", "=Zg=",   "Zm8=Zm9v"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    std::string out = "untouched";
    EXPECT_FALSE(EncryptUtils::Base64Decode(c, out));
    EXPECT_EQ(out, "untouched");
  }
}

TEST(CipherKeyTest, BuildKeyIsUsedWithoutTheEnvironment) {
  // A null key clears the variable, so only the build key is left to use.
  test::CipherKeyScope none(nullptr);
  std::string expected;
  ASSERT_TRUE(EncryptUtils::Base64Decode(EncryptUtils::BuildKeyText(), expected));
  ASSERT_EQ(expected.size(), 16u);
  const auto& key = EncryptUtils::CurrentKey();
  EXPECT_EQ(std::string(key.begin(), key.end()), expected);
  // The fixed answer holds for one key only; a build with another key skips this check.
  if (std::string(EncryptUtils::BuildKeyText()) == "TensCtZ+P0hLGwRCboKCZg==") {
    // With the default key: `openssl enc -aes-128-ecb -K 4de9ec0ad67e3f484b1b04426e828266`.
    EXPECT_EQ(EncryptUtils::Encrypt("hello"), "7V+5SJHAUS+J0iYK3j0e6g==");
  }
}

TEST(CipherKeyTest, EnvironmentOverridesTheBuildKey) {
  test::CipherKeyScope scope(test::kTestKey);
  // The expected hex is the test key decoded from Base64, 16 bytes.
  const auto& key = EncryptUtils::CurrentKey();
  EXPECT_EQ(Hex(std::string(key.begin(), key.end())), "2b7e151628aed2a6abf7158809cf4f3c");
}

TEST(CipherKeyTest, InvalidEnvironmentKeyIsLoggedAndTheBuildKeyUsed) {
  const char* cases[] = {
      "abc",                         // not Base64
      "AAECAwQFBgcICQoLDA0O",        // 15 bytes
      "AAECAwQFBgcICQoLDA0ODxA=",    // 17 bytes
      "K34VFiiu0qar9xWICc9PPA",      // unpadded
      "K34VFiiu0qar9xWICc9PPA==\n",  // a line break
  };
  std::string build;
  ASSERT_TRUE(EncryptUtils::Base64Decode(EncryptUtils::BuildKeyText(), build));
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    // A new scope per row makes EncryptUtils forget the key of the row before; otherwise only the
    // first text would be decoded and logged.
    test::CipherKeyScope scope(c);
    test::LogCapture log;
    const auto& key = EncryptUtils::CurrentKey();
    EXPECT_EQ(std::string(key.begin(), key.end()), build);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "ROPEFALL_CIPHER_KEY"), 1);
    EncryptUtils::CurrentKey();  // decoded once: no second line
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "ROPEFALL_CIPHER_KEY"), 1);
  }
}

}  // namespace
