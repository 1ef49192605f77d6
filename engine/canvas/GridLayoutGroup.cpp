/*
 * Places children in a grid of equal cells, first child at the top left, filling row by row.
 * Columns decides how many cells go in a row, and both Measure and Arrange derive their row count
 * from it. Widths have to be settled before heights: the flexible column count follows from the
 * width, and the number of rows follows from the columns. Arrange handles one axis per call and
 * writes just that axis of the children's rectangles.
 */
#include "engine/canvas/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"

namespace eng {

void GridLayoutGroup::SetCellSize(Vec2 size) {
  _cell = size;
  detail::MarkUiChanged(this);
}
void GridLayoutGroup::SetSpacing(Vec2 spacing) {
  _spacing = spacing;
  detail::MarkUiChanged(this);
}
void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
  _constraint = constraint;
  detail::MarkUiChanged(this);
}
void GridLayoutGroup::SetConstraintCount(int count) {
  _count = std::max(count, 1);
  detail::MarkUiChanged(this);
}

int GridLayoutGroup::Columns(int count, float width) const {
  if (count <= 0) return 1;
  switch (_constraint) {
    case GridConstraint::FixedColumnCount:
      return _count;
    case GridConstraint::FixedRowCount:
      // Rounds up so that the children fit in the fixed number of rows: 7 children in 3 rows give
      // (7 + 3 - 1) / 3 = 3 columns.
      return std::max(1, (count + _count - 1) / _count);
    case GridConstraint::Flexible:
      break;
  }
  const float step = _cell.x + _spacing.x;
  // A step of zero or less cannot be divided by in a meaningful way, so the children share one
  // row.
  if (step <= 0) return count;
  // The last column has no gap after it, so one spacing is added to make the division exact. Cells
  // of 100 with a spacing of 10 in a width of 320 without padding give 330 / 110 = 3 columns. The
  // small term below keeps float rounding from losing a column that just fits, and the clamp keeps
  // at least one.
  const float room = width - PadTotal(0) + _spacing.x;
  return std::clamp(static_cast<int>(std::floor(room / step + 1e-4f)), 1, count);
}

LayoutSizes GridLayoutGroup::Measure(int axis, const std::vector<Child>& children,
                                     float width) const {
  const int n = static_cast<int>(children.size());
  if (axis == 0) {
    int cols = n;
    // No width is known yet when widths are measured, so a flexible grid prefers a nearly square
    // shape: 10 children give ceil(3.16) = 4 columns.
    if (_constraint == GridConstraint::Flexible)
      cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    else
      cols = Columns(n, 0);
    // Columns without children ask for no width: a fixed count of 5 with 3 children measures as 3.
    cols = std::min(cols, std::max(n, 1));
    // Only a fixed column count holds the minimum at its full width; the other modes can go down
    // to one column.
    const float minCols =
        _constraint == GridConstraint::FixedColumnCount ? static_cast<float>(cols) : 1;
    const float pref = PadTotal(0) + cols * _cell.x + (cols - 1) * _spacing.x;
    const float min = PadTotal(0) + minCols * _cell.x + (minCols - 1) * _spacing.x;
    return {min, pref, 0};
  }
  const int cols = Columns(n, width);
  const int rows = n > 0 ? (n + cols - 1) / cols : 0;
  const float h = PadTotal(1) + rows * _cell.y + std::max(rows - 1, 0) * _spacing.y;
  return {h, h, 0};
}

void GridLayoutGroup::Arrange(int axis, const Rect& rect, std::vector<Child>& children) const {
  const int n = static_cast<int>(children.size());
  const int cols = Columns(n, rect.width);
  const int rows = n > 0 ? (n + cols - 1) / cols : 0;
  // Counts the columns in use rather than those that would fit, so a single short row is aligned
  // by its own width.
  const int along = axis == 0 ? std::min(cols, n) : rows;
  const float cell = axis == 0 ? _cell.x : _cell.y;
  const float gap = axis == 0 ? _spacing.x : _spacing.y;
  const float block = along * cell + std::max(along - 1, 0) * gap;
  const float avail = (axis == 0 ? rect.width : rect.height) - PadTotal(axis);
  const float start = PadStart(axis) + (avail - block) * Align(axis);
  for (int i = 0; i < n; ++i) {
    const int index = axis == 0 ? i % cols : i / cols;
    const float pos = start + index * (cell + gap);
    if (axis == 0) {
      children[static_cast<size_t>(i)].placed.x = pos;
      children[static_cast<size_t>(i)].placed.width = cell;
    } else {
      children[static_cast<size_t>(i)].placed.y = pos;
      children[static_cast<size_t>(i)].placed.height = cell;
    }
  }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>();
  t.Property("cellSize", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize);
  t.Property("spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing);
  t.Property("constraint", &GridLayoutGroup::Constraint, &GridLayoutGroup::SetConstraint);
  t.Property("constraintCount", &GridLayoutGroup::ConstraintCount,
             &GridLayoutGroup::SetConstraintCount);
}

}  // namespace eng
