#pragma once
// Clips everything under its object to the object's rectangle (as it lies on screen, unrotated),
// for drawing and for pointer hits alike. Masks nest: the clip is where all of them overlap.

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace eng {

class RectMask : public Behaviour {
 public:
  RectMask() = default;
  RectMask(const RectMask& other) = default;

  static void Reflect(TypeBuilder<RectMask>& t);
};

}  // namespace eng
