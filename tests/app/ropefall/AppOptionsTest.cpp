/*
 * Checks the command line parser, the choice of the default data folder and the help text without
 * running the app. Three tables drive most of it: rows that must parse, each with its own check of
 * the resulting options, rows that must fail with a telling message, and rows of environment
 * values with the folder expected from them. A new option wants a row in the good and bad tables
 * and an entry in the help test's list. Rows share no state, so their order does not matter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "tests/support/RowNames.h"

namespace {

using app::AppOptions;
using app::ParseAppOptions;

// Handed to the parser as the data folder to use when --data-dir is absent; the Defaults row
// expects it back unchanged.
const std::filesystem::path kDefaultData = "/home/me/.local/share/ropefall";

struct GoodCase {
  const char* name;
  std::vector<std::string> args;
  // A plain function pointer, so the lambdas in the table must capture nothing.
  void (*check)(const AppOptions&);
};

class GoodOptionsTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodOptionsTest, Parses) {
  auto parsed = ParseAppOptions(GetParam().args, kDefaultData);
  // ASSERT, not EXPECT: after a failed parse the options mean nothing, so the row's check must not
  // run.
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  GetParam().check(parsed.options);
}

// Some rows sit right at a limit. A headless run lasts 120 frames unless told otherwise, so
// --at-frame 120 is accepted without --frames. In HelpSkipsChecks, --at-frame without --screenshot
// would be an error by itself, but --help lifts that check. LaterWins gives an option twice and
// expects the second value, 7.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodOptionsTest,
    ::testing::Values(GoodCase{"Defaults",
                               {},
                               [](const AppOptions& o) {
                                 EXPECT_FALSE(o.headless);
                                 EXPECT_FALSE(o.frames);
                                 // One frame of a 60 Hz display. The comparison allows for float
                                 // rounding, as does the one for 0.02 below.
                                 EXPECT_FLOAT_EQ(o.dt, 1.0f / 60.0f);
                                 EXPECT_FALSE(o.seed);
                                 EXPECT_EQ(o.dataDir, kDefaultData);
                                 EXPECT_TRUE(o.screenshot.empty());
                                 EXPECT_TRUE(o.contentDir.empty());
                                 EXPECT_FALSE(o.help);
                               }},
                      GoodCase{"Everything",
                               {"--headless", "--frames", "300", "--dt", "0.02", "--seed",
                                "18446744073709551615", "--data-dir", "/tmp/d", "--screenshot",
                                "s.png", "--at-frame", "60", "--content", "/c"},
                               [](const AppOptions& o) {
                                 EXPECT_TRUE(o.headless);
                                 EXPECT_EQ(o.frames, 300);
                                 EXPECT_FLOAT_EQ(o.dt, 0.02f);
                                 // This is 2^64 - 1, the largest unsigned 64-bit number, so the
                                 // whole seed range has to survive parsing. The SeedTooBig row
                                 // tries the next number up.
                                 EXPECT_EQ(o.seed, 18446744073709551615ull);
                                 EXPECT_EQ(o.dataDir, "/tmp/d");
                                 EXPECT_EQ(o.screenshot, "s.png");
                                 EXPECT_EQ(o.atFrame, 60);
                                 EXPECT_EQ(o.contentDir, "/c");
                               }},
                      GoodCase{"EqualsForm",
                               {"--frames=5", "--seed=0", "--screenshot=a b.png"},
                               [](const AppOptions& o) {
                                 EXPECT_EQ(o.frames, 5);
                                 EXPECT_EQ(o.seed, 0u);
                                 // Everything after the equals sign is the value, the blank
                                 // included.
                                 EXPECT_EQ(o.screenshot, "a b.png");
                               }},
                      GoodCase{"LaterWins",
                               {"--frames", "5", "--frames", "7"},
                               [](const AppOptions& o) { EXPECT_EQ(o.frames, 7); }},
                      GoodCase{"AtFrameWithinHeadlessDefault",
                               {"--headless", "--screenshot", "s.png", "--at-frame", "120"},
                               [](const AppOptions& o) { EXPECT_EQ(o.atFrame, 120); }},
                      GoodCase{"HelpSkipsChecks",
                               {"--at-frame", "5", "--help"},
                               [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
                      GoodCase{
                          "ShortHelp", {"-h"}, [](const AppOptions& o) { EXPECT_TRUE(o.help); }}),
    test::RowName());

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  // Kept to the part that matters, so the rest of the wording can change without breaking the row.
  const char* message;  // part of the error
};

class BadOptionsTest : public ::testing::TestWithParam<BadCase> {};

// The parser's full error is printed when the fragment is not found, which shows at once how the
// wording differs.
TEST_P(BadOptionsTest, GivesAClearError) {
  auto parsed = ParseAppOptions(GetParam().args, kDefaultData);
  ASSERT_FALSE(parsed.Ok());
  EXPECT_NE(parsed.error.find(GetParam().message), std::string::npos) << parsed.error;
}

// The rows pair with the good ones at the limits: frame 121 fails where 120 passed, and with
// --frames 10 frame 11 is too late. "12x" shows that trailing characters are not dropped, and
// "nan" that a text which reads as a float is still refused as a time step. An empty value after
// the equals sign counts as given but wrong for --frames and as missing for --content.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptionsTest,
    ::testing::Values(
        BadCase{"Unknown", {"--fast"}, "unknown option '--fast'"},
        BadCase{"Positional", {"level1"}, "unexpected argument 'level1'"},
        BadCase{"FramesMissing", {"--frames"}, "--frames needs a number"},
        BadCase{"FramesText",
                {"--frames", "ten"},
                "--frames expects a whole number of 1 or more, got 'ten'"},
        BadCase{"FramesZero", {"--frames", "0"}, "got '0'"},
        BadCase{"FramesNegative", {"--frames", "-3"}, "got '-3'"},
        BadCase{"FramesTrailing", {"--frames", "12x"}, "got '12x'"},
        BadCase{"FramesEmptyInline", {"--frames="}, "got ''"},
        BadCase{"DtZero", {"--dt", "0"}, "--dt expects seconds above 0 and at most 1"},
        BadCase{"DtHuge", {"--dt", "5"}, "--dt expects"},
        BadCase{"DtText", {"--dt", "fast"}, "got 'fast'"},
        BadCase{"DtNan", {"--dt", "nan"}, "got 'nan'"},
        BadCase{"SeedNegative", {"--seed", "-1"}, "--seed expects a whole number"},
        BadCase{"SeedTooBig", {"--seed", "18446744073709551616"}, "--seed expects"},
        BadCase{"DataDirMissing", {"--data-dir"}, "--data-dir needs a folder"},
        BadCase{"ScreenshotMissing", {"--screenshot"}, "--screenshot needs a file name"},
        BadCase{"ContentEmpty", {"--content="}, "--content needs a folder"},
        BadCase{"AtFrameWithoutScreenshot", {"--at-frame", "3"}, "--at-frame needs --screenshot"},
        BadCase{"AtFrameZero",
                {"--screenshot", "s.png", "--at-frame", "0"},
                "--at-frame expects a frame number"},
        BadCase{"AtFrameAfterLast",
                {"--frames", "10", "--screenshot", "s.png", "--at-frame", "11"},
                "--at-frame 11 comes after the last frame (10)"},
        BadCase{"AtFrameAfterHeadlessDefault",
                {"--headless", "--screenshot", "s.png", "--at-frame", "121"},
                "comes after the last frame (120); add --frames"},
        BadCase{"FlagWithValue", {"--headless=yes"}, "--headless takes no value"}),
    test::RowName());

// xdg and home are the values of the environment variables, passed in directly so that the test
// does not depend on the machine it runs on; a null stands for an unset one.
struct DataDirCase {
  const char* name;
  const char* xdg;
  const char* home;
  const char* expected;
};

class DataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirTest, FollowsTheEnvironment) {
  EXPECT_EQ(app::DefaultDataDir(GetParam().xdg, GetParam().home),
            std::filesystem::path(GetParam().expected));
}

// The first folder wins when it has text, and ropefall is added to it. An empty one counts as
// unset, so the home folder is used with .local/share in between. With neither, the result is the
// relative folder ropefall-data.
INSTANTIATE_TEST_SUITE_P(
    Table, DataDirTest,
    ::testing::Values(DataDirCase{"Xdg", "/x/data", "/home/me", "/x/data/ropefall"},
                      DataDirCase{"Home", nullptr, "/home/me", "/home/me/.local/share/ropefall"},
                      DataDirCase{"EmptyXdg", "", "/home/me", "/home/me/.local/share/ropefall"},
                      DataDirCase{"Nothing", nullptr, "", "ropefall-data"}),
    test::RowName());

// Looks for each name anywhere in the text. Since this is a plain search, a longer option that
// begins with the same letters would satisfy it too.
TEST(HelpTest, ListsEveryOption) {
  std::string help = app::HelpText();
  for (const char* option : {"--headless", "--frames", "--dt", "--seed", "--data-dir",
                             "--screenshot", "--at-frame", "--content", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
