/*
 * Keeps one fit mode per axis and marks the UI changed on each set, leaving the sizing itself to
 * layout.
 */
#include "engine/canvas/ContentSizeFitter.h"

#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"

namespace eng {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  // Index 0 is horizontal and 1 vertical, the same numbering that callers of Fit(axis) use.
  _fit[0] = mode;
  detail::MarkUiChanged(this);
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  _fit[1] = mode;
  detail::MarkUiChanged(this);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
  t.Property("horizontalFit", &ContentSizeFitter::HorizontalFit,
             &ContentSizeFitter::SetHorizontalFit);
  t.Property("verticalFit", &ContentSizeFitter::VerticalFit, &ContentSizeFitter::SetVerticalFit);
}

}  // namespace eng
