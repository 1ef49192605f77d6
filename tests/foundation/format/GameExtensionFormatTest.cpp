/*
 * Checks how large amounts are shortened with letter suffixes and how joined words are split. The
 * amount formats differ on purpose: one rounds to two decimals with midpoints to even, the other
 * cuts to one decimal. Each test walks a table and prints the input on failure.
 */
#include "foundation/format/GameExtensionFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace ropefall {
namespace {

struct LongCase {
  int64_t value;
  const char* expected;
};

// The suffix is chosen before rounding, so 999999 becomes 999.999K and then "1000K" instead of
// moving up to "1M".
const LongCase kMoneyKCases[] = {
    {0, "0"},
    {999, "999"},
    {-5000, "-5000"},  // below 1000, negatives included
    {1000, "1K"},
    {1234, "1.23K"},
    {1235, "1.24K"},  // midpoint, 3 is odd
    {1225, "1.22K"},  // midpoint, 2 is even
    {999999, "1000K"},
    {1000000, "1M"},
    {1234567, "1.23M"},
    {999999999, "1000M"},
    {1000000000, "1B"},
    {1999999999, "1B"},  // the whole part only
    {std::numeric_limits<int64_t>::max(), "9223372036B"},
};

TEST(GameExtensionFormatTest, FormatMoneyK) {
  for (const LongCase& c : kMoneyKCases) {
    EXPECT_EQ(GameExtension::FormatMoneyK(c.value), c.expected) << c.value;
  }
}

// The argument is a power of ten: 3 to 5 give K, 6 to 8 M, 9 to 11 B and 12 to 14 T.
TEST(GameExtensionFormatTest, SetTailByDigitCount) {
  const struct {
    int k;
    const char* tail;
  } cases[] = {{-1, ""}, {0, ""},   {2, ""},   {3, "K"},  {5, "K"}, {6, "M"}, {8, "M"},
               {9, "B"}, {11, "B"}, {12, "T"}, {14, "T"}, {15, ""}, {100, ""}};
  for (const auto& c : cases) EXPECT_EQ(GameExtension::SetTail(c.k), c.tail) << c.k;
}

struct CoinCase {
  double value;
  const char* expected;
};

// Shortening starts at one million, so 999999 stays whole. From 1e15 there is no letter left and
// an exponent takes over.
const CoinCase kCoinCases[] = {
    {0, "0"},
    {0.5, "0.5"},
    {999999, "999999"},
    {-5e6, "-5000000"},
    {1000000, "1.0M"},
    {1234567, "1.2M"},
    {1999999, "1.9M"},  // cut, never rounded up
    {12345678, "12.3M"},
    {123456789, "123.4M"},
    {1234567.89, "1.2M"},  // a fraction does not count as digits
    {1e12, "1.0T"},
    {999999999999999, "999.9T"},
    {1.23456e15, "1.2E+15"},
    {1e15, "1.0E+15"},
    {4.56e300, "4.5E+300"},
};

TEST(GameExtensionFormatTest, ConvertCoin) {
  for (const CoinCase& c : kCoinCases) {
    EXPECT_EQ(GameExtension::ConvertCoin(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(GameExtension::ConvertCoin(std::nan("")), "NaN");
  EXPECT_EQ(GameExtension::ConvertCoin(std::numeric_limits<double>::infinity()), "Infinity");
}

// The last capital of a run belongs to the next word when a small letter follows, hence "HTTP
// Response". Existing spaces are not doubled.
TEST(GameExtensionFormatTest, UnPascalCase) {
  const struct {
    const char* text;
    char separator;
    const char* expected;
  } cases[] = {
      {"HelloWorld", ' ', "Hello World"},
      {"ABCDef", ' ', "ABC Def"},
      {"ABC", ' ', "ABC"},
      {"getHTTPResponse", ' ', "get HTTP Response"},
      {"Hello World", ' ', "Hello World"},
      {"BossBattleMode", '_', "Boss_Battle_Mode"},
      {"A", ' ', "A"},
      {"", ' ', ""},
      {"   ", ' ', ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameExtension::UnPascalCase(c.text, c.separator), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace ropefall
