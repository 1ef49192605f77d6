#pragma once
#include "engine/canvas/LayoutGroup.h"

namespace eng {

// Children in cells of one size, filling rows left to right from the top. The column count is
// fixed, follows from a fixed row count, or is as many as fit the width.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  GridLayoutGroup() = default;
  GridLayoutGroup(const GridLayoutGroup& other) = default;

  Vec2 CellSize() const { return _cell; }
  void SetCellSize(Vec2 size);
  Vec2 Spacing() const { return _spacing; }
  void SetSpacing(Vec2 spacing);
  GridConstraint Constraint() const { return _constraint; }
  void SetConstraint(GridConstraint constraint);
  int ConstraintCount() const { return _count; }
  void SetConstraintCount(int count);  // at least 1

  // Columns for `count` children in a rectangle `width` wide.
  int Columns(int count, float width) const;

  LayoutSizes Measure(int axis, const std::vector<Child>& children, float width) const override;
  void Arrange(int axis, const Rect& rect, std::vector<Child>& children) const override;

  static void Reflect(TypeBuilder<GridLayoutGroup>& t);

 private:
  Vec2 _cell{100, 100};
  Vec2 _spacing{0, 0};
  GridConstraint _constraint = GridConstraint::Flexible;
  int _count = 2;
};

}  // namespace eng
