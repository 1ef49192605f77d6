/*
 * Pins down the exact text produced for numbers under format patterns, and the decimal arithmetic
 * beneath it. Tables of value, pattern and expected text feed parameterized tests for floats,
 * doubles and 64-bit integers, each row becoming a separately named test. Plain tests cover
 * separators, non-finite values, rejected patterns and default texts. The closing tests use
 * Decimal directly, so a failure there points to rounding or cutting and not to pattern handling.
 */
#include "foundation/format/FormatUtils.h"

#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace ropefall {
namespace {

// Rows are named by value and pattern: 0.5f with "0" is 0p5_0; the empty pattern is General.
struct FormatName {
  // A template, so that one functor serves the float, double and integer tables; it needs just a
  // value and a pattern in the row type.
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    // Must not be null, because the first character is read to recognise the empty pattern. Value
    // and pattern together must be unique within a table, since GoogleTest refuses duplicate test
    // names.
    const char* pattern = info.param.pattern;
    return test::NameFromNumber(info.param.value) + "_" +
           (*pattern ? test::NameFromText(pattern) : std::string("General"));
  }
};

// The value is stored as a float so that its binary error reaches the formatter. A double field
// would carry 1.05 more exactly and no longer test the seven-digit step.
struct FloatCase {
  float value;
  const char* pattern;
  const char* expected;
};

// Every pattern the game's texts use, on floats: the seven-digit decimal first, then rounding
// with midpoints away from zero.
const FloatCase kFloatCases[] = {
    // "0": whole numbers
    {0.f, "0", "0"},
    {0.5f, "0", "1"},
    {1.5f, "0", "2"},
    {2.5f, "0", "3"},
    {-0.5f, "0", "-1"},
    {-2.5f, "0", "-3"},
    {-0.4f, "0", "0"},  // no negative zero
    {999.5f, "0", "1000"},
    {0.49999997f, "0", "1"},          // its seven-digit decimal is 0.5000000
    {123456789.f, "0", "123456800"},  // the float is 123456792; seven digits are kept
    // "0.#": one optional decimal
    {1.25f, "0.#", "1.3"},
    {1.05f, "0.#", "1.1"},  // binary 1.04999995, decimal 1.050000
    {1.f, "0.#", "1"},
    {0.04f, "0.#", "0"},
    {0.05f, "0.#", "0.1"},
    {-1.25f, "0.#", "-1.3"},
    {-0.04f, "0.#", "0"},
    {999.99f, "0.#", "1000"},
    // "0.0" and "F1": one decimal always shown
    {1.f, "0.0", "1.0"},
    {0.25f, "0.0", "0.3"},
    {-0.04f, "0.0", "0.0"},
    {0.05f, "F1", "0.1"},
    {1234.56f, "F1", "1234.6"},
    {-0.25f, "F1", "-0.3"},
    {99.95f, "F1", "100.0"},
    // "F0", "F": fixed decimals, two by default
    {2.5f, "F0", "3"},
    {-2.5f, "F0", "-3"},
    {1.005f, "F", "1.01"},
    {7.f, "F2", "7.00"},
    // "N0", "N1", "N": grouped
    {1234567.f, "N0", "1,234,567"},
    {999.5f, "N0", "1,000"},
    {-1234.5f, "N0", "-1,235"},
    {1234.56f, "N1", "1,234.6"},
    {0.125f, "N", "0.13"},
    // custom pictures
    {1234.5f, "#,##0.00", "1,234.50"},
    {2.5f, "0.##", "2.5"},
    {0.125f, "0%", "13%"},
    {0.45f, "0'%'", "0%"},
    {5.f, "00", "05"},
    {0.5f, "#.#", ".5"},
    {0.f, "#", ""},
    {12.f, "x0y", "x12y"},
    {-12.f, "x0y", "-x12y"},
    // the default float text: seven significant digits, exponent from E+07 and below E-05
    {0.1f, "", "0.1"},
    {0.45f * 100.f, "", "45"},
    {0.15f * 100.f, "", "15"},  // 15.000001 as the shortest float text
    {1.f / 3.f, "", "0.3333333"},
    {-2.5f, "", "-2.5"},
    {1234567.f, "", "1234567"},
    {1e7f, "", "1E+07"},
    {12345678.f, "", "1.234568E+07"},
    {0.0001f, "", "0.0001"},
    {0.00001f, "", "1E-05"},
    {-1.5e-7f, "G", "-1.5E-07"},
    {3.14159265f, "G3", "3.14"},
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it, failures would show the raw bytes of the struct.
void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << "Format(" << c.value << "f, \"" << c.pattern << "\")";
}

class FloatPatternTest : public ::testing::TestWithParam<FloatCase> {};

// The row goes through the float overload without a culture argument, so the expected texts use
// "." for decimals and "," for groups.
TEST_P(FloatPatternTest, Formats) {
  const FloatCase& c = GetParam();
  EXPECT_EQ(FormatUtils::Format(c.value, c.pattern), c.expected)
      << "value " << c.value << " pattern \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(Patterns, FloatPatternTest, ::testing::ValuesIn(kFloatCases),
                         FormatName());

// Separate from FloatCase because sending these values through a float would lose digits:
// 123456789012345 has fifteen, and a float keeps about seven.
struct DoubleCase {
  double value;
  const char* pattern;
  const char* expected;
};

// Doubles keep fifteen significant digits.
const DoubleCase kDoubleCases[] = {
    {0.1, "", "0.1"},
    {1.0 / 3.0, "", "0.333333333333333"},
    {123456789012345.0, "", "123456789012345"},
    {1e15, "", "1E+15"},
    {0.15 * 100.0, "", "15"},
    {2.675, "F2", "2.68"},  // binary 2.67499999999999982, decimal 2.67500000000000
    {1234567.891, "N2", "1,234,567.89"},
    {-0.0001, "0.00", "0.00"},
};

void PrintTo(const DoubleCase& c, std::ostream* os) {
  *os << "Format(" << c.value << ", \"" << c.pattern << "\")";
}

class DoublePatternTest : public ::testing::TestWithParam<DoubleCase> {};

// Takes the double overload. 0.1 and one third appear in both tables, and the longer result for
// one third here shows the different precision.
TEST_P(DoublePatternTest, Formats) {
  const DoubleCase& c = GetParam();
  EXPECT_EQ(FormatUtils::Format(c.value, c.pattern), c.expected)
      << "value " << c.value << " pattern \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(Patterns, DoublePatternTest, ::testing::ValuesIn(kDoubleCases),
                         FormatName());

struct IntCase {
  int64_t value;
  const char* pattern;
  const char* expected;
};

// "D2" pads the digits to two and leaves the sign out of the count, so -5 gives "-05", while 123
// is longer and stays whole. The smallest 64-bit value is included because its magnitude does not
// fit the signed type, so negating it first would overflow.
const IntCase kIntCases[] = {
    {5, "D2", "05"},
    {0, "D2", "00"},
    {123, "D2", "123"},
    {-5, "D2", "-05"},
    {7, "D", "7"},
    {1234567, "N0", "1,234,567"},
    {-1234, "N0", "-1,234"},
    {999, "N0", "999"},
    {42, "", "42"},
    {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
    {std::numeric_limits<int64_t>::max(), "N0", "9,223,372,036,854,775,807"},
    {5, "0.0", "5.0"},
};

void PrintTo(const IntCase& c, std::ostream* os) {
  *os << "Format(" << c.value << ", \"" << c.pattern << "\")";
}

class IntPatternTest : public ::testing::TestWithParam<IntCase> {};

// The field is int64_t, so integers reach their own overload and keep all nineteen digits of the
// largest value, which a double could not.
TEST_P(IntPatternTest, Formats) {
  const IntCase& c = GetParam();
  EXPECT_EQ(FormatUtils::Format(c.value, c.pattern), c.expected)
      << "value " << c.value << " pattern \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(Patterns, IntPatternTest, ::testing::ValuesIn(kIntCases), FormatName());

// The pattern keeps "." as its decimal mark whatever the culture; only the output changes, so
// "0.0" turns 1.5 into "1,5". In the last case both marks appear, which would expose a swap done
// one after the other, where the second replacement undoes the first.
TEST(FormatUtilsTest, DotGroupingCultureSwapsSeparators) {
  const NumberCulture dot = NumberCulture::DotGrouping();
  EXPECT_EQ(FormatUtils::Format(int64_t{1234567}, "N0", dot), "1.234.567");
  EXPECT_EQ(FormatUtils::Format(1.5f, "0.0", dot), "1,5");
  EXPECT_EQ(FormatUtils::Format(1234.5f, "N1", dot), "1.234,5");
}

// Each value comes with a different kind of pattern, and none of them alters the name.
TEST(FormatUtilsTest, NonFiniteValuesHaveNames) {
  EXPECT_EQ(FormatUtils::Format(std::nanf(""), "0.#"), "NaN");
  EXPECT_EQ(FormatUtils::Format(std::numeric_limits<float>::infinity(), "0"), "Infinity");
  EXPECT_EQ(FormatUtils::Format(-std::numeric_limits<double>::infinity(), "F1"), "-Infinity");
}

// "D2" is accepted for integers in kIntCases but not for a float, while "Q3" is no known form at
// all. Both fall back to the general text, with one error logged that contains the pattern.
TEST(FormatUtilsTest, BadPatternsAreLoggedAndGiveTheGeneralText) {
  test::LogCapture log;
  EXPECT_EQ(FormatUtils::Format(1.5f, "D2"), "1.5");
  EXPECT_EQ(FormatUtils::Format(2.25f, "Q3"), "2.25");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "D2"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Q3"), 1);
}

TEST(FormatUtilsTest, DefaultTextsOfFloatAndDouble) {
  EXPECT_EQ(FormatUtils::DefaultFloat(0.1f), "0.1");
  EXPECT_EQ(FormatUtils::DefaultFloat(4.f), "4");
  // The argument is a float on purpose. Fifteen digits are enough to show its binary error, which
  // the seven digits of DefaultFloat hide.
  EXPECT_EQ(FormatUtils::DefaultDouble(0.1f), "0.100000001490116");  // the float widened
  EXPECT_EQ(FormatUtils::DefaultDouble(4.0), "4");
}

// One input with its result under both midpoint modes. A negative number of decimals rounds to the
// left of the point: 1250 at -2 is 12.5 hundreds, giving 1300 away from zero and 1200 to even.
struct RoundCase {
  double value;
  int decimals;
  const char* awayFromZero;
  const char* toEven;
};

// The rounding step alone, on decimals made from doubles.
const RoundCase kRoundCases[] = {
    {2.5, 0, "3", "2"},         {3.5, 0, "4", "4"},           {-2.5, 0, "-3", "-2"},
    {0.125, 2, "0.13", "0.12"}, {0.135, 2, "0.14", "0.14"},   {9.995, 2, "10", "10"},
    {0.5, 0, "1", "0"},         {0.05, 0, "0", "0"},          {1250, -2, "1300", "1200"},
    {0.0004, 3, "0", "0"},      {0.12501, 2, "0.13", "0.13"},  // above the midpoint goes up either
                                                               // way
};

void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << "Round(" << c.value << ", " << c.decimals << ")";
}

class DecimalRoundTest : public ::testing::TestWithParam<RoundCase> {};

// The modes differ only on a midpoint with an even digit before it. 0.125 is 12.5 hundredths and
// splits into 0.13 and 0.12; 0.135 is 13.5 hundredths, where 3 is odd, so both give 0.14.
TEST_P(DecimalRoundTest, RoundsMidpointsByMode) {
  const RoundCase& c = GetParam();
  // Both roundings start from this one constant value, so the second does not build on the result
  // of the first.
  const Decimal d = Decimal::FromDouble(c.value);
  EXPECT_EQ(d.Rounded(c.decimals, MidpointRounding::AwayFromZero).ToGeneral(15), c.awayFromZero)
      << c.value;
  EXPECT_EQ(d.Rounded(c.decimals, MidpointRounding::ToEven).ToGeneral(15), c.toEven) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Rounding, DecimalRoundTest, ::testing::ValuesIn(kRoundCases),
                         [](const auto& info) {
                           // Decimals are part of the name because the value alone does not
                           // describe the rounding asked for.
                           return test::NameFromNumber(info.param.value) + "_To" +
                                  test::NameFromNumber(info.param.decimals);
                         });

// The limit is inclusive, so 1000 reaches 10^3 and 1 reaches 10^0. IsAtLeastPow10 respects the
// sign and refuses -5000, while MagnitudeAtLeastPow10 ignores it. A default Decimal stays below
// even 10^0.
TEST(DecimalTest, MagnitudeThresholds) {
  EXPECT_TRUE(Decimal::FromInt(1000).IsAtLeastPow10(3));
  EXPECT_FALSE(Decimal::FromInt(999).IsAtLeastPow10(3));
  EXPECT_FALSE(Decimal::FromInt(-5000).IsAtLeastPow10(3));
  EXPECT_TRUE(Decimal::FromInt(-5000).MagnitudeAtLeastPow10(3));
  EXPECT_TRUE(Decimal::FromFloat(1.f).IsAtLeastPow10(0));
  EXPECT_FALSE(Decimal().IsAtLeastPow10(0));
}

// -1.99 cut to one decimal is -1.9; rounding down would give -2. 0.09 loses its only nonzero digit
// and becomes a plain "0" without a sign or trailing decimals.
TEST(DecimalTest, TruncatedCutsTowardZero) {
  EXPECT_EQ(Decimal::FromDouble(1.99).Truncated(0).ToGeneral(15), "1");
  EXPECT_EQ(Decimal::FromDouble(-1.99).Truncated(1).ToGeneral(15), "-1.9");
  EXPECT_EQ(Decimal::FromDouble(0.09).Truncated(1).ToGeneral(15), "0");
}

}  // namespace
}  // namespace ropefall
