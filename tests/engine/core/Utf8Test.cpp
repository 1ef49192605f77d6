/*
 * Runs a table of byte strings through the decoder, the length count and the validity check, which
 * have to agree on each row, then tries encoding and repair apart from it.
 */
#include "engine/core/Utf8.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/RowNames.h"

namespace {

namespace utf8 = eng::utf8;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
  // Malformed rows leave this out. It can't be worked out from expected, since WrittenReplacement
  // holds R and is valid.
  bool valid = false;
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesOneReplacementPerMaximalInvalidSubsequence) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(utf8::Decode(c.bytes), c.expected);
  // Length counts code points as decoded, replacements included: "a\x80z" gives 3.
  EXPECT_EQ(utf8::Length(c.bytes), c.expected.size());
  EXPECT_EQ(utf8::IsValid(c.bytes), c.valid);
}

constexpr char32_t R = utf8::kReplacement;

// E2 82 begins a real three-byte character, so cut short it gives one R. E0 can't be followed by
// 80, so each of Overlong's three bytes gives its own.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decode,
    ::testing::Values(DecodeCase{"Ascii", "ab", U"ab", true},
                      DecodeCase{"TwoBytes", "\xC3\xA9", U"\u00E9", true},
                      DecodeCase{"ThreeBytes", "\xE1\xBA\xA1", U"\u1EA1", true},
                      DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600", true},
                      DecodeCase{"LoneContinuation", "a\x80z", {U'a', R, U'z'}},
                      DecodeCase{"CutShortBeforeAnAsciiByte", "a\xE2\x82z", {U'a', R, U'z'}},
                      DecodeCase{"CutShortAtTheEnd", "a\xF0\x9F\x98", {U'a', R}},
                      DecodeCase{"NeverALead", "\xFF\xC0\xC1\xF5", {R, R, R, R}},
                      DecodeCase{"Overlong", "\xE0\x80\xAF", {R, R, R}},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", {R, R, R}},
                      DecodeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", {R, R, R, R}},
                      DecodeCase{"TwoLeadsInARow", "\xE2\xE2\x82\xAC", {R, U'\u20AC'}},
                      // U+FFFD written in the text is a character like any other.
                      DecodeCase{"WrittenReplacement", "\xEF\xBF\xBD", {R}, true}),
    test::RowName());

TEST(Utf8, AppendRoundTripsEveryLength) {
  for (char32_t cp : {U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}) {
    std::string bytes;
    utf8::Append(bytes, cp);
    EXPECT_EQ(utf8::Decode(bytes), std::u32string(1, cp));
  }
  std::string bad;
  // A surrogate has no UTF-8 form, so Append writes the bytes of U+FFFD in its place.
  utf8::Append(bad, 0xD800);
  EXPECT_EQ(bad, "\xEF\xBF\xBD");
}

TEST(Utf8, ValidReplacesOnlyWhatIsInvalid) {
  EXPECT_EQ(utf8::Valid("caf\xC3\xA9"), "caf\xC3\xA9");
  // The literal is split because b is a hex digit and would be read as part of the \xFF escape.
  EXPECT_EQ(utf8::Valid("a\xFF"
                        "b"),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
