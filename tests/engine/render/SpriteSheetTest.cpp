/*
 * These tests feed sheet JSON to SpriteSheet and check the two things that come out: sprites with
 * the right pixels and geometry, and error messages that name the file and the field. Most of the
 * work is in two tables. Raster rows are wrapped into a 20x20 sprite and probed at chosen pixels,
 * once at its own size and once at double size, while bad-content rows are parsed and the first
 * error is compared with expected fragments. The remaining tests cover colours, pivots, partly
 * broken sheets, the pixel budget and loading from disk. Sprites are used through pointers got
 * from their sheet, so the sheet is kept alive while they are read.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Sprite;
using eng::SpriteSheet;

// One sprite of `size` pixels holding the given shapes (a JSON array body).
std::string OneSprite(const std::string& shapes, const std::string& size = "[20, 20]") {
  // Both arguments are pasted in as raw JSON, so a caller can pass several shapes separated by
  // commas, nothing at all for an empty list, or a size of the wrong type such as "big" with its
  // quotes.
  return R"({"sprites": [{"name": "s", "size": )" + size + R"(, "shapes": [)" + shapes + "]}]}";
}

// Used to go just past a length limit: 33 copies of "é" are 33 characters but 66 bytes in UTF-8,
// so the limit of 32 is shown to be met in characters by an error that speaks of characters. A
// count of zero gives an empty string.
std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// --- rasterising: a table of shapes and the alpha expected at chosen pixels -----------------

struct Probe {
  // Column and row in the sprite's own pixels, counted from the top left corner.
  int x, y;
  // Expected coverage times paint alpha, from 0 for clear to 1 for solid. Exactly 0 and exactly 1
  // have a special role: only those probes are repeated at twice the size.
  float alpha;
};

// One row of the raster table. The shapes text is the inside of a JSON list without its brackets,
// and the coordinates assume the default 20x20 size of OneSprite.
struct RasterCase {
  const char* name;
  const char* shapes;
  std::vector<Probe> probes;
};

// Both TEST_P bodies below take their rows from this fixture, so a row added to the table is
// checked at its own size and at double size.
class RasteriseTest : public ::testing::TestWithParam<RasterCase> {};

TEST_P(RasteriseTest, AlphaAtProbedPixels) {
  const RasterCase& c = GetParam();
  std::vector<std::string> errors;
  auto sheet = SpriteSheet::Parse(OneSprite(c.shapes), "t", "t.json", &errors);
  ASSERT_TRUE(sheet);
  // A sheet can be returned even when a sprite in it was dropped, so the errors are checked before
  // the lookup. The front() call is evaluated only when the assertion fails, which is when the
  // list has an entry.
  ASSERT_TRUE(errors.empty()) << errors.front();
  const Sprite* s = sheet->Find("s");
  ASSERT_TRUE(s);
  for (const Probe& p : c.probes)
    EXPECT_NEAR(s->PixelAt(p.x, p.y).a, p.alpha, 0.03f) << "pixel (" << p.x << ", " << p.y << ")";
}

// Shown at twice its size, a sprite is rasterised from its shapes again, not blown up: every
// clear or solid probe holds over the 2x2 pixels it became.
TEST_P(RasteriseTest, SameAlphaRasterisedAtTwiceTheSize) {
  const RasterCase& c = GetParam();
  // The error list is optional, and null is passed because the test above already reports parse
  // errors for the same rows.
  auto sheet = SpriteSheet::Parse(OneSprite(c.shapes), "t", "t.json", nullptr);
  ASSERT_TRUE(sheet && sheet->Find("s"));
  const Sprite& s = *sheet->Find("s");
  ASSERT_EQ(s.RasterSize(2), (Sprite::Size{40, 40}));
  const std::vector<uint8_t> big = s.Rasterise({40, 40});
  // Four bytes per pixel. This stops the test before the probes index into a buffer of the wrong
  // length.
  ASSERT_EQ(big.size(), 40u * 40u * 4u);
  for (const Probe& p : c.probes) {
    // A half-covered pixel need not stay half covered: the edge at x = 2.5 in RectHalfPixelEdge
    // moves to 5, which leaves column 4 clear and column 5 solid. Opacity, ColourAlpha and
    // OverlapAddsUp have only partial probes, so for them this test checks the raster's size
    // alone.
    if (p.alpha != 0 && p.alpha != 1) continue;  // edges are sharper at twice the size
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        // Pixel (x, y) becomes the block from (2x, 2y) to (2x + 1, 2y + 1). In the Rect row the
        // last solid pixel 11 maps to 22 and 23, and the doubled rectangle ends at 24. Alpha is
        // the low byte of the packed pixel.
        const uint32_t px = rendertest::PixelOf(big, 40, 2 * p.x + dx, 2 * p.y + dy);
        EXPECT_NEAR(static_cast<float>(px & 0xff) / 255.0f, p.alpha, 0.03f)
            << "pixel (" << 2 * p.x + dx << ", " << 2 * p.y + dy << ")";
      }
  }
}

// The probes follow from the geometry. Rect starts at 2 and is 10 wide, so it fills columns 2 to
// 11 and 12 is clear. In Circle, pixel (14, 9) has its far corner at (15, 9), which is 5.1 from
// the centre and just outside radius 5, hence 0.97. StrokeOnly paints a ring from radius 5 to 7,
// half the width on either side of 6, and leaves the middle clear. OverlapAddsUp lays one
// half-transparent layer over another: 0.5 + 0.5 * (1 - 0.5) = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RasteriseTest,
    ::testing::Values(
        RasterCase{"Rect",
                   R"({"kind": "rect", "rect": [2, 2, 10, 10], "fill": "#fff"})",
                   {{5, 5, 1}, {2, 2, 1}, {11, 11, 1}, {12, 5, 0}, {1, 5, 0}, {15, 15, 0}}},
        // An edge through the middle of a pixel covers half of it.
        RasterCase{"RectHalfPixelEdge",
                   R"({"kind": "rect", "rect": [2.5, 2, 10, 10], "fill": "#fff"})",
                   {{2, 5, 0.5f}, {3, 5, 1}}},
        RasterCase{
            "RoundedRectCorners",
            R"({"kind": "roundedRect", "rect": [0, 0, 20, 20], "radius": 8, "fill": "#fff"})",
            {{0, 0, 0}, {19, 19, 0}, {10, 0, 1}, {0, 10, 1}, {10, 10, 1}}},
        RasterCase{"RectWithRadiusField",
                   R"({"kind": "rect", "rect": [0, 0, 20, 20], "radius": 8, "fill": "#fff"})",
                   {{0, 0, 0}, {10, 10, 1}}},
        RasterCase{"Circle",
                   R"({"kind": "circle", "center": [10, 10], "radius": 5, "fill": "#fff"})",
                   {{10, 10, 1}, {10, 2, 0}, {14, 9, 0.97f}, {0, 0, 0}}},
        RasterCase{"Ellipse",
                   R"({"kind": "ellipse", "center": [10, 10], "radii": [8, 3], "fill": "#fff"})",
                   {{10, 10, 1}, {16, 10, 1}, {10, 5, 0}, {10, 14, 0}}},
        RasterCase{"Polygon",
                   R"({"kind": "polygon", "points": [[0, 0], [20, 0], [0, 20]], "fill": "#fff"})",
                   {{2, 2, 1}, {15, 15, 0}, {17, 1, 1}, {1, 17, 1}}},
        RasterCase{
            "ConcavePolygon",
            R"({"kind": "polygon", "points": [[0, 0], [20, 0], [20, 20], [10, 5], [0, 20]], "fill": "#fff"})",
            {{10, 2, 1}, {10, 15, 0}, {18, 15, 1}}},
        RasterCase{
            "Polyline",
            R"({"kind": "polyline", "points": [[0, 10], [20, 10]], "width": 4, "fill": "#fff"})",
            {{10, 10, 1}, {10, 9, 1}, {10, 5, 0}, {10, 14, 0}}},
        RasterCase{
            "StrokeOnly",
            R"({"kind": "circle", "center": [10, 10], "radius": 6, "stroke": {"width": 2, "color": "#fff"}})",
            {{10, 10, 0}, {16, 10, 0.98f}, {10, 3, 0.98f}, {0, 0, 0}}},
        RasterCase{"Opacity",
                   R"({"kind": "rect", "rect": [0, 0, 20, 20], "fill": "#fff", "opacity": 0.5})",
                   {{10, 10, 0.5f}}},
        RasterCase{"ColourAlpha",
                   R"({"kind": "rect", "rect": [0, 0, 20, 20], "fill": "#ffffff80"})",
                   {{10, 10, 0.5f}}},
        RasterCase{"OverlapAddsUp",
                   R"({"kind": "rect", "rect": [0, 0, 20, 20], "fill": "#ffffff80"},
                                       {"kind": "rect", "rect": [0, 0, 10, 20], "fill": "#ffffff80"})",
                   {{5, 10, 0.75f}, {15, 10, 0.5f}}},
        RasterCase{
            "Glyph",
            R"({"kind": "glyph", "text": "█", "size": 16, "center": [10, 10], "fill": "#fff"})",
            {{10, 10, 1}, {0, 0, 0}, {19, 19, 0}}}),
    test::RowName());

// The two gradients fill the upper and lower halves of the sprite, so they can be probed
// separately. The green square overlaps the lower one in the bottom right corner to show the paint
// order.
TEST(RasteriseColourTest, GradientsAndPaintOrder) {
  std::vector<std::string> errors;
  auto sheet = SpriteSheet::Parse(OneSprite(R"(
      {"kind": "rect", "rect": [0, 0, 20, 10],
       "fill": {"gradient": "linear", "from": [0, 0], "to": [20, 0], "stops": [[0, "#000000"], [1, "#ffffff"]]}},
      {"kind": "rect", "rect": [0, 10, 20, 10],
       "fill": {"gradient": "radial", "center": [10, 15], "radius": 10, "stops": [[0, "#ff0000"], [1, "#0000ff"]]}},
      {"kind": "rect", "rect": [18, 18, 2, 2], "fill": "#00ff00"})"),
                                  "t", "t.json", &errors);
  ASSERT_TRUE(sheet && errors.empty());
  const Sprite* s = sheet->Find("s");
  // Linear: dark at the left, light at the right, halfway in the middle.
  EXPECT_LT(s->PixelAt(0, 5).r, 0.05f);
  // Pixel centres lie half a pixel in, so the ends of the ramp are not quite reached: column 19 is
  // at 19.5 / 20 = 0.975 and column 0 at 0.025.
  EXPECT_GT(s->PixelAt(19, 5).r, 0.95f);
  // Column 9 has its centre at 9.5 / 20 = 0.475, which the tolerance of 0.05 around one half
  // allows for.
  EXPECT_NEAR(s->PixelAt(9, 5).r, 0.5f, 0.05f);
  // Radial: the first stop at the centre, towards the last at the rim.
  EXPECT_GT(s->PixelAt(10, 15).r, 0.9f);
  // The centre of this pixel is about 10.5 from (10, 15), slightly past the radius of 10. Only the
  // balance of blue over red is checked, not an exact colour.
  EXPECT_GT(s->PixelAt(0, 10).b, s->PixelAt(0, 10).r);
  // A later shape paints over an earlier one.
  EXPECT_EQ(s->PixelAt(19, 19), (eng::Color{0, 1, 0, 1}));
}

// Checks how pixel sizes turn into world units around the pivot, and how the two alpha lookups map
// their coordinates onto pixel rows.
TEST(SpriteTest, SizePivotAndAlphaOrientation) {
  // The top half is filled: v grows upwards, pixel rows grow downwards.
  std::vector<std::string> errors;
  // The sheet's 50 pixels per unit apply to "top", which gives none of its own, while "own"
  // overrides them with 10.
  auto sheet = SpriteSheet::Parse(
      R"({"pixelsPerUnit": 50, "sprites": [
           {"name": "top", "size": [40, 20], "pivot": [0.25, 0],
            "shapes": [{"kind": "rect", "rect": [0, 0, 40, 10], "fill": "#fff"}]},
           {"name": "own", "size": [10, 10], "pixelsPerUnit": 10, "shapes": []}]})",
      "sheet", "sheet.json", &errors);
  ASSERT_TRUE(sheet && errors.empty());
  const Sprite* top = sheet->Find("top");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->Id(), "sheet/top");
  EXPECT_EQ(top->Name(), "top");
  // 40 pixels / 50 per unit = 0.8 units across, and 20 / 50 = 0.4 units up.
  EXPECT_FLOAT_EQ(top->WorldSize().x, 0.8f);
  EXPECT_FLOAT_EQ(top->WorldSize().y, 0.4f);
  // The bounds are relative to the pivot. A quarter of the width, 0.25 * 0.8 = 0.2, lies left of
  // it, and a pivot height of 0 puts it on the bottom edge.
  EXPECT_EQ(top->LocalBounds(), (eng::Rect{-0.2f, 0, 0.8f, 0.4f}));
  // A v of 0.75 is a quarter of the way down from the top, around row 5 of 20, inside the filled
  // rows 0 to 9. A v of 0.25 falls around row 15, which is clear.
  EXPECT_EQ(top->AlphaAt(0.5f, 0.75f), 1);
  EXPECT_EQ(top->AlphaAt(0.5f, 0.25f), 0);
  // The right edge no longer belongs to the sprite, though the pixels just left of it are solid at
  // this height.
  EXPECT_EQ(top->AlphaAt(1.0f, 0.75f), 0);  // outside
  EXPECT_EQ(top->AlphaAt(-0.01f, 0.75f), 0);
  // Every ordered comparison with NaN is false, so a test for "below 0 or at least 1" alone would
  // let it through to the pixel index.
  EXPECT_EQ(top->AlphaAt(NAN, 0.75f), 0);
  // Local points are in units from the pivot: x = 0 is 0.2 / 0.8 = 0.25 across and y = 0.3 is 0.3
  // / 0.4 = 0.75 up, which lands in the filled half.
  EXPECT_EQ(top->AlphaAtLocal({0, 0.3f}), 1);  // above the pivot
  EXPECT_EQ(top->AlphaAtLocal({0, 0.1f}), 0);
  EXPECT_FLOAT_EQ(sheet->Find("own")->PixelsPerUnit(), 10);
  EXPECT_EQ(sheet->Find("missing"), nullptr);
}

// --- bad content: each fixture gives one clear error naming the file and the field ----------

struct BadCase {
  const char* name;
  // A whole sheet document, held as a std::string because many rows build theirs with OneSprite.
  std::string json;
  // All of them must occur in that one message; their order is not checked.
  std::vector<std::string> expected;  // substrings of the first error
};

// The rows differ only in their JSON and expected text, so one test body serves the whole Fixtures
// table.
class BadSheetTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSheetTest, ReportsFileAndField) {
  const BadCase& c = GetParam();
  std::vector<std::string> errors;
  // The third argument is only a label for messages here, as the JSON comes from memory. The
  // result may be null or a sheet without the broken sprite, and both are accepted.
  auto sheet = SpriteSheet::Parse(c.json, "bad", "sprites/bad.json", &errors);
  ASSERT_FALSE(errors.empty());
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check: the message has to begin with the file's path.
  EXPECT_EQ(errors.front().rfind("sprites/bad.json: ", 0), 0u) << errors.front();
  for (const std::string& part : c.expected)
    EXPECT_NE(errors.front().find(part), std::string::npos)
        << "'" << part << "' not in: " << errors.front();
  // The lookup uses the name that OneSprite gives, so a new row should call its broken sprite "s"
  // for this check to bear on it.
  if (sheet) {
    EXPECT_EQ(sheet->Find("s"), nullptr);  // the broken sprite is left out
  }
}

// Indexes in the messages count from 0, so stops[1][0] is the position of the second stop.
// BorderPastTheSprite fails on the sum: 3 left and 2 right exceed a width of 4. SizeBeyondAnInt
// uses 2^32 + 4, which cut to 32 bits would become a valid 4, so the range must be checked before
// narrowing. NumberBeyondADouble is rejected while the JSON itself is read, which is why its
// message names no field.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadSheetTest,
    ::testing::Values(
        BadCase{"NotJson", R"({ "sprites": [ )", {"not valid JSON"}},
        BadCase{"TopLevelArray", "[]", {"sprites/bad.json: must be an object, got a list of 0"}},
        BadCase{"NoSprites", "{}", {"sprites: missing"}},
        BadCase{
            "SpritesNotArray", R"({"sprites": {}})", {"sprites: must be a list, got an object"}},
        BadCase{"SheetPixelsPerUnit",
                R"({"pixelsPerUnit": -1, "sprites": []})",
                {"pixelsPerUnit: must be from 1 to 10000, got -1"}},
        BadCase{"UnknownTopField", R"({"sprite": [], "sprites": []})", {"sprite: unknown field"}},
        BadCase{"SpriteWithoutName",
                R"({"sprites": [{"size": [4, 4], "shapes": []}]})",
                {"sprites[0].name: missing"}},
        BadCase{"NameWithSlash",
                R"({"sprites": [{"name": "a/b", "size": [4, 4], "shapes": []}]})",
                {"sprites[0].name", "without '/'"}},
        BadCase{"SizeWrongType",
                OneSprite("", R"("big")"),
                {"sprites[0].size: must be [width, height] in whole pixels, got \"big\""}},
        BadCase{"SizeFraction",
                OneSprite("", "[4.5, 4]"),
                {"sprites[0].size[0]: must be a whole number, got 4.5"}},
        BadCase{"SizeZero",
                OneSprite("", "[0, 10]"),
                {"sprites[0].size[0]: must be from 1 to 4096, got 0"}},
        BadCase{"NoShapes",
                R"({"sprites": [{"name": "s", "size": [4, 4]}]})",
                {"sprites[0].shapes: missing"}},
        BadCase{"PivotWrong",
                R"({"sprites": [{"name": "s", "size": [4, 4], "pivot": 0.5, "shapes": []}]})",
                {"sprites[0].pivot: must be [x, y], got 0.5"}},
        BadCase{"UnknownShape",
                OneSprite(R"({"kind": "hexagon", "fill": "#fff"})"),
                {"sprites[0].shapes[0].kind: unknown shape \"hexagon\""}},
        BadCase{"ShapeWithoutKind", OneSprite(R"({"fill": "#fff"})"), {"shapes[0].kind: missing"}},
        BadCase{"KindNotText",
                OneSprite(R"({"kind": 3})"),
                {"shapes[0].kind: must be a string, got 3"}},
        BadCase{"CircleWithoutRadius",
                OneSprite(R"({"kind": "circle", "center": [2, 2], "fill": "#fff"})"),
                {"sprites[0].shapes[0].radius: missing"}},
        BadCase{"RadiusAsText",
                OneSprite(R"({"kind": "circle", "center": [2, 2], "radius": "5", "fill": "#fff"})"),
                {"shapes[0].radius: must be a number, got \"5\""}},
        BadCase{"CenterShort",
                OneSprite(R"({"kind": "circle", "center": [2], "radius": 1, "fill": "#fff"})"),
                {"shapes[0].center: must be [x, y], got a list of 1"}},
        BadCase{
            "Misspelt",
            OneSprite(
                R"({"kind": "circle", "center": [2, 2], "radius": 1, "radus": 2, "fill": "#fff"})"),
            {"shapes[0].radus: unknown field"}},
        BadCase{"RectShort",
                OneSprite(R"({"kind": "rect", "rect": [0, 0, 4], "fill": "#fff"})"),
                {"shapes[0].rect: must be [x, y, width, height], got a list of 3"}},
        BadCase{
            "BorderPastTheSprite",
            R"({"sprites": [{"name": "s", "size": [4, 4], "border": [3, 0, 2, 0], "shapes": []}]})",
            {"sprites[0].border: must be [left, bottom, right, top] in pixels, within the "
             "sprite's size"}},
        BadCase{"BorderShort",
                R"({"sprites": [{"name": "s", "size": [4, 4], "border": [1, 1], "shapes": []}]})",
                {"sprites[0].border: must be [left, bottom, right, top], got a list of 2"}},
        BadCase{
            "BorderNegative",
            R"({"sprites": [{"name": "s", "size": [4, 4], "border": [1, -1, 1, 1], "shapes": []}]})",
            {"sprites[0].border[1]: must be from 0 to"}},
        BadCase{"RoundedRectWithoutRadius",
                OneSprite(R"({"kind": "roundedRect", "rect": [0, 0, 4, 4], "fill": "#fff"})"),
                {"shapes[0].radius: missing"}},
        BadCase{"PolygonTwoPoints",
                OneSprite(R"({"kind": "polygon", "points": [[0, 0], [4, 4]], "fill": "#fff"})"),
                {"shapes[0].points: must be a list of 3 or more [x, y] points, got a list of 2"}},
        BadCase{
            "PointNotPair",
            OneSprite(R"({"kind": "polygon", "points": [[0, 0], [4, 4], "x"], "fill": "#fff"})"),
            {"shapes[0].points[2]: must be [x, y], got \"x\""}},
        BadCase{"PolylineWithoutWidth",
                OneSprite(R"({"kind": "polyline", "points": [[0, 0], [4, 4]], "fill": "#fff"})"),
                {"shapes[0].width: missing"}},
        BadCase{"PolylineStrokeOnly",
                OneSprite(R"({"kind": "polyline", "points": [[0, 0], [4, 4]], "width": 1,
                                                  "stroke": {"width": 1, "color": "#fff"}})"),
                {"shapes[0]: needs a \"fill\""}},
        BadCase{"BadColour",
                OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4], "fill": "red"})"),
                {"shapes[0].fill: must be a colour \"#RGB\", \"#RRGGBB\" or \"#RRGGBBAA\", got "
                 "\"red\""}},
        BadCase{"ColourAsNumber",
                OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4], "fill": 255})"),
                {"shapes[0].fill: must be a colour or a gradient, got 255"}},
        BadCase{
            "UnknownGradient",
            OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4], "fill": {"gradient": "conic"}})"),
            {"shapes[0].fill.gradient: unknown gradient \"conic\""}},
        BadCase{"OneStop",
                OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4],
                                       "fill": {"gradient": "linear", "from": [0, 0], "to": [4, 0], "stops": [[0, "#fff"]]}})"),
                {"shapes[0].fill.stops: must be two or more stops like [0, \"#ffffff\"], got a "
                 "list of 1"}},
        BadCase{"StopsOutOfOrder",
                OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4],
                                              "fill": {"gradient": "linear", "from": [0, 0], "to": [4, 0],
                                                       "stops": [[0.8, "#fff"], [0.2, "#000"]]}})"),
                {"shapes[0].fill.stops[1][0]: stop positions run from 0 to 1 in order"}},
        BadCase{"RadialWithoutRadius",
                OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4],
                                                  "fill": {"gradient": "radial", "center": [0, 0], "stops": [[0, "#fff"], [1, "#000"]]}})"),
                {"shapes[0].fill.radius: missing"}},
        BadCase{"StrokeWithoutWidth",
                OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4], "stroke": {"color": "#fff"}})"),
                {"shapes[0].stroke.width: missing"}},
        BadCase{"StrokeNotObject",
                OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4], "stroke": 2})"),
                {"shapes[0].stroke: must be an object, got 2"}},
        BadCase{"NoPaint",
                OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4]})"),
                {"shapes[0]: needs a \"fill\" or a \"stroke\""}},
        BadCase{
            "OpacityOutOfRange",
            OneSprite(R"({"kind": "rect", "rect": [0, 0, 4, 4], "fill": "#fff", "opacity": 2})"),
            {"shapes[0].opacity: must be from 0 to 1, got 2"}},
        BadCase{"GlyphWithStroke",
                OneSprite(
                    R"({"kind": "glyph", "text": "A", "size": 10, "center": [2, 2], "fill": "#fff",
                                               "stroke": {"width": 1, "color": "#000"}})"),
                {"shapes[0].stroke: a glyph takes a fill only"}},
        BadCase{
            "GlyphEmptyText",
            OneSprite(
                R"({"kind": "glyph", "text": "", "size": 10, "center": [2, 2], "fill": "#fff"})"),
            {"shapes[0].text: must not be empty"}},
        // Sizes and coordinates are bounded, so that no sheet overflows the pixel maths or asks
        // for gigabytes.
        BadCase{"SizeBeyondAnInt",
                OneSprite("", "[4294967300, 4]"),
                {"sprites[0].size[0]: must be from 1 to 4096, got 4294967300"}},
        BadCase{
            "CoordinateFarOutside",
            OneSprite(R"({"kind": "circle", "center": [2, 1e30], "radius": 1, "fill": "#fff"})"),
            {"shapes[0].center[1]: must be from -16384 to 16384, got 1e+30"}},
        BadCase{"HugeRadius",
                OneSprite(R"({"kind": "circle", "center": [2, 2], "radius": 1e9, "fill": "#fff"})"),
                {"shapes[0].radius: must be greater than 0 and at most 16384"}},
        BadCase{
            "HugeGlyph",
            OneSprite(
                R"({"kind": "glyph", "text": "A", "size": 100000, "center": [2, 2], "fill": "#fff"})"),
            {"shapes[0].size: must be from 1 to 512, got 100000"}},
        BadCase{"LongGlyph",
                OneSprite(R"({"kind": "glyph", "text": ")" + Repeated("é", 33) +
                          R"(", "size": 10, "center": [2, 2], "fill": "#fff"})"),
                {"shapes[0].text: takes at most 32 characters"}},
        BadCase{"FontOutsideTheFontFolder",
                OneSprite(
                    R"({"kind": "glyph", "text": "A", "size": 10, "center": [2, 2], "fill": "#fff",
                              "font": "../../../etc/passwd"})"),
                {"shapes[0].font: must be the name of a file in the font folder"}},
        BadCase{
            "NumberBeyondADouble",
            OneSprite(R"({"kind": "circle", "center": [2, 2], "radius": 1e400, "fill": "#fff"})"),
            {"sprites/bad.json: not valid JSON: number overflow"}},
        BadCase{"DuplicateName",
                R"({"sprites": [{"name": "d", "size": [4, 4], "shapes": []},
                                                 {"name": "d", "size": [4, 4], "shapes": []}]})",
                {"sprites[1].name: a sprite named \"d\" is already in this sheet"}}),
    test::RowName());

// The broken sprite sits between two good ones, so the test shows that loading goes on after it
// and that what was read before it is kept.
TEST(SpriteSheetErrorsTest, BrokenSpriteIsLeftOutAndTheRestLoads) {
  std::vector<std::string> errors;
  auto sheet = SpriteSheet::Parse(R"({"sprites": [
      {"name": "good", "size": [4, 4], "shapes": [{"kind": "rect", "rect": [0, 0, 4, 4], "fill": "#fff"}]},
      {"name": "bad", "size": [4, 4], "shapes": [{"kind": "blob"}, {"kind": "circle"}]},
      {"name": "alsoGood", "size": [4, 4], "shapes": []}]})",
                                  "mix", "mix.json", &errors);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->Find("good"));
  EXPECT_TRUE(sheet->Find("alsoGood"));
  EXPECT_FALSE(sheet->Find("bad"));
  // Every problem of the broken sprite is listed, not only the first.
  ASSERT_EQ(errors.size(), 2u);
  // The errors come in shape order. The circle also lacks a radius and a paint, yet the total is
  // two, so a shape's first problem ends the checks on that shape but not on the next one.
  EXPECT_NE(errors[0].find("sprites[1].shapes[0].kind"), std::string::npos);
  EXPECT_NE(errors[1].find("sprites[1].shapes[1].center: missing"), std::string::npos);
}

// One sprite is 2048 * 2048 = 4194304 pixels and four make exactly 16777216, so reaching the limit
// is allowed and only going past it is refused.
TEST(SpriteSheetErrorsTest, ASheetCoversAtMostItsPixelBudget) {
  // Four sprites of 2048 x 2048 fill the budget of a sheet; the fifth is refused.
  std::string sprites;
  // The comma goes before all entries but the first, as JSON allows none at the end. The names s0
  // to s4 differ, so no duplicate name error gets in the way.
  for (int i = 0; i < 5; ++i)
    sprites += std::string(i ? ", " : "") + R"({"name": "s)" + std::to_string(i) +
               R"(", "size": [2048, 2048], "shapes": []})";
  std::vector<std::string> errors;
  auto sheet = SpriteSheet::Parse(R"({"sprites": [)" + sprites + "]}", "big", "big.json", &errors);
  ASSERT_TRUE(sheet);
  // The sprites accepted before the limit was passed stay in the sheet; only the fifth, at index
  // 4, is dropped.
  EXPECT_EQ(sheet->SpriteCount(), 4);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "big.json: sprites[4].size: the sheet's sprites would cover more than 16777216 pixels");
}

// An unreadable file gives no sheet at all, unlike a broken sprite, which costs only itself. The
// folder exists but nothing is written to it, so the read is what fails.
TEST(SpriteSheetErrorsTest, UnreadableFileNamesTheFile) {
  test::TempDir dir;
  std::vector<std::string> errors;
  EXPECT_FALSE(SpriteSheet::LoadFile(dir.Path() / "nope.json", &errors));
  ASSERT_EQ(errors.size(), 1u);
  // A search rather than a full comparison, since the message may carry the temporary folder's
  // path, which changes between runs.
  EXPECT_NE(errors[0].find("nope.json: cannot read the file"), std::string::npos);
}

// Parse is told the sheet's name, but LoadFile has to take it from the path: balls.json becomes
// "balls", and that name is then the first half of its sprites' ids.
TEST(SpriteSheetErrorsTest, FileNameIsTheSheetName) {
  test::TempDir dir;
  auto file =
      dir.Write("balls.json", R"({"sprites": [{"name": "x", "size": [2, 2], "shapes": []}]})");
  std::vector<std::string> errors;
  // No font cache is passed, as it is optional and this sheet has no glyphs.
  auto sheet = SpriteSheet::LoadFile(file, &errors);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->Name(), "balls");
  EXPECT_EQ(sheet->Find("x")->Id(), "balls/x");
}

}  // namespace
