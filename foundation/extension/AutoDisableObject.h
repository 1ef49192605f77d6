#pragma once
// Returns its object to the pool `showTime` seconds of unscaled time after each enabling, so it
// also fires while the game is paused. A pending return is dropped when the object is handed
// out again before it fires.

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace ropefall {

class AutoDisableObject : public eng::Behaviour {
 public:
  float showTime = 0;

  AutoDisableObject() = default;
  AutoDisableObject(const AutoDisableObject&) = default;

  void OnEnable() override;

  static void Reflect(eng::TypeBuilder<AutoDisableObject>& t);
};

}  // namespace ropefall
