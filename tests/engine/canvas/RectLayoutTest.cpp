/*
 * Checks the arithmetic that turns anchors, a pivot and offsets into rectangles, and the scale
 * that fits a canvas to a screen. Table rows carry literal expected numbers, so a changed formula
 * shows up as a named failing row. The tests call free functions on plain values and need no
 * scene, canvas or frame loop. Placement tests share one constant parent, and the setters change a
 * local spec in place, so their calls build on each other.
 */
#include "engine/canvas/RectLayout.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/canvas/CanvasScaler.h"
#include "tests/support/RowNames.h"

namespace {

using eng::Rect;
using eng::RectSpec;
using eng::Vec2;

// A parent 400 x 200 with its pivot at the centre: x -200..200, y -100..100.
constexpr Rect kParent{-200, -100, 400, 200};

struct PlaceCase {
  const char* name;
  // Five pairs in order: lower anchor, upper anchor, pivot, position relative to the anchors, and
  // the size added to the span between the anchors. Anchors and pivot are fractions, with y
  // growing upwards.
  RectSpec spec;
  // In the parent's space, unlike the rectangle below.
  Vec2 pivotPosition;
  // Measured from the pivot, so moving the position leaves it unchanged: both centred rows expect
  // -50, -25, 100, 50.
  Rect rect;
};

class PlaceRectTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceRectTest, GivesThePivotAndTheRectangle) {
  const PlaceCase& c = GetParam();
  const eng::RectPlacement p = eng::PlaceRect(kParent, c.spec);
  EXPECT_FLOAT_EQ(p.pivotPosition.x, c.pivotPosition.x);
  EXPECT_FLOAT_EQ(p.pivotPosition.y, c.pivotPosition.y);
  EXPECT_FLOAT_EQ(p.rect.x, c.rect.x);
  EXPECT_FLOAT_EQ(p.rect.y, c.rect.y);
  EXPECT_FLOAT_EQ(p.rect.width, c.rect.width);
  EXPECT_FLOAT_EQ(p.rect.height, c.rect.height);
}

// Size is the anchor span times the parent's size plus the last pair: StretchedWithInset gives 400
// - 20 = 380 by 200 - 40 = 160. The pivot fraction also picks the point between the anchors that
// the position counts from, so StretchedPivotCorner starts at the lower left corner: -200 + 5 =
// -195, -100 + 5 = -95. NegativeSizeKept pins that 400 - 500 = -100 is not clamped to zero, which
// puts x at -0.5 * -100 = 50.
INSTANTIATE_TEST_SUITE_P(
    Anchors, PlaceRectTest,
    ::testing::Values(PlaceCase{"CentredPoint",
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
                                {0, 0},
                                {-50, -25, 100, 50}},
                      PlaceCase{"CentredPointMoved",
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -10}, {100, 50}},
                                {30, -10},
                                {-50, -25, 100, 50}},
                      PlaceCase{"TopLeftCornerPivotTopLeft",
                                {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {80, 40}},
                                {-190, 80},
                                {0, -40, 80, 40}},
                      PlaceCase{"BottomRightPivotCentre",
                                {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-40, 20}, {80, 40}},
                                {160, -80},
                                {-40, -20, 80, 40}},
                      PlaceCase{"StretchedBoth",
                                {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                {0, 0},
                                {-200, -100, 400, 200}},
                      PlaceCase{"StretchedWithInset",
                                {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
                                {0, 0},
                                {-190, -80, 380, 160}},
                      PlaceCase{"StretchedPivotCorner",
                                {{0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}},
                                {-195, -95},
                                {0, 0, 390, 190}},
                      PlaceCase{"StretchedWidthOnly",
                                {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 60}},
                                {0, 90},
                                {-180, -60, 360, 60}},
                      PlaceCase{"StretchedHeightOnlyPivotRight",
                                {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {50, 0}},
                                {200, 0},
                                {-50, -100, 50, 200}},
                      PlaceCase{"PivotOffCentreOfAPoint",
                                {{0.25f, 0.75f}, {0.25f, 0.75f}, {0.2f, 0.8f}, {0, 0}, {50, 50}},
                                {-100, 50},
                                {-10, -40, 50, 50}},
                      PlaceCase{"NegativeSizeKept",
                                {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-500, 0}},
                                {0, 0},
                                {50, -100, -100, 200}}),
    test::RowName());

struct OffsetCase {
  const char* name;
  RectSpec spec;
  // Distance of the lower left corner from the lower anchor; offsetMax is that of the upper right
  // corner from the upper anchor.
  Vec2 offsetMin;
  Vec2 offsetMax;
};

class OffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetTest, ReadBackAndSettingOneKeepsTheOtherCorner) {
  const OffsetCase& c = GetParam();
  EXPECT_EQ(eng::OffsetMin(c.spec), c.offsetMin);
  EXPECT_EQ(eng::OffsetMax(c.spec), c.offsetMax);

  // A copy, because the setters write to the spec and the expectations still need the row's own
  // values.
  RectSpec spec = c.spec;
  const eng::RectPlacement before = eng::PlaceRect(kParent, spec);
  // Moving one corner has to change both size and position in the spec; if only the size changed,
  // the pivot would stay put and the opposite corner would drift.
  eng::SetOffsetMin(spec, c.offsetMin + Vec2{10, 20});
  EXPECT_EQ(eng::OffsetMax(spec), c.offsetMax);
  const eng::RectPlacement after = eng::PlaceRect(kParent, spec);
  // The rectangle is relative to its pivot, and the pivot itself may move, so corners can be
  // compared only after adding the pivot position.
  const Vec2 upperRightBefore = before.pivotPosition + Vec2{before.rect.XMax(), before.rect.YMax()};
  const Vec2 upperRightAfter = after.pivotPosition + Vec2{after.rect.XMax(), after.rect.YMax()};
  EXPECT_FLOAT_EQ(upperRightAfter.x, upperRightBefore.x);
  EXPECT_FLOAT_EQ(upperRightAfter.y, upperRightBefore.y);

  // Starts from the spec already changed above, so the lower corner must still hold its moved
  // value and not the row's.
  eng::SetOffsetMax(spec, c.offsetMax - Vec2{4, 6});
  EXPECT_EQ(eng::OffsetMin(spec), (c.offsetMin + Vec2{10, 20}));
  EXPECT_EQ(eng::OffsetMax(spec), (c.offsetMax - Vec2{4, 6}));
}

// The lower offset is position - pivot * size and the upper one position + (1 - pivot) * size.
// PointPivotCentre: 50 - 0.5 * 100 = 0 and 50 + 0.5 * 100 = 100 in x. A stretched inset of -20
// splits evenly into 10 and -10.
INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetTest,
    ::testing::Values(OffsetCase{"Stretched",
                                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
                                 {10, 20},
                                 {-10, -20}},
                      OffsetCase{"PointPivotCorner",
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 5}, {100, 50}},
                                 {5, 5},
                                 {105, 55}},
                      OffsetCase{"PointPivotCentre",
                                 {{0, 1}, {0, 1}, {0.5f, 0.5f}, {50, -25}, {100, 50}},
                                 {0, -50},
                                 {100, 0}}),
    test::RowName());

TEST(RectLayoutTest, SizeWithCurrentAnchorsIgnoresTheStretch) {
  // Stretched in x but not in y, so the two axes need different corrections: 150 - 400 = -250 for
  // the width and plain 70 for the height. The starting -20 and 30 must not leak into the result.
  RectSpec spec{{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {-20, 30}};
  eng::SetSizeWithCurrentAnchors(spec, kParent, 0, 150);
  eng::SetSizeWithCurrentAnchors(spec, kParent, 1, 70);
  const eng::RectPlacement p = eng::PlaceRect(kParent, spec);
  EXPECT_FLOAT_EQ(p.rect.width, 150);
  EXPECT_FLOAT_EQ(p.rect.height, 70);
  // Resizing leaves the pivot where the anchors put it: halfway along the parent's lower edge.
  EXPECT_EQ(p.pivotPosition, (Vec2{0, -100}));
}

TEST(RectLayoutTest, ScreenRectIsTheScreenInCanvasUnits) {
  // Pixels divided by the scale, centred on the origin: 540 / 0.5 = 1080, starting at -540.
  EXPECT_EQ(eng::ScreenRect({540, 960}, 0.5f), (Rect{-540, -960, 1080, 1920}));
  // A scale of zero counts as one, which avoids a division by zero.
  EXPECT_EQ(eng::ScreenRect({540, 960}, 0), (Rect{-270, -480, 540, 960}));
}

struct ScalerCase {
  const char* name;
  Vec2 screen;
  Vec2 reference;
  // 0 follows the width ratio, 1 the height ratio, and values between them blend the two.
  float match;
  float scale;
};

class ScaleFactorTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScaleFactorTest, MatchesWidthHeightOrBetween) {
  const ScalerCase& c = GetParam();
  // A tolerance is used because the blended scale is irrational in one row and may carry rounding.
  EXPECT_NEAR(eng::ScaleFactorForScreen(c.screen, c.reference, c.match), c.scale, 1e-5f);
}

// HalfwayIsGeometric has ratios 1 and 2 and expects the square root of 2; a plain average would
// give 1.5. MatchClampedAboveOne has ratios 0.5 and 1, so a match of 3 must act as 1 and give 1. A
// zero in the screen or the reference falls back to a scale of 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScaleFactorTest,
    ::testing::Values(
        ScalerCase{"GameWindowWidth", {540, 960}, {1080, 1920}, 0, 0.5f},
        ScalerCase{"GameWindowHeight", {540, 960}, {1080, 1920}, 1, 0.5f},
        ScalerCase{"TallPhoneKeepsWidth", {1080, 2340}, {1080, 1920}, 0, 1},
        ScalerCase{"TallPhoneKeepsHeight", {1080, 2340}, {1080, 1920}, 1, 2340.0f / 1920},
        ScalerCase{"HalfwayIsGeometric", {1080, 3840}, {1080, 1920}, 0.5f, 1.41421356f},
        ScalerCase{"WideTabletKeepsHeight", {1536, 2048}, {1080, 1920}, 1, 2048.0f / 1920},
        ScalerCase{"MatchClampedAboveOne", {540, 1920}, {1080, 1920}, 3, 1},
        ScalerCase{"EmptyScreenIsOne", {0, 0}, {1080, 1920}, 0, 1},
        ScalerCase{"EmptyReferenceIsOne", {540, 960}, {0, 1920}, 0, 1}),
    test::RowName());

}  // namespace
