#pragma once
// Spins `rotateTrns` endlessly about z, one full turn every `rotateTime` seconds, while the
// object is enabled; a new enabling goes on from the angle where the last spin stopped.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace ropefall {

class AutoRotateObject : public eng::Behaviour {
 public:
  float rotateTime = 0;
  eng::Ref<eng::Transform> rotateTrns;
  bool isIgnoreTimeScale = false;
  // Clockwise turns toward negative angles.
  bool isClockwise = true;

  AutoRotateObject() = default;
  // A clone runs spins of its own: the running one stays with the original.
  AutoRotateObject(const AutoRotateObject& other);

  void OnEnable() override;
  void OnDisable() override;

  // The running spin, if any.
  const eng::Tween& Spin() const { return _rotateSeq; }

  static void Reflect(eng::TypeBuilder<AutoRotateObject>& t);

 private:
  eng::Tween _rotateSeq;
};

}  // namespace ropefall
