/*
 * Holds the shape image by reference; SetShape marks the UI changed, while reflection binds the
 * field directly, without that setter.
 */
#include "engine/canvas/CutoutMask.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"

namespace eng {

void CutoutMask::SetShape(Image* shape) {
  _shape = shape;
  detail::MarkUiChanged();
}

void CutoutMask::Reflect(TypeBuilder<CutoutMask>& t) { t.Field("shape", &CutoutMask::_shape); }

}  // namespace eng
