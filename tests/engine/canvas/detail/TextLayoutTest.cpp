/*
 * Lays out parsed rich text and checks where each piece lands, using a fake measurer whose widths
 * and heights are simple enough to work out by hand. Each table row goes through ParseRichText and
 * LayoutText, and the resulting pieces are flattened into one string that is compared along with
 * the line count and total height. Separate tests cover the caret and the limit on pixel size.
 */
#include "engine/canvas/detail/TextLayout.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/canvas/detail/RichText.h"
#include "tests/support/RowNames.h"

namespace {

using eng::detail::TextSettings;

// Every code point is half the pixel size wide; lines are the pixel size apart. Sprite 0 is
// square, sprite 1 twice as wide as high; there are no others.
class MonoMeasurer : public eng::detail::TextMeasurer {
 public:
  float Width(std::string_view text, int px, bool) override {
    int points = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "é"
    // count as one point, 10 wide at size 20.
    for (char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++points;
    return points * px / 2.0f;
  }
  eng::detail::FontMetrics Metrics(int px, bool) override {
    // The 0.8 share puts the baseline 16 below the top at size 20 and 32 below it at size 40,
    // which is why the small letter in SizesShareABaseline sits at y 32 - 16 = 16.
    return {0.8f * px, 0.2f * px, 1.0f * px};
  }
  // An aspect of 0 marks a sprite that does not exist; MissingSpriteLeavesNoGap relies on it.
  float SpriteAspect(int index) override { return index == 0 ? 1 : index == 1 ? 2 : 0; }
};

// Pieces as "text@x,y" ("[N]" for a sprite), in order.
std::string Describe(const eng::detail::TextLayoutResult& r) {
  std::string out;
  for (const auto& p : r.pieces) {
    if (!out.empty()) out += ' ';
    out += p.sprite >= 0 ? "[" + std::to_string(p.sprite) + "]" : p.text;
    // The casts drop fractions, so positions are compared in whole units only.
    out +=
        "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  return out;
}

TextSettings Box(float width, float height) {
  TextSettings s;
  s.pixelSize = 20;
  s.width = width;
  s.height = height;
  return s;
}

struct LayoutCase {
  const char* name;
  const char* text;
  TextSettings settings;
  const char* pieces;
  // Empty lines count too: "a<br><br>b" has 3, and empty text has 1.
  int lines;
  // Line spacing is not added below the last line: at 1.5, two lines take 30 + 20 = 50.
  float height;
};

class TextLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutTest, PlacesThePieces) {
  const LayoutCase& c = GetParam();
  MonoMeasurer measurer;
  const auto result =
      eng::detail::LayoutText(eng::detail::ParseRichText(c.text), c.settings, measurer);
  EXPECT_EQ(Describe(result), c.pieces);
  EXPECT_EQ(result.lines, c.lines);
  EXPECT_FLOAT_EQ(result.height, c.height);
}

// Works on its own copy of the settings. The edit is a plain function pointer, so the lambdas
// passed in cannot capture anything.
TextSettings With(TextSettings s, void (*edit)(TextSettings&)) {
  edit(s);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(
        LayoutCase{"Empty", "", Box(100, 100), "", 1, 20},
        LayoutCase{"OneLine", "ab cd", Box(100, 100), "ab cd@0,0", 1, 20},
        LayoutCase{"WrapsBetweenWords", "aaa bbb ccc", Box(75, 100), "aaa bbb@0,0 ccc@0,20", 2, 40},
        LayoutCase{"BlanksAfterAWrapVanish", "aaaa    bbbb", Box(45, 100), "aaaa@0,0 bbbb@0,20", 2,
                   40},
        LayoutCase{"LongWordBreaksBetweenCharacters", "abcdefghij", Box(45, 100),
                   "abcd@0,0 efgh@0,20 ij@0,40", 3, 60},
        LayoutCase{"OverflowKeepsOneLine", "aaa bbb ccc",
                   With(Box(75, 100), [](TextSettings& s) { s.wrap = false; }), "aaa bbb ccc@0,0",
                   1, 20},
        LayoutCase{"Centred", "ab",
                   With(Box(100, 100),
                        [](TextSettings& s) {
                          // The text is 20 wide and 20 high, so each axis has 80 to spare and half
                          // of it gives 40.
                          s.alignX = 0.5f;
                          s.alignY = 0.5f;
                        }),
                   "ab@40,40", 1, 20},
        LayoutCase{"LowerRight", "ab",
                   With(Box(100, 100),
                        [](TextSettings& s) {
                          // An alignment of 1 puts all the spare room, 100 - 20 = 80, before the
                          // text.
                          s.alignX = 1;
                          s.alignY = 1;
                        }),
                   "ab@80,80", 1, 20},
        LayoutCase{"TrailingBlanksTakeNoRoom", "ab   ",
                   With(Box(100, 100), [](TextSettings& s) { s.alignX = 1; }), "ab@80,0", 1, 20},
        LayoutCase{"EachLineAlignsAlone", "a\nbbbb",
                   With(Box(100, 100), [](TextSettings& s) { s.alignX = 0.5f; }),
                   "a@45,0 bbbb@30,20", 2, 40},
        LayoutCase{"LineSpacing", "a\nb",
                   With(Box(100, 100), [](TextSettings& s) { s.lineSpacing = 1.5f; }),
                   "a@0,0 b@0,30", 2, 50},
        LayoutCase{"ALineAfterABreakStartsAtItsEdge", "aaaaaaa\nbb cc", Box(75, 100),
                   "aaaaaaa@0,0 bb cc@0,20", 2, 40},
        LayoutCase{"BreakTagAndEmptyLines", "a<br><br>b", Box(100, 100), "a@0,0 b@0,40", 3, 60},
        LayoutCase{"TruncateDropsLinesBelow", "a\nb\nc",
                   With(Box(100, 45), [](TextSettings& s) { s.truncate = true; }), "a@0,0 b@0,20",
                   2, 40},
        LayoutCase{"TruncateKeepsTheFirstLine", "a\nb",
                   With(Box(100, 5), [](TextSettings& s) { s.truncate = true; }), "a@0,0", 1, 20},
        LayoutCase{"OverflowKeepsEveryLine", "a\nb\nc", Box(100, 45), "a@0,0 b@0,20 c@0,40", 3, 60},
        LayoutCase{"SizesShareABaseline", "a<size=40>B</size>", Box(100, 100), "a@0,16 B@10,0", 1,
                   40},
        LayoutCase{"SizeTagsScaleWithTheCanvas", "<size=40>B</size>",
                   With(Box(100, 100), [](TextSettings& s) { s.sizeScale = 0.5f; }), "B@0,0", 1,
                   20},
        LayoutCase{"SpriteGlyph", "x<sprite=1>y", Box(100, 100), "x@0,0 [1]@10,0 y@50,0", 1, 20},
        LayoutCase{"MissingSpriteLeavesNoGap", "<sprite=5>a", Box(100, 100), "a@0,0", 1, 20},
        LayoutCase{"SpriteWrapsLikeAWord", "aaaa <sprite=0>", Box(50, 100), "aaaa@0,0 [0]@0,20", 2,
                   40},
        LayoutCase{"StylesSplitPieces", "a<color=red>b</color>c", Box(100, 100),
                   "a@0,0 b@10,0 c@20,0", 1, 20},
        LayoutCase{"MultiByteCodePoints", "ééé", Box(25, 100), "éé@0,0 é@0,20", 2, 40}),
    test::RowName());

// The caret stands after the third character of "cde", 3 * 10 = 30, at the top of the second line.
// With no text at all it stays at the origin.
TEST(TextLayoutTest, CaretFollowsTheLastLine) {
  MonoMeasurer measurer;
  auto result =
      eng::detail::LayoutText(eng::detail::ParseRichText("ab\ncde"), Box(100, 100), measurer);
  EXPECT_EQ(result.caret, (eng::Vec2{30, 20}));
  EXPECT_FLOAT_EQ(result.caretHeight, 20);
  result = eng::detail::LayoutText({}, Box(100, 100), measurer);
  EXPECT_EQ(result.caret, (eng::Vec2{0, 0}));
}

// The tag and the scale together ask for 1000 * 100 pixels; the box is made just as large so that
// it is not what limits the size.
TEST(TextLayoutTest, HugeSizesAreClamped) {
  MonoMeasurer measurer;
  TextSettings s = Box(100000, 100000);
  s.sizeScale = 100;
  const auto result =
      eng::detail::LayoutText(eng::detail::ParseRichText("<size=1000>x</size>"), s, measurer);
  ASSERT_EQ(result.pieces.size(), 1u);
  EXPECT_EQ(result.pieces[0].pixelSize, eng::detail::kMaxPixelSize);
}

}  // namespace
