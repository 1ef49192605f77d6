// The segment test of the rope cut: an element AB against the swipe's chord CD, on screen.

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "puzzle/maps/RopeSweepCut.h"
#include "tests/support/RowNames.h"

namespace {

using eng::Vec2;

// An element AB, a chord CD and the expected outcome. r is the crossing's place along AB as a
// fraction of its length, s the same along CD.
struct CutRow {
  const char* name;
  Vec2 a, b, c, d;
  bool crosses;
  float r, s;  // checked when they are not NaN-free defaults below
};

// In CrossingOffCentre the lines meet at (1, 0): 1 of 4 along AB and 1 of 4 along CD, so both are
// 0.25. A crossing needs r above 0 and up to 1, and s from 0 to 1 with both ends included. A point
// shared by two elements laid end to end thus counts for one of them. Parallel, collinear and
// zero-length input gives -1 for both.
const CutRow kCuts[] = {
    {"CrossingInTheMiddle", {0, 0}, {2, 0}, {1, -1}, {1, 1}, true, 0.5f, 0.5f},
    {"CrossingOffCentre", {0, 0}, {4, 0}, {1, -1}, {1, 3}, true, 0.25f, 0.25f},
    {"ChordEndsOnTheElement", {0, 0}, {2, 0}, {1, -1}, {1, 0}, true, 0.5f, 1},
    {"ChordStartsOnTheElement", {0, 0}, {2, 0}, {1, 0}, {1, 5}, true, 0.5f, 0},
    {"ElementEndsOnTheChord", {0, 0}, {2, 0}, {2, -1}, {2, 1}, true, 1, 0.5f},
    {"ElementsFirstEndOnTheChordsLine", {0, 0}, {2, 0}, {0, -1}, {0, 1}, false, -1, -1},
    {"ChordShortOfTheElement", {0, 0}, {2, 0}, {1, 1}, {1, 3}, false, 0.5f, -0.5f},
    {"ElementShortOfTheChord", {0, 0}, {2, 0}, {3, -1}, {3, 1}, false, 1.5f, 0.5f},
    {"Parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, -1, -1},
    {"Collinear", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, -1, -1},
    {"ElementOfNoLength", {1, 0}, {1, 0}, {0, -1}, {2, 1}, false, -1, -1},
    {"PressEqualsRelease", {0, 0}, {2, 0}, {1, 0.5f}, {1, 0.5f}, false, -1, -1},
};

class SegmentCut : public ::testing::TestWithParam<CutRow> {};

TEST_P(SegmentCut, CrossesWithItsParameters) {
  const CutRow& row = GetParam();
  // No row expects 7, so an output that was left unwritten fails the comparison.
  float r = 7, s = 7;
  EXPECT_EQ(ropefall::RopeSweepCut::SegmentSegmentIntersection(row.a, row.b, row.c, row.d, r, s),
            row.crosses);
  EXPECT_FLOAT_EQ(r, row.r);
  EXPECT_FLOAT_EQ(s, row.s);
}

INSTANTIATE_TEST_SUITE_P(Segments, SegmentCut, ::testing::ValuesIn(kCuts), test::RowName());

}  // namespace
