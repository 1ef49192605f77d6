#pragma once
// Sizes the orthographic camera by the screen's shape before the first frame: 10.5 on a 9:16
// portrait screen, 11 on every other.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace ropefall {

class CameraSetup : public eng::Behaviour {
 public:
  eng::Ref<eng::Camera> camera;

  CameraSetup() = default;
  CameraSetup(const CameraSetup&) = default;

  void Start() override;

  // The orthographic size for a screen of that many pixels.
  static float OrthographicSizeFor(int width, int height);

  static void Reflect(eng::TypeBuilder<CameraSetup>& t);
};

}  // namespace ropefall
