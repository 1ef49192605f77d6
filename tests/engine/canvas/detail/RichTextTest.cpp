/*
 * Parses tagged text into styled runs and compares them with a compact written form, so a table
 * row shows input and result side by side. One helper turns runs into that form for both the tag
 * parser and the plain splitter. The table fixes the main rule of the parser: a tag it cannot
 * accept stays in the text as typed, and nothing is reported as an error.
 */
#include "engine/canvas/detail/RichText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RowNames.h"

namespace {

using eng::Color;
using eng::detail::TextRun;

// Compact expectations: a run is its text with its style, "|" a line break, "[N]" a sprite.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) {
    // Separates runs with one space, so two runs can be told from one merged run.
    if (!out.empty()) out += ' ';
    if (r.lineBreak) {
      out += '|';
      // A break is written without its style, so these tests do not check what style a break
      // carries.
      continue;
    }
    out += r.sprite >= 0 ? "[" + std::to_string(r.sprite) + "]" : "'" + r.text + "'";
    if (r.hasColor) {
      // Needs 10 bytes for the hash sign, eight digits and the terminator, given channels from 0
      // to 1.
      char hex[16];
      // Adding a half rounds to the nearest value; plain truncation could turn a channel such as
      // 0x65 into 0x64 after the trip through float.
      auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", byte(r.color.r), byte(r.color.g),
                    byte(r.color.b), byte(r.color.a));
      out += hex;
    }
    // Only a positive size is an override; otherwise the run uses the label's own size and nothing
    // is written.
    if (r.size > 0) out += "@" + std::to_string(static_cast<int>(r.size));
    if (r.bold) out += "!b";
  }
  return out;
}

struct ParseCase {
  const char* name;
  const char* text;
  const char* runs;
};

class RichTextParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParseTest, GivesTheRuns) {
  EXPECT_EQ(Describe(eng::detail::ParseRichText(GetParam().text)), GetParam().runs);
}

// Each kind of tag nests on its own: closing a colour returns to the one around it, and
// CrossedKinds closes bold while a colour opened later stays in force. Short colours double each
// digit, so #f008 becomes #ff000088. Rejected tags join the text around them in a single run. In
// BracketInsideTag the first "<b" is text, the inner tag turns bold on, and the rest is ">x" in
// bold. A closing tag with a value is text too, so the bold stays on.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParseTest,
    ::testing::Values(
        ParseCase{"Empty", "", ""}, ParseCase{"Plain", "Gold 120", "'Gold 120'"},
        ParseCase{"ColourSix", "<color=#65F439>up</color>", "'up'#65f439ff"},
        ParseCase{"ColourEight", "<color=#FF000080>half</color>", "'half'#ff000080"},
        ParseCase{"ColourShort", "<color=#f00>r</color>", "'r'#ff0000ff"},
        ParseCase{"ColourShortAlpha", "<color=#f008>r</color>", "'r'#ff000088"},
        ParseCase{"ColourName", "<color=red>r</color><color=Grey>g</color>",
                  "'r'#ff0000ff 'g'#808080ff"},
        ParseCase{"ColourQuoted", "<color=\"yellow\">y</color>", "'y'#ffff00ff"},
        ParseCase{"Size", "a<size=110>b</size>c", "'a' 'b'@110 'c'"},
        ParseCase{"Bold", "<b>x</b>y", "'x'!b 'y'"},
        ParseCase{"CaseIgnored", "<B>x</B><COLOR=RED>y</Color>", "'x'!b 'y'#ff0000ff"},
        ParseCase{"BreakTag", "a<br>b", "'a' | 'b'"}, ParseCase{"Newline", "a\nb\n", "'a' | 'b' |"},
        ParseCase{"SpriteIndex", "50 <sprite index=0>", "'50 ' [0]"},
        ParseCase{"SpriteShort", "<sprite=12>", "[12]"},
        ParseCase{"SpriteKeepsStyle", "<size=80><sprite index=1></size>", "[1]@80"},
        ParseCase{"LevelUpLine", "{0} <sprite index=0><size=110> <color=#65F439>{1}</color></size>",
                  "'{0} ' [0] ' '@110 '{1}'#65f439ff@110"},
        ParseCase{"NestedSameKind", "<color=red>a<color=blue>b</color>c</color>d",
                  "'a'#ff0000ff 'b'#0000ffff 'c'#ff0000ff 'd'"},
        ParseCase{"CrossedKinds", "<b><color=red>x</b>y</color>", "'x'#ff0000ff!b 'y'#ff0000ff"},
        ParseCase{"UnclosedStaysToTheEnd", "<b>bold to the end", "'bold to the end'!b"},
        ParseCase{"SameStyleMerges", "<b>a</b><b>b</b>", "'ab'!b"},
        ParseCase{"UnknownTag", "<i>x</i>", "'<i>x</i>'"},
        ParseCase{"CloseWithNothingOpen", "a</color>b</b></size>", "'a</color>b</b></size>'"},
        ParseCase{"BadHex", "<color=#12345G>x", "'<color=#12345G>x'"},
        ParseCase{"WrongHexLength", "<color=#12345>x", "'<color=#12345>x'"},
        ParseCase{"UnknownName", "<color=chartreuse>x", "'<color=chartreuse>x'"},
        ParseCase{"EmptyColour", "<color=>x", "'<color=>x'"},
        ParseCase{"SizeZero", "<size=0>x", "'<size=0>x'"},
        ParseCase{"SizeTooBig", "<size=100000>x", "'<size=100000>x'"},
        ParseCase{"SizeNotANumber", "<size=big>x", "'<size=big>x'"},
        ParseCase{"SpriteNegative", "<sprite index=-1>", "'<sprite index=-1>'"},
        ParseCase{"SpriteNoIndex", "<sprite>", "'<sprite>'"},
        ParseCase{"SpriteOtherAttribute", "<sprite name=coin>", "'<sprite name=coin>'"},
        ParseCase{"EmptyBrackets", "<>", "'<>'"},
        ParseCase{"NoClosingBracket", "a <b c", "'a <b c'"},
        ParseCase{"BracketInsideTag", "<b<b>>x", "'<b' '>x'!b"},
        ParseCase{"LoneClosingBracket", "a > b", "'a > b'"},
        ParseCase{"BoldWithValue", "<b=1>x", "'<b=1>x'"},
        ParseCase{"ClosingWithValue", "<b>x</b=1>", "'x</b=1>'!b"},
        ParseCase{"Utf8PassesThrough", "<color=red>Đã</color> €", "'Đã'#ff0000ff ' €'"}),
    test::RowName());

TEST(RichTextTest, PlainRunsKeepTagsAsTyped) {
  // Only the newline is special here. It still splits the text, while even valid tags pass
  // through.
  EXPECT_EQ(Describe(eng::detail::PlainRuns("<b>Bob</b>\n<sprite=1>")),
            "'<b>Bob</b>' | '<sprite=1>'");
  EXPECT_EQ(Describe(eng::detail::PlainRuns("")), "");
  // Two breaks and no empty text run between or around them.
  EXPECT_EQ(Describe(eng::detail::PlainRuns("\n\n")), "| |");
}

TEST(RichTextTest, NamedColours) {
  Color c;
  // The colour comes back through the second argument, and the return value tells whether the name
  // is known. Asserted, because the comparison below has no meaning without a match.
  ASSERT_TRUE(eng::detail::NamedColor("orange", c));
  EXPECT_EQ(c, Color::FromRgba(0xffa500ff));
  EXPECT_FALSE(eng::detail::NamedColor("", c));
  // A known name at the start is not enough; the whole word has to match.
  EXPECT_FALSE(eng::detail::NamedColor("reddish", c));
}

}  // namespace
