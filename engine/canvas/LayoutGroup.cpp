/*
 * Turns an anchor into alignment factors and holds the settings shared by the layout groups, whose
 * setters mark the UI changed.
 */
#include "engine/canvas/LayoutGroup.h"

#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"

namespace eng {

// Relies on the enumerators running in rows of three: MiddleRight is 5, so 5 % 3 = 2 gives x = 1
// and 5 / 3 = 1 gives y = 0.5.
Vec2 AnchorFactors(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) / 2, static_cast<float>(i / 3) / 2};
}

void Padding::Reflect(TypeBuilder<Padding>& t) {
  t.Field("left", &Padding::left);
  t.Field("right", &Padding::right);
  t.Field("top", &Padding::top);
  t.Field("bottom", &Padding::bottom);
}

void LayoutGroup::SetPadding(const Padding& padding) {
  _padding = padding;
  detail::MarkUiChanged(this);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  _alignment = alignment;
  detail::MarkUiChanged(this);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Property("padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding);
  t.Property("childAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment);
}

}  // namespace eng
