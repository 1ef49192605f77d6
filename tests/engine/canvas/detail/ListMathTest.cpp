/*
 * Pins the pure arithmetic behind a recycling list: where rows start, which ones overlap the
 * viewport and where a jump lands. A layout is computed from row sizes first, and the range and
 * jump functions then work from that layout alone, without a scroller. Most expectations sit at
 * edges, such as rows that just touch the viewport, indices out of range and lists with no rows.
 */
#include "engine/canvas/detail/ListMath.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RowNames.h"

namespace {

using eng::detail::CellLayout;
using eng::detail::CellRange;

TEST(ListMathTest, CellsFollowEachOtherWithSpacingAndPadding) {
  const CellLayout layout = eng::detail::LayOutCells({100, 50, -5, 200}, 10, 20, 30);
  // Padding comes first, then each start is the previous start plus its size and the spacing: 20,
  // 20 + 100 + 10 = 130, 130 + 50 + 10 = 190. The negative size counts as 0 but still takes its
  // spacing, giving 200.
  EXPECT_EQ(layout.starts, (std::vector<float>{20, 130, 190, 200}));
  EXPECT_EQ(layout.sizes, (std::vector<float>{100, 50, 0, 200}));
  // Last start, last size and end padding: 200 + 200 + 30. Without rows just the two paddings
  // remain, with no spacing.
  EXPECT_FLOAT_EQ(layout.contentSize, 430);
  EXPECT_FLOAT_EQ(eng::detail::LayOutCells({}, 10, 20, 30).contentSize, 50);
}

struct RangeCase {
  const char* name;
  float position;
  float viewport;
  // First and last row, both included; an empty pair of braces is the empty range.
  CellRange range;
};

// Five rows of 100 with 10 between: 0-100, 110-210, 220-320, 330-430, 440-540.
class VisibleCellsTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(VisibleCellsTest, ShowsTheRowsOverlappingTheViewport) {
  const CellLayout layout = eng::detail::LayOutCells({100, 100, 100, 100, 100}, 10, 0, 0);
  EXPECT_EQ(eng::detail::VisibleCells(layout, GetParam().position, GetParam().viewport),
            GetParam().range);
}

// Touching is not overlapping: a window from 100 to 110 meets the end of row 0 and the start of
// row 1 and shows neither, while 101 to 111 reaches into row 1. A window starting at -300 with
// height 350 ends at 50 and shows row 0.
INSTANTIATE_TEST_SUITE_P(Ranges, VisibleCellsTest,
                         ::testing::Values(RangeCase{"Top", 0, 250, {0, 2}},
                                           RangeCase{"ExactlyOneRow", 0, 100, {0, 0}},
                                           RangeCase{"RowEndingAtThePositionIsGone", 100, 10, {}},
                                           RangeCase{"InsideTheGap", 101, 5, {}},
                                           RangeCase{"GapToNextRow", 101, 10, {1, 1}},
                                           RangeCase{"Middle", 150, 200, {1, 3}},
                                           RangeCase{"Bottom", 300, 240, {2, 4}},
                                           RangeCase{"PastTheEnd", 600, 100, {}},
                                           RangeCase{"BeforeTheStart", -300, 350, {0, 0}},
                                           RangeCase{"ViewportTallerThanAll", 0, 5000, {0, 4}},
                                           RangeCase{"NoViewport", 0, 0, {}}),
                         test::RowName());

TEST(ListMathTest, AnEmptyListShowsNothing) {
  EXPECT_TRUE(eng::detail::VisibleCells(eng::detail::LayOutCells({}, 0, 0, 0), 0, 500).Empty());
  // An index and offsets that would matter in a filled list must still give 0 here, not -250 from
  // half the viewport.
  EXPECT_FLOAT_EQ(
      eng::detail::JumpPosition(eng::detail::LayOutCells({}, 0, 0, 0), 3, 0.5f, 0.5f, true, 500),
      0);
}

struct JumpCase {
  const char* name;
  int index;
  float scrollerOffset;
  float cellOffset;
  // Whether the row is taken to include its share of the gaps around it.
  bool useSpacing;
  float position;
};

// Sixty rows of 1200 (the stat tree's), 20 apart, in a 1700-unit viewport: the list is
// 60 * 1200 + 59 * 20 = 73180 long and scrolls 71480 at most.
class JumpPositionTest : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpPositionTest, PutsTheCellPointAtTheViewportPoint) {
  const CellLayout layout = eng::detail::LayOutCells(std::vector<float>(60, 1200), 20, 0, 0);
  const JumpCase& c = GetParam();
  EXPECT_FLOAT_EQ(eng::detail::JumpPosition(layout, c.index, c.scrollerOffset, c.cellOffset,
                                            c.useSpacing, 1700),
                  c.position);
}

// The result is row start + cellOffset * row size - scrollerOffset * viewport, held between 0 and
// 71480. Row 10 starts at 10 * 1220 = 12200. With spacing a row gains half a gap on each side that
// has a neighbour, so row 0 grows only at its end, to 1210. Row 59 starts at 71980, past the
// limit, and is pulled back to 71480.
INSTANTIATE_TEST_SUITE_P(
    Jumps, JumpPositionTest,
    ::testing::Values(
        JumpCase{"TopRowAtTheTop", 0, 0, 0, false, 0},
        JumpCase{"RowStartAtTheTop", 10, 0, 0, false, 12200},
        JumpCase{"RowCentredInTheViewport", 10, 0.5f, 0.5f, false, 12200 + 600 - 850},
        // With spacing row 10 spans 12190 to 13410, 1220 long.
        JumpCase{"ThirtyPercentEachWithSpacing", 10, 0.3f, 0.3f, true, 12190 + 366 - 510},
        JumpCase{"ThirtyPercentEachWithoutSpacing", 10, 0.3f, 0.3f, false, 12200 + 360 - 510},
        JumpCase{"FirstRowHasNoSpacingBefore", 0, 0, 1, true, 1210},
        JumpCase{"ClampedAtTheStart", 0, 0.5f, 0, false, 0},
        JumpCase{"ClampedAtTheEnd", 59, 0, 0, false, 71480},
        JumpCase{"IndexPastTheEndIsTheLastRow", 99, 0, 0, false, 71480},
        JumpCase{"NegativeIndexIsTheFirstRow", -4, 0, 0, false, 0}),
    test::RowName());

}  // namespace
