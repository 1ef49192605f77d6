#pragma once
// The receiver wall at the bottom of a map: it bursts and plays its collect animation for every
// ball collected, and its sprites take the chapter's colour.

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class ClipAnimation;
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace ropefall {

class WallDefault : public eng::Behaviour {
 public:
  eng::Ref<eng::ParticleSystem> collectBall;
  eng::Ref<eng::ClipAnimation> animationCollect;
  std::vector<eng::Ref<eng::SpriteRenderer>> lstSpriteRenderWall;

  WallDefault() = default;
  WallDefault(const WallDefault& other) = default;

  void UpdateColerWall(eng::Color color);
  void OnCollectBall();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<WallDefault>& t);
};

}  // namespace ropefall
