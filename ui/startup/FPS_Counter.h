#pragma once
// Sets the frame-rate target and keeps the screen awake at start; with `isShowFPS` it measures a
// smoothed frame time and draws "<ms> ms (<fps> fps)" in green in the top-left corner.

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace ropefall {

class FPS_Counter : public eng::Behaviour {
 public:
  bool isUseFRR = true;
  bool isShowFPS = false;
  bool isRequestDontSleep = true;
  int frameRateTarget = 60;
  float deltaTime = 0;

  // The overlay's text for a smoothed frame time.
  static std::string Label(float deltaTime);

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<FPS_Counter>& t);
};

}  // namespace ropefall
