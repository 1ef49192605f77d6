#pragma once
// The index arithmetic of the recycling list, as pure functions: where each cell starts, which
// cells a scroll position shows, and where a jump to a cell puts the list. Positions run from the
// start of the content (its top, or its left) along the list, in canvas units.

#include <vector>

namespace eng::detail {

struct CellLayout {
  std::vector<float> starts;  // where each cell begins
  std::vector<float> sizes;
  float spacing = 0;
  float contentSize = 0;  // padding included
};

// Cells of `sizes` (negative ones count as 0), `spacing` apart, after `paddingStart` and followed
// by `paddingEnd`.
CellLayout LayOutCells(const std::vector<float>& sizes, float spacing, float paddingStart,
                       float paddingEnd);

struct CellRange {
  int first = 0;
  int last = -1;  // inclusive; last < first when nothing shows
  bool Empty() const { return last < first; }
  bool operator==(const CellRange&) const = default;
};

// The cells that overlap [position, position + viewport); {0, -1} when none do.
CellRange VisibleCells(const CellLayout& layout, float position, float viewport);

// The furthest the list can scroll (0 when it fits the viewport).
float MaxScrollPosition(const CellLayout& layout, float viewport);

// The scroll position that puts the point `cellOffset` of the way through cell `index` at
// `scrollerOffset` of the way down the viewport, clamped to the list's range. With spacing, a
// cell's span takes half the spacing on each side where it has a neighbour. An index outside the
// list is clamped into it.
float JumpPosition(const CellLayout& layout, int index, float scrollerOffset, float cellOffset,
                   bool useSpacing, float viewport);

}  // namespace eng::detail
