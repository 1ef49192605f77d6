/*
 * Stores an object's own layout sizes, indexed by axis with 0 for width and 1 for height, and lays
 * them over sizes obtained elsewhere. Setters report a change on each call, even for an equal
 * value.
 */
#include "engine/canvas/LayoutElement.h"

#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"

namespace eng {

void LayoutElement::Set(float& field, float value) {
  field = value;
  detail::MarkUiChanged(this);
}

void LayoutElement::SetIgnoreLayout(bool value) {
  _ignoreLayout = value;
  detail::MarkUiChanged(this);
}

LayoutSizes LayoutElement::Override(int axis, LayoutSizes sizes) const {
  // Zero counts as set and only a negative value leaves the incoming size. With a minimum of -1
  // and a preferred size of 0, incoming sizes of 20 and 50 become 20 and 0.
  if (_min[axis] >= 0) sizes.min = _min[axis];
  if (_preferred[axis] >= 0) sizes.preferred = _preferred[axis];
  if (_flexible[axis] >= 0) sizes.flexible = _flexible[axis];
  return sizes;
}

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
  t.Property("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout);
  t.Property("minWidth", &LayoutElement::MinWidth, &LayoutElement::SetMinWidth);
  t.Property("minHeight", &LayoutElement::MinHeight, &LayoutElement::SetMinHeight);
  t.Property("preferredWidth", &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth);
  t.Property("preferredHeight", &LayoutElement::PreferredHeight,
             &LayoutElement::SetPreferredHeight);
  t.Property("flexibleWidth", &LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth);
  t.Property("flexibleHeight", &LayoutElement::FlexibleHeight, &LayoutElement::SetFlexibleHeight);
}

}  // namespace eng
