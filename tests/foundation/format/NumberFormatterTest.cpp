#include "foundation/format/NumberFormatter.h"

#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace ropefall {
namespace {

struct ShortCase {
  float value;
  const char* expected;
};

// The counter text: divisions in single precision, then "0.#" with midpoints away from zero.
const ShortCase kShortCases[] = {
    {0.f, "0"},
    {999.f, "999"},
    {999.4f, "999"},
    {999.5f, "1000"},  // below the threshold: rounded whole, no suffix
    {12.5f, "13"},
    {-5000.f, "-5000"},  // negatives are never shortened
    {-0.4f, "0"},
    {1000.f, "1K"},
    {1049.f, "1K"},
    {1050.f, "1.1K"},  // 1.05f is 1.04999995, its decimal 1.050000
    {1250.f, "1.3K"},
    {1500.f, "1.5K"},
    {999949.f, "999.9K"},
    {999999.f, "1000K"},  // the threshold test comes before the rounding
    {1000000.f, "1M"},
    {2500000.f, "2.5M"},
    {1250000.f, "1.3M"},
    {999999999.f, "1B"},  // the nearest float is 1e9
    {1250000000.f, "1.3B"},
    {2.5e12f, "2500B"},
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << "FormatNumber(" << c.value << "f)"; }

class FormatNumberTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(FormatNumberTest, ShortensByThousands) {
  const ShortCase& c = GetParam();
  EXPECT_EQ(NumberFormatter::FormatNumber(c.value), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Table, FormatNumberTest, ::testing::ValuesIn(kShortCases),
                         [](const auto& info) {
                           return "Of" + test::NameFromNumber(info.param.value);
                         });

TEST(NumberFormatterTest, IntegerFormsGoThroughTheFloat) {
  EXPECT_EQ(NumberFormatter::FormatNumber(1250), "1.3K");
  EXPECT_EQ(NumberFormatter::FormatNumber(999), "999");
  EXPECT_EQ(NumberFormatter::FormatNumber(int64_t{2500000}), "2.5M");
  // 16777217 has no float: it becomes 16777216 first.
  EXPECT_EQ(NumberFormatter::FormatNumber(16777217), "16.8M");
}

TEST(NumberFormatterTest, NonFiniteValuesHaveNoSuffix) {
  EXPECT_EQ(NumberFormatter::FormatNumber(std::nanf("")), "NaN");
  EXPECT_EQ(NumberFormatter::FormatNumber(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(NumberFormatter::FormatNumber(std::numeric_limits<float>::infinity(), 1), "Infinity");
}

struct PlacesCase {
  float value;
  int decimalPlaces;
  const char* expected;
};

// The form with decimal places: the float's seven-digit decimal, midpoints to even.
const PlacesCase kPlacesCases[] = {
    {1250.f, 1, "1.2K"},
    {1350.f, 1, "1.4K"},
    {1050.f, 1, "1K"},  // 1.05 -> 1.0 -> general text "1"
    {1234.5f, 2, "1.23K"},
    {1235.f, 2, "1.24K"},
    {1225.f, 2, "1.22K"},
    {0.35f, 1, "0.4"},  // the float is 0.34999999, its decimal 0.3500000
    {0.45f, 1, "0.4"},
    {12.25f, 1, "12.2"},
    {2.5f, 0, "2"},
    {3.5f, 0, "4"},
    {-2.5f, 0, "-2"},
    {-1500.f, 1, "-1500"},
    {0.f, 1, "0"},
    {999.96f, 1, "1000"},
    {999999.f, 1, "1000K"},
    {2500000.f, 0, "2M"},
    {1.5e9f, 0, "2B"},
    {2.5e12f, 2, "2500B"},
    {7.f, -1, "7"},                 // negative places count as none
    {1.23456789f, 20, "1.234568"},  // more places than the float has digits
};

void PrintTo(const PlacesCase& c, std::ostream* os) {
  *os << "FormatNumber(" << c.value << "f, " << c.decimalPlaces << ")";
}

class FormatNumberPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(FormatNumberPlacesTest, RoundsMidpointsToEven) {
  const PlacesCase& c = GetParam();
  EXPECT_EQ(NumberFormatter::FormatNumber(c.value, c.decimalPlaces), c.expected)
      << c.value << " with " << c.decimalPlaces;
}

INSTANTIATE_TEST_SUITE_P(Table, FormatNumberPlacesTest, ::testing::ValuesIn(kPlacesCases),
                         [](const auto& info) {
                           return test::NameFromNumber(info.param.value) + "_Places" +
                                  test::NameFromNumber(info.param.decimalPlaces);
                         });

}  // namespace
}  // namespace ropefall
