/*
 * Gives RectMask a reflection hook that registers no properties.
 */
#include "engine/canvas/RectMask.h"

#include "engine/content/Reflection.h"

namespace eng {

void RectMask::Reflect(TypeBuilder<RectMask>&) {}

}  // namespace eng
