/*
 * Pins down the text that LocalStorageUtils stores for each kind of value and how it reads that
 * text back. Most tests write through a setter, look at the decrypted text with Plain and then
 * call a getter whose default differs from the expected value, so a silent fallback cannot pass.
 * Tests of older or damaged entries put their text straight into the store, because a setter would
 * write it in the current form. Floats are mostly compared by their bits.
 */
#include "foundation/storage/LocalStorageUtils.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "foundation/storage/EncryptUtils.h"
#include "tests/foundation/storage/CipherKeyScope.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::EncryptUtils;
using ropefall::LocalStorageUtils;

// Gives the raw bits of a float, so that a comparison tells -0 from 0, which == takes as equal.
// Copying with memcpy is well defined, where reading through a cast pointer would break the
// aliasing rules.
uint32_t Bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

class LocalStorageTest : public test::EncryptedStoreTest {};

TEST_F(LocalStorageTest, MissingKeyGivesTheDefaultQuietly) {
  test::LogCapture log;
  EXPECT_FALSE(LocalStorageUtils::HasKey("never"));
  EXPECT_EQ(LocalStorageUtils::GetInt("never", 7), 7);
  EXPECT_EQ(LocalStorageUtils::GetLong("never", -9), -9);
  EXPECT_EQ(LocalStorageUtils::GetFloat("never", 1.3f), 1.3f);
  EXPECT_EQ(LocalStorageUtils::GetString("never", "def"), "def");
  EXPECT_TRUE(LocalStorageUtils::GetBoolean("never", true));
  EXPECT_FALSE(LocalStorageUtils::GetBoolean("never", false));
  EXPECT_FALSE(LocalStorageUtils::HasKey("never"));  // reading writes nothing
  // An absent key is an ordinary case and logs nothing, unlike a corrupt entry, which logs its
  // key.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalStorageTest, EmptyStoredTextGivesTheDefault) {
  // This entry is raw empty text. SetString with an empty string stores a whole cipher block
  // instead, and that reads back as empty text and not as the default.
  Store().Set("blank", "");
  EXPECT_EQ(LocalStorageUtils::GetInt("blank", 5), 5);
  EXPECT_EQ(LocalStorageUtils::GetString("blank", "def"), "def");
}

TEST_F(LocalStorageTest, WholeNumbersRoundTripAsPlainDecimalText) {
  // The value is 64 bits wide so that one struct serves both the int and the long rows.
  struct Case {
    int64_t value;
    const char* text;
  };
  // The limits are the edge rows: INT32_MIN has no positive counterpart in an int, so code that
  // negates before it prints would overflow.
  const Case ints[] = {
      {0, "0"}, {1, "1"}, {-42, "-42"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const Case& c : ints) {
    SCOPED_TRACE(c.text);
    LocalStorageUtils::SetInt("i", static_cast<int>(c.value));
    EXPECT_EQ(Plain("i"), c.text);
    // The default 99 is in neither table, so getting it back would show up as a failure.
    EXPECT_EQ(LocalStorageUtils::GetInt("i", 99), c.value);
  }
  // INT64_MAX has no exact double, so a detour through floating point would change its last
  // digits.
  const Case longs[] = {{INT64_MAX, "9223372036854775807"},
                        {INT64_MIN, "-9223372036854775808"},
                        {1700000000, "1700000000"}};
  for (const Case& c : longs) {
    SCOPED_TRACE(c.text);
    LocalStorageUtils::SetLong("l", c.value);
    EXPECT_EQ(Plain("l"), c.text);
    EXPECT_EQ(LocalStorageUtils::GetLong("l", 99), c.value);
  }
}

TEST_F(LocalStorageTest, StringsRoundTripAsUtf8) {
  const char* cases[] = {"plain", "héllo ✓", "{\"Items\":[1,2]}", "with\nnewline"};
  for (const char* c : cases) {
    LocalStorageUtils::SetString("s", c);
    EXPECT_EQ(LocalStorageUtils::GetString("s", "def"), c);
  }
}

TEST_F(LocalStorageTest, EmptyStringIsStoredAsOneCipherBlock) {
  LocalStorageUtils::SetString("empty", "");
  EXPECT_TRUE(LocalStorageUtils::HasKey("empty"));
  // One block of 16 bytes takes 24 Base64 characters, as 16 bytes need six groups of four.
  EXPECT_EQ(Store().GetString("empty").size(), 24u);
  EXPECT_EQ(LocalStorageUtils::GetString("empty", "def"), "");
}

TEST_F(LocalStorageTest, BooleansAreOneAndZero) {
  LocalStorageUtils::SetBoolean("b", false);
  EXPECT_EQ(Plain("b"), "0");
  // The default is the opposite of what was stored, so the answer has to come from the entry.
  EXPECT_FALSE(LocalStorageUtils::GetBoolean("b", true));
  LocalStorageUtils::SetBoolean("b", true);
  EXPECT_EQ(Plain("b"), "1");
  EXPECT_TRUE(LocalStorageUtils::GetBoolean("b", false));
  // Only 1 is true.
  for (int stored : {2, -1, 0}) {
    // Booleans are stored as integer text, so SetInt can plant numbers that SetBoolean does not
    // write. They are readable, so the result is false and not the default true.
    LocalStorageUtils::SetInt("b", stored);
    EXPECT_FALSE(LocalStorageUtils::GetBoolean("b", true)) << stored;
  }
}

TEST_F(LocalStorageTest, DeviceIdLivesUnderDv) {
  LocalStorageUtils::SetDeviceID("device-1");
  // Reads the entry by its literal key; under another key, ids that were already saved would not
  // be found.
  EXPECT_EQ(Plain("dv"), "device-1");
  EXPECT_EQ(LocalStorageUtils::GetDeviceID(), "device-1");
}

// Joins a float to a text. When writing, the text is the exact output expected; when reading,
// several texts may stand for one value.
struct FloatCase {
  float value;
  const char* text;
};
// Plain digits run from 0.0001 up to 9999999; 1e7 and 0.00001 already take an exponent, with a
// sign and at least two digits. The digits are the fewest that read back to the same float, so
// 0.1f gives 0.1 and not 0.100000001.
const FloatCase kFloatForms[] = {
    {0.1f, "0.1"},
    {1.3f, "1.3"},
    {-2.5f, "-2.5"},
    {100.0f, "100"},
    {123.456f, "123.456"},
    {1.0f / 3.0f, "0.33333334"},  // nine digits where seven would not read back
    {1234567.0f, "1234567"},
    {9999999.0f, "9999999"},
    {1e7f, "1E+07"},
    {12345678.0f, "1.2345678E+07"},
    {16777217.0f, "1.6777216E+07"},  // the float nearest to 16777217
    {16777218.0f, "1.6777218E+07"},
    {-3e9f, "-3E+09"},
    {3.4028235e38f, "3.4028235E+38"},
    {0.0001f, "0.0001"},
    {0.00001f, "1E-05"},
    {1.5e-5f, "1.5E-05"},
    {-2.5e-7f, "-2.5E-07"},
    {1e-45f, "1E-45"},  // the smallest subnormal
    {0.0f, "0"},
    {-0.0f, "-0"},
};

TEST_F(LocalStorageTest, FloatsAreWrittenShortestInTheStoredForm) {
  for (const FloatCase& c : kFloatForms) {
    SCOPED_TRACE(c.text);
    // Formatting is checked by itself first, so a failure shows whether the text or the trip
    // through the store is at fault.
    EXPECT_EQ(LocalStorageUtils::FormatFloat(c.value), c.text);
    LocalStorageUtils::SetFloat("f", c.value);
    EXPECT_EQ(Plain("f"), c.text);
    // Comparing bits makes the last row count: -0 must come back with its sign.
    EXPECT_EQ(Bits(LocalStorageUtils::GetFloat("f", 42.0f)), Bits(c.value));
  }
}

TEST_F(LocalStorageTest, NonFiniteFloatsRoundTrip) {
  LocalStorageUtils::SetFloat("f", std::numeric_limits<float>::infinity());
  // The full word is the stored spelling; the short form inf is treated as corrupt further down.
  EXPECT_EQ(Plain("f"), "Infinity");
  EXPECT_EQ(LocalStorageUtils::GetFloat("f", 0), std::numeric_limits<float>::infinity());
  LocalStorageUtils::SetFloat("f", -std::numeric_limits<float>::infinity());
  EXPECT_EQ(LocalStorageUtils::GetFloat("f", 0), -std::numeric_limits<float>::infinity());
  LocalStorageUtils::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Plain("f"), "NaN");
  // NaN is not equal to itself, so an equality check would fail even on a correct read.
  EXPECT_TRUE(std::isnan(LocalStorageUtils::GetFloat("f", 0)));
}

TEST_F(LocalStorageTest, ReadsOlderAndLongerFloatTexts) {
  // The reader accepts more forms than the writer produces: 1e7, 1E+07 and 10000000 all give the
  // same float, though only 1E+07 is written.
  const FloatCase cases[] = {
      {12345680.0f, "1.234568E+07"},    // the seven-digit form of 12345678
      {12345678.0f, "1.23456784E+07"},  // nine digits
      {1e7f, "1E+07"},
      {1e7f, "1e7"},
      {1e7f, "10000000"},
      {0.1f, "0.1"},
      {0.1f, "0.100000001"},
      {1.5e-5f, "1.5E-05"},
      {-3.0f, "-3"},
      {2.0f, "2.0"},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(c.text);
    float out = 0;
    ASSERT_TRUE(LocalStorageUtils::ParseFloat(c.text, out));
    EXPECT_EQ(Bits(out), Bits(c.value));
    // Placed in the store already encrypted, since SetFloat would turn the text into its shortest
    // form.
    Store().Set("f", EncryptUtils::Encrypt(c.text));
    EXPECT_EQ(Bits(LocalStorageUtils::GetFloat("f", 0)), Bits(c.value));
  }
}

// Every value here is exactly a float, so equality is a fair check. Floats step by 1 up to
// 16777216, by 2 up to 33554432 and by 8 around 98765432, which is 8 times 12345679.
TEST_F(LocalStorageTest, LargeFloatsKeepTheirUnits) {
  // Seven digits would turn 12345678 into 12345680.
  for (float v : {10000001.0f, 12345678.0f, 16777215.0f, 16777216.0f, 33554430.0f, 98765432.0f}) {
    SCOPED_TRACE(v);
    LocalStorageUtils::SetFloat("gold", v);
    EXPECT_EQ(LocalStorageUtils::GetFloat("gold", 0), v);
  }
}

TEST_F(LocalStorageTest, DecimalCommaLocaleChangesNothing) {
  // Which locales are installed differs between systems, so the first one that loads and really
  // uses a comma is taken.
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8",
                              "fr_FR.utf8",  "ru_RU.UTF-8", "it_IT.UTF-8",
                              "es_ES.UTF-8", "nl_NL.UTF-8", "pt_BR.UTF-8"};
  const char* found = nullptr;
  for (const char* name : candidates) {
    // setlocale returns null for a locale that is not installed, so the decimal point is only
    // looked at after a successful switch.
    if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
      found = name;
      break;
    }
  }
  if (!found) {
    // A candidate may have loaded without using a comma, so the C locale is put back before the
    // test leaves.
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no decimal-comma locale is installed";
  }
  // setlocale reaches only the C library; this makes newly created C++ streams use the comma as
  // well.
  const std::locale previous = std::locale::global(std::locale(found));

  // Results are only collected while the comma locale is active. The checks wait until it is
  // undone, so their messages are printed under the usual one.
  LocalStorageUtils::SetFloat("f", 1.5f);
  LocalStorageUtils::SetFloat("g", 12345678.0f);
  LocalStorageUtils::SetInt("i", -1234567);
  const std::string f = Plain("f");
  const std::string g = Plain("g");
  const std::string i = Plain("i");
  const float readF = LocalStorageUtils::GetFloat("f", 0);
  Store().Set("written", EncryptUtils::Encrypt("0.25"));
  const float readWritten = LocalStorageUtils::GetFloat("written", 0);

  // Both are undone, since the search above switched the C locale separately from the C++ one.
  std::locale::global(previous);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(f, "1.5");
  EXPECT_EQ(g, "1.2345678E+07");
  EXPECT_EQ(i, "-1234567");
  EXPECT_EQ(readF, 1.5f);
  EXPECT_EQ(readWritten, 0.25f);
}

// Tells the loop below which getter reads a row, because each kind rejects different text.
enum class Getter { Int, Long, Float, String };

TEST_F(LocalStorageTest, CorruptEntryLogsItsKeyGivesTheDefaultAndStays) {
  std::string underOtherKey;
  {
    // The other key applies only inside this block, so the text made here cannot be read with the
    // key in use afterwards.
    test::CipherKeyScope other("TensCtZ+P0hLGwRCboKCZg==");
    underOtherKey = EncryptUtils::Encrypt("17");
  }
  struct Case {
    const char* name;
    std::string stored;
    Getter getter;
  };
  // The rows fail in decoding, in decryption or in parsing. Four Base64 characters are three
  // bytes, too few for a block, and 2147483648 is one more than INT32_MAX. The wrong key is also
  // tried as a string, where no number parser could catch it.
  const std::vector<Case> cases = {
      {"garbage Base64", "%%not-base64%%", Getter::Int},
      {"partial block", "QUJD", Getter::Long},
      {"wrong key", underOtherKey, Getter::Int},
      {"wrong key as text", underOtherKey, Getter::String},
      {"not a number", EncryptUtils::Encrypt("abc"), Getter::Float},
      {"decimal comma", EncryptUtils::Encrypt("1,5"), Getter::Float},
      {"trailing text", EncryptUtils::Encrypt("12px"), Getter::Int},
      {"grouped digits", EncryptUtils::Encrypt("1,000"), Getter::Long},
      {"fraction for an int", EncryptUtils::Encrypt("1.5"), Getter::Int},
      {"int overflow", EncryptUtils::Encrypt("2147483648"), Getter::Int},
      {"leading space", EncryptUtils::Encrypt(" 3"), Getter::Int},
      {"inf spelling", EncryptUtils::Encrypt("inf"), Getter::Float},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has its own key, so the log search below matches only that row.
    const std::string key = std::string("corrupt_") + c.name;
    Store().Set(key, c.stored);
    test::LogCapture log;
    switch (c.getter) {
      case Getter::Int:
        EXPECT_EQ(LocalStorageUtils::GetInt(key, 11), 11);
        break;
      case Getter::Long:
        EXPECT_EQ(LocalStorageUtils::GetLong(key, 12), 12);
        break;
      case Getter::Float:
        EXPECT_EQ(LocalStorageUtils::GetFloat(key, 1.25f), 1.25f);
        break;
      case Getter::String:
        EXPECT_EQ(LocalStorageUtils::GetString(key, "def"), "def");
        break;
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "\"" + key + "\""), 1);
    EXPECT_EQ(Store().GetString(key), c.stored);  // left as it is
  }
}

TEST_F(LocalStorageTest, CorruptBooleanReadsAsTheDefault) {
  Store().Set("flag", "%%%%");
  test::LogCapture log;
  // The first read neither repairs nor removes the entry, so the second fails again and the log
  // holds two lines. Trying both defaults rules out a fixed answer.
  EXPECT_TRUE(LocalStorageUtils::GetBoolean("flag", true));
  EXPECT_FALSE(LocalStorageUtils::GetBoolean("flag", false));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "\"flag\""), 2);
}

}  // namespace
