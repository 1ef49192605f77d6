/*
 * Measures and places children in a line along one main axis. Both Measure and Arrange read each
 * child through SizesOf, so the control and force-expand settings take effect in one place. On the
 * main axis sizes add up and any surplus or shortage is divided among the children; on the other
 * axis each child is sized and aligned by itself. Arrange writes only the given axis of `placed`,
 * so a full placement needs a call for each axis.
 */
#include "engine/canvas/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"

namespace eng {

void LinearLayoutGroup::SetSpacing(float spacing) {
  _spacing = spacing;
  detail::MarkUiChanged(this);
}
void LinearLayoutGroup::SetChildControlWidth(bool value) {
  _control[0] = value;
  detail::MarkUiChanged(this);
}
void LinearLayoutGroup::SetChildControlHeight(bool value) {
  _control[1] = value;
  detail::MarkUiChanged(this);
}
void LinearLayoutGroup::SetChildForceExpandWidth(bool value) {
  _expand[0] = value;
  detail::MarkUiChanged(this);
}
void LinearLayoutGroup::SetChildForceExpandHeight(bool value) {
  _expand[1] = value;
  detail::MarkUiChanged(this);
}

// Force-expand comes last on purpose: it gives even a child that keeps its size a flexible share,
// which Arrange turns into a wider slot around it.
LayoutSizes LinearLayoutGroup::SizesOf(const Child& child, int axis) const {
  LayoutSizes s = child.sizes[axis];
  if (!_control[axis]) {
    // A size it keeps is all it asks for.
    const float size = axis == 0 ? child.current.x : child.current.y;
    s = {size, size, 0};
  }
  // Keeps preferred at or above min, so the shrinking in Arrange always runs from a larger sum
  // down to a smaller one.
  s.preferred = std::max(s.preferred, s.min);
  if (_expand[axis]) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// The width is ignored, as a line's height does not depend on it here. No children gives just the
// padding.
LayoutSizes LinearLayoutGroup::Measure(int axis, const std::vector<Child>& children, float) const {
  LayoutSizes out;
  for (const Child& child : children) {
    const LayoutSizes s = SizesOf(child, axis);
    if (axis == _main) {
      out.min += s.min;
      out.preferred += s.preferred;
      out.flexible += s.flexible;
    } else {
      out.min = std::max(out.min, s.min);
      out.preferred = std::max(out.preferred, s.preferred);
      out.flexible = std::max(out.flexible, s.flexible);
    }
  }
  // The size is unsigned, so size() - 1 must not be reached with an empty list.
  if (axis == _main && children.size() > 1) {
    const float gaps = _spacing * static_cast<float>(children.size() - 1);
    out.min += gaps;
    out.preferred += gaps;
  }
  out.min += PadTotal(axis);
  out.preferred += PadTotal(axis);
  return out;
}

void LinearLayoutGroup::Arrange(int axis, const Rect& rect, std::vector<Child>& children) const {
  const float avail = (axis == 0 ? rect.width : rect.height) - PadTotal(axis);
  const float align = Align(axis);
  auto place = [axis](Child& c, float pos, float size) {
    if (axis == 0) {
      c.placed.x = pos;
      c.placed.width = size;
    } else {
      c.placed.y = pos;
      c.placed.height = size;
    }
  };
  if (axis != _main) {
    for (Child& c : children) {
      const LayoutSizes s = SizesOf(c, axis);
      float size = s.preferred;
      // A controlled child with a flexible size fills the line's thickness; otherwise it gets its
      // preferred size cut to what is available. Neither goes below its minimum, even if it then
      // sticks out.
      if (_control[axis])
        size =
            s.flexible > 0 ? std::max(s.min, avail) : std::max(s.min, std::min(s.preferred, avail));
      place(c, PadStart(axis) + (avail - size) * align, size);
    }
    return;
  }
  // A slot is the stretch of the line a child occupies, and a size is what the child itself gets.
  // They differ only when a child that keeps its size receives a share of the surplus.
  const size_t n = children.size();
  std::vector<float> sizes(n), slots(n);
  float sumMin = 0, sumPref = 0, sumFlex = 0;
  for (size_t i = 0; i < n; ++i) {
    const LayoutSizes s = SizesOf(children[i], axis);
    sizes[i] = s.preferred;
    sumMin += s.min;
    sumPref += s.preferred;
    sumFlex += s.flexible;
  }
  const float gaps = n > 1 ? _spacing * static_cast<float>(n - 1) : 0;
  const float surplus = avail - gaps - sumPref;
  for (size_t i = 0; i < n; ++i) {
    const LayoutSizes s = SizesOf(children[i], axis);
    // With 310 available, a spacing of 10, preferred sizes 100 and 50 and flexible sizes 1 and 2,
    // the surplus of 150 splits into 50 and 100, making both slots 150.
    if (surplus > 0 && sumFlex > 0) {
      const float share = surplus * s.flexible / sumFlex;
      slots[i] = sizes[i] + share;
      // The sumPref > sumMin test in the next branch also keeps its division from being by zero.
      // Example: minimums 50 and 20, preferred 100 and 50, room for 110 gives t = 0.5 and sizes 75
      // and 35.
      if (_control[axis]) sizes[i] = slots[i];
    } else if (surplus < 0 && _control[axis] && sumPref > sumMin) {
      // Short of room: from preferred down toward minimum, all alike.
      const float t = std::clamp((avail - gaps - sumMin) / (sumPref - sumMin), 0.0f, 1.0f);
      sizes[i] = slots[i] = s.min + (s.preferred - s.min) * t;
    } else {
      slots[i] = sizes[i];
    }
  }
  float total = gaps;
  for (float s : slots) total += s;
  // When the children overflow, the free space counts as 0, so the line starts at the padding
  // whatever the alignment.
  float pos = PadStart(axis) + std::max(avail - total, 0.0f) * align;
  for (size_t i = 0; i < n; ++i) {
    place(children[i], pos + (slots[i] - sizes[i]) * align, sizes[i]);
    pos += slots[i] + _spacing;
  }
}

void LinearLayoutGroup::Reflect(TypeBuilder<LinearLayoutGroup>& t) {
  t.Base<LayoutGroup>();
  t.Property("spacing", &LinearLayoutGroup::Spacing, &LinearLayoutGroup::SetSpacing);
  t.Property("childControlWidth", &LinearLayoutGroup::ChildControlWidth,
             &LinearLayoutGroup::SetChildControlWidth);
  t.Property("childControlHeight", &LinearLayoutGroup::ChildControlHeight,
             &LinearLayoutGroup::SetChildControlHeight);
  t.Property("childForceExpandWidth", &LinearLayoutGroup::ChildForceExpandWidth,
             &LinearLayoutGroup::SetChildForceExpandWidth);
  t.Property("childForceExpandHeight", &LinearLayoutGroup::ChildForceExpandHeight,
             &LinearLayoutGroup::SetChildForceExpandHeight);
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
  t.Base<LinearLayoutGroup>();
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
  t.Base<LinearLayoutGroup>();
}

}  // namespace eng
