/*
 * Lays cells out once as running sums, then answers scroll questions from the stored starts and
 * sizes. Visibility is found by binary search, so its cost grows slowly with the length of the
 * list.
 */
#include "engine/canvas/detail/ListMath.h"

#include <algorithm>

namespace eng::detail {

// Spacing goes between cells only, and a cell of size 0 still gets its share. Sizes {10, -5, 20}
// with spacing 2 and paddings 3 and 4 give starts {3, 15, 17} and a contentSize of 41.
CellLayout LayOutCells(const std::vector<float>& sizes, float spacing, float paddingStart,
                       float paddingEnd) {
  CellLayout out;
  out.spacing = spacing;
  out.starts.reserve(sizes.size());
  out.sizes.reserve(sizes.size());
  float at = paddingStart;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (i > 0) at += spacing;
    const float size = sizes[i] > 0 ? sizes[i] : 0;
    out.starts.push_back(at);
    out.sizes.push_back(size);
    at += size;
  }
  out.contentSize = at + paddingEnd;
  return out;
}

// Both searches need starts and ends that do not decrease along the list. With starts {0, 12, 24},
// sizes of 10, position 10 and viewport 14, cell 0 ends exactly at 10 and cell 2 starts exactly at
// 24, so the result is {1, 1}.
CellRange VisibleCells(const CellLayout& layout, float position, float viewport) {
  const int n = static_cast<int>(layout.starts.size());
  if (n == 0 || viewport <= 0) return {};
  const float end = position + viewport;
  // The first cell that ends after the position, and the last one that starts before the end.
  int lo = 0, hi = n;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (layout.starts[static_cast<size_t>(mid)] + layout.sizes[static_cast<size_t>(mid)] <=
        position)
      lo = mid + 1;
    else
      hi = mid;
  }
  const int first = lo;
  lo = first, hi = n;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (layout.starts[static_cast<size_t>(mid)] < end)
      lo = mid + 1;
    else
      hi = mid;
  }
  // Reached when the view lies wholly in a gap, or beyond the last cell.
  if (lo - 1 < first) return {};
  return {first, lo - 1};
}

float MaxScrollPosition(const CellLayout& layout, float viewport) {
  return std::max(0.0f, layout.contentSize - viewport);
}

float JumpPosition(const CellLayout& layout, int index, float scrollerOffset, float cellOffset,
                   bool useSpacing, float viewport) {
  const int n = static_cast<int>(layout.starts.size());
  // Must precede the clamp, whose upper bound would be -1 for an empty list.
  if (n == 0) return 0;
  index = std::clamp(index, 0, n - 1);
  float start = layout.starts[static_cast<size_t>(index)];
  float size = layout.sizes[static_cast<size_t>(index)];
  if (useSpacing) {
    const float half = layout.spacing / 2;
    if (index > 0) {
      start -= half;
      size += half;
    }
    if (index < n - 1) size += half;
  }
  // With starts {0, 12, 24}, sizes of 10 and spacing 2, cell 1 spans 11 to 23. Centring it in a
  // viewport of 20 gives 11 + 6 - 10 = 7.
  const float position = start + cellOffset * size - scrollerOffset * viewport;
  return std::clamp(position, 0.0f, MaxScrollPosition(layout, viewport));
}

}  // namespace eng::detail
