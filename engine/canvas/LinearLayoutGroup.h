#pragma once
#include "engine/canvas/LayoutGroup.h"

namespace eng {

// Children in a row (horizontal) or a column (vertical), `spacing` apart. On each axis the group
// either controls the children's sizes (from what they ask for, sharing any surplus by their
// flexible sizes) or keeps them; force-expand makes every child take a share of the surplus.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing);
  bool ChildControlWidth() const { return _control[0]; }
  void SetChildControlWidth(bool value);
  bool ChildControlHeight() const { return _control[1]; }
  void SetChildControlHeight(bool value);
  bool ChildForceExpandWidth() const { return _expand[0]; }
  void SetChildForceExpandWidth(bool value);
  bool ChildForceExpandHeight() const { return _expand[1]; }
  void SetChildForceExpandHeight(bool value);

  LayoutSizes Measure(int axis, const std::vector<Child>& children, float width) const override;
  void Arrange(int axis, const Rect& rect, std::vector<Child>& children) const override;

  static void Reflect(TypeBuilder<LinearLayoutGroup>& t);

 protected:
  explicit LinearLayoutGroup(int mainAxis) : _main(mainAxis) {}
  LinearLayoutGroup(const LinearLayoutGroup& other) = default;

 private:
  LayoutSizes SizesOf(const Child& child, int axis) const;

  int _main;
  float _spacing = 0;
  bool _control[2] = {false, false};
  bool _expand[2] = {false, false};
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;
  static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
  VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;
  static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace eng
