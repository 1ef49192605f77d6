/*
 * Checks the text helpers behind money, durations, rich text tags, line wrapping, chat messages
 * and account rules. Money formats run as parameterized tests with one named test per row; the
 * other helpers loop over tables or compare single calls. Many rows sit right at a limit or one
 * step beyond it, so moving a threshold by one changes a result. Non-ASCII rows show where lengths
 * are counted in characters instead of bytes.
 */
#include "foundation/format/StringUtils.h"

#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ropefall {
namespace {

// digit is the largest number of decimals, not a fixed width: 1000 with 2 gives "1K", not "1.00K".
struct MoneyKCase {
  double value;
  int digit;
  const char* expected;
};

// Doubles: fifteen-digit decimal, then midpoints to even.
const MoneyKCase kMoneyKCases[] = {
    {1234, 2, "1.23K"},   {1250, 1, "1.2K"},           {1350, 1, "1.4K"}, {1000, 2, "1K"},
    {999.995, 2, "1000"},  // rounds up to a thousand but keeps the below-a-thousand branch
    {0.125, 2, "0.12"},   {-5000, 2, "-5000"},         {1.5e6, 0, "2M"},  {2.5e6, 0, "2M"},
    {1e9, 2, "1B"},       {1.23456e12, 3, "1234.56B"}, {12.5, -3, "12"},  // held to 0 decimals
};

void PrintTo(const MoneyKCase& c, std::ostream* os) {
  *os << "FormatMoneyK(" << c.value << ", " << c.digit << ")";
}

class FormatMoneyKTest : public ::testing::TestWithParam<MoneyKCase> {};

// Trace of 1250 with one decimal: it scales to 1.25, a midpoint after the even 2, and gives
// "1.2K". 1350 scales to 1.35, and the odd 3 goes up to "1.4K". B is the largest suffix, so
// 1.23456e12 stays at 1234.56B.
TEST_P(FormatMoneyKTest, ScalesAndRoundsToEven) {
  const MoneyKCase& c = GetParam();
  EXPECT_EQ(StringUtils::FormatMoneyK(c.value, c.digit), c.expected) << c.value << " " << c.digit;
}

INSTANTIATE_TEST_SUITE_P(Table, FormatMoneyKTest, ::testing::ValuesIn(kMoneyKCases),
                         [](const auto& info) {
                           return test::NameFromNumber(info.param.value) + "_Digits" +
                                  test::NameFromNumber(info.param.digit);
                         });

// max is the first amount to be shortened, not the last one shown in full.
struct MoneyCase {
  int64_t v;
  int64_t max;
  const char* expected;
};

const MoneyCase kMoneyCases[] = {
    {1234, 10000, "1.234"},  // groups with "."
    {999, 10000, "999"},      {0, 10000, "0"},
    {-1234, 10000, "-1.234"}, {1234567, 10000000, "1.234.567"},
    {12340, 10000, "12.34K"}, {10000, 10000, "10K"},
    {12345, 10000, "12.34K"},  // midpoint, 4 is even
    {12355, 10000, "12.36K"}, {2500000000, 10000, "2.5B"},
};

void PrintTo(const MoneyCase& c, std::ostream* os) {
  *os << "FormatMoney(" << c.v << ", " << c.max << ")";
}

class FormatMoneyTest : public ::testing::TestWithParam<MoneyCase> {};

// 1234 is below 10000 and is grouped as "1.234", whereas 10000 equals the limit and becomes "10K".
// The dot therefore has two meanings: it separates groups below the limit and marks decimals above
// it, as in "12.34K".
TEST_P(FormatMoneyTest, GroupsBelowMaxAndShortensFromIt) {
  const MoneyCase& c = GetParam();
  EXPECT_EQ(StringUtils::FormatMoney(c.v, c.max), c.expected) << c.v << " max " << c.max;
}

INSTANTIATE_TEST_SUITE_P(Table, FormatMoneyTest, ::testing::ValuesIn(kMoneyCases),
                         [](const auto& info) {
                           // Both numbers go into the name because the same amount reads
                           // differently under another limit.
                           return test::NameFromNumber(info.param.v) + "_Max" +
                                  test::NameFromNumber(info.param.max);
                         });

// Digit runs are parsed and formatted again, not just wrapped: 1234 gains its group dot, 20000
// turns into 20K and 007 loses its zeros. Text between the runs, including multi-byte letters,
// passes through unchanged.
TEST(StringUtilsTest, CutNumberFromStringColoursEveryRunOfDigits) {
  EXPECT_EQ(StringUtils::CutNumberFromString("Get 1234 gold and 20000 gems", "#FF0"),
            "Get <color=#FF0>1.234</color> gold and <color=#FF0>20K</color> gems");
  EXPECT_EQ(StringUtils::CutNumberFromString("x007y", "red"), "x<color=red>7</color>y");
  EXPECT_EQ(StringUtils::CutNumberFromString("no digits, giây", "red"), "no digits, giây");
  EXPECT_EQ(StringUtils::CutNumberFromString("", "red"), "");
  // Too long for a 64-bit number: coloured as it stands rather than failing.
  EXPECT_EQ(StringUtils::CutNumberFromString("99999999999999999999!", "red"),
            "<color=red>99999999999999999999</color>!");
}

struct TimeCase {
  int64_t seconds;
  const char* expected;
};

// 3661 is 3600 + 60 + 1, one of each unit. Hours do not roll over into days, so 360000 s shows as
// 100 hours, and negative time is held at zero.
const TimeCase kClockCases[] = {
    {3661, "01:01:01"}, {360000, "100:00:00"}, {0, "00:00:00"},
    {59, "00:00:59"},   {86399, "23:59:59"},   {-61, "00:00:00"},
};

TEST(StringUtilsTest, ConvertSecondsToTimeFormat) {
  for (const TimeCase& c : kClockCases) {
    EXPECT_EQ(StringUtils::ConvertSecondsToTimeFormat(c.seconds), c.expected) << c.seconds;
  }
}

// Minutes do not roll over into hours here: 6000 s is 100 minutes.
const TimeCase kMinuteCases[] = {
    {59, "00:59"}, {61, "01:01"}, {0, "00:00"}, {60, "01:00"}, {6000, "100:00"}, {-5, "00:00"},
};

TEST(StringUtilsTest, FormatMinute) {
  for (const TimeCase& c : kMinuteCases) {
    // TimeCase holds 64-bit seconds because the tables share it; the rows used here are small
    // enough for the cast to keep their value.
    EXPECT_EQ(StringUtils::FormatMinute(static_cast<int>(c.seconds)), c.expected) << c.seconds;
  }
}

// The largest whole unit wins and the rest is cut: 3599 s is 59 minutes and 86399 s is 23 hours.
// Rows on each side of 60, 3600 and 86400 fix the switch points. Negative input is kept as seconds
// here, unlike in the clock formats.
const TimeCase kOfflineCases[] = {
    {-5, "-5 giây trước"},   {0, "0 giây trước"},     {59, "59 giây trước"},
    {60, "1 phút trước"},    {3599, "59 phút trước"}, {3600, "1 giờ trước"},
    {86399, "23 giờ trước"}, {86400, "1 ngày trước"}, {864000, "10 ngày trước"},
};

TEST(StringUtilsTest, FormatTimeOffline) {
  for (const TimeCase& c : kOfflineCases) {
    EXPECT_EQ(StringUtils::FormatTimeOffline(c.seconds), c.expected) << c.seconds;
  }
}

// A colour given as text goes into the tag as it stands, while an eng::Color becomes eight hex
// digits in the order red, green, blue, alpha.
TEST(StringUtilsTest, RichTextWrappers) {
  EXPECT_EQ(StringUtils::ToColor("Hi", "red"), "<color=red>Hi</color>");
  EXPECT_EQ(StringUtils::ToColor("Hi", "#59D808"), "<color=#59D808>Hi</color>");
  EXPECT_EQ(StringUtils::ToColor("Hi", eng::Color(1, 0, 0, 1)), "<color=#FF0000FF>Hi</color>");
  // Channels are cut, not rounded: 127.5 -> 7F, 63.75 -> 3F.
  EXPECT_EQ(StringUtils::ToColor("x", eng::Color(0.5f, 0.25f, 1, 0)), "<color=#7F3FFF00>x</color>");
  // Out-of-range channels are held to [0, 1] so the tag keeps eight digits.
  EXPECT_EQ(StringUtils::ToColor("x", eng::Color(2, -1, std::nanf(""), 1)),
            "<color=#FF0000FF>x</color>");
  EXPECT_EQ(StringUtils::ToBold("Win"), "<b>Win</b>");
}

struct LineCase {
  const char* text;
  int max;
  const char* expected;
};

// With a limit of 5, "aa bb" fills the line exactly and "cc" starts a new one. A word longer than
// the limit breaks even before the first line, hence the leading tag. "giây" has four characters
// but five bytes, so counting bytes would produce that leading tag here too. Text that needs no
// break ends with an added space.
const LineCase kLineCases[] = {
    {"aa bb cc", 5, "aa bb<br>cc"},
    {"abcdefg hi", 5, "<br>abcdefg<br>hi"},  // a long word is never cut
    {"a b", 10, "a b "},
    {"a  b", 10, "a  b "},             // empty pieces are kept
    {"giây giây", 4, "giây<br>giây"},  // characters, not bytes
    {"", 3, " "},
};

TEST(StringUtilsTest, ProcessStringLineBreaksBetweenWords) {
  for (const LineCase& c : kLineCases) {
    EXPECT_EQ(StringUtils::ProcessStringLine(c.text, c.max), c.expected) << c.text;
  }
}

// The number before the colon goes to the out parameter and is removed from each part of the
// message. Without a colon, "5" serves as both the sender and the text.
TEST(StringUtilsTest, ProcessMessageTakesTheSender) {
  int sender = -1;
  EXPECT_EQ(StringUtils::ProcessMessage("12:hello 12:world", sender), "hello world");
  EXPECT_EQ(sender, 12);
  EXPECT_EQ(StringUtils::ProcessMessage("-3:a", sender), "a");
  EXPECT_EQ(sender, -3);
  EXPECT_EQ(StringUtils::ProcessMessage("5", sender), "5");
  EXPECT_EQ(sender, 5);

  // A value that no earlier call produced, so the last check proves that failed parsing leaves the
  // sender untouched. The failures are a non-number, a missing number and one too large for an
  // int; they return an empty optional.
  sender = 99;
  EXPECT_FALSE(StringUtils::ProcessMessage("abc:hi", sender).has_value());
  EXPECT_FALSE(StringUtils::ProcessMessage(":hi", sender).has_value());
  EXPECT_FALSE(StringUtils::ProcessMessage("99999999999:hi", sender).has_value());
  EXPECT_EQ(sender, 99);
}

struct RuleCase {
  const char* input;
  const char* message;
};

// Lengths 5, 6, 18 and 19 mark both ends of the accepted range. Inner spaces are allowed although
// the message names just letters and numbers, while an underscore or an accented letter is
// refused.
const RuleCase kUserNameCases[] = {
    {"abcde", "Use 6 characters or more for username"},
    {"abcdef", ""},
    {"abc def 123", ""},
    {"abcdefghijklmnopqr", ""},
    {"abcdefghijklmnopqrs", "Use 18 characters or less for username"},
    {"abc_def", "Only letters, numbers (0-9) are allowed"},
    {"héllo1", "Only letters, numbers (0-9) are allowed"},
};

// The cut sequence is two bytes long, so "abcd" plus those bytes would reach 6 if bytes were
// counted. Counted as one character it makes 5 and is refused, while "abcde" with the same ending
// makes 6.
const RuleCase kPasswordCases[] = {
    {"12345", "Use 6 characters or more for password"},
    {"123456", ""},
    {"abcdefghijklmnopqr", ""},
    {"abcdefghijklmnopqrs", "Password maxNormal 18 character"},
    // A character cut short counts once, as its one replacement character.
    {"abcd\xE2\x82", "Use 6 characters or more for password"},
    {"abcde\xE2\x82", ""},
};

// Looser on letters than kUserNameCases: accented letters and underscores pass. A space at either
// end has its own message, separate from the one for special characters. Reserved words are found
// inside a longer name and in either letter case, as "MyAdmin1" and "the SERVER" show.
const RuleCase kAvailableCases[] = {
    {"abcd", "Tên đăng ký phải có ít nhất 5 ký tự"},
    {"abcdefghijklmnopqrstu", "Tên đăng ký không nhiều hơn 20 ký tự"},
    {"Nguyễn Văn", ""},
    {"Đức_Anh", ""},
    {"ab@cd", "Tên đăng ký không được chứa ký tự đặc biệt"},
    {"@abcde", "Tên đăng ký không được chứa ký tự đặc biệt"},  // also at either end
    {"abcde!", "Tên đăng ký không được chứa ký tự đặc biệt"},
    {"ab\tcd", "Tên đăng ký không được chứa ký tự đặc biệt"},
    {" abcde", "Tên đăng ký không được chưa ký tự khoảng trống ở đầu hoặc cuối"},
    {"abcde ", "Tên đăng ký không được chưa ký tự khoảng trống ở đầu hoặc cuối"},
    {"MyAdmin1", "Tên đăng ký sử dụng từ ngữ không hợp lệ"},
    {"the SERVER", "Tên đăng ký sử dụng từ ngữ không hợp lệ"},
};

TEST(StringUtilsTest, NameAndPasswordRules) {
  for (const RuleCase& c : kUserNameCases)
    EXPECT_EQ(StringUtils::ValidateUserName(c.input), c.message) << c.input;
  for (const RuleCase& c : kPasswordCases)
    EXPECT_EQ(StringUtils::ValidatePassword(c.input), c.message) << c.input;
  for (const RuleCase& c : kAvailableCases) {
    EXPECT_EQ(StringUtils::CheckAvailableUserName(c.input), c.message) << c.input;
  }
  // Fixes the size of the reserved list, so adding or dropping a word has to be matched by a
  // change here.
  EXPECT_EQ(StringUtils::ReservedUserNameWords().size(), 9u);
}

}  // namespace
}  // namespace ropefall
