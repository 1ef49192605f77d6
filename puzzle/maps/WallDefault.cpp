/*
 * Answers the puzzle's OnCollectBall signal with a particle burst and an animation, and tints its
 * sprites when the map asks. The signal is heard only between OnEnable and OnDisable.
 */
#include "puzzle/maps/WallDefault.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Reflection.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void WallDefault::UpdateColerWall(eng::Color color) {
  for (const eng::Ref<eng::SpriteRenderer>& ref : lstSpriteRenderWall)
    if (eng::SpriteRenderer* sprite = ref.Get()) sprite->SetColor(color);
}

// The two effects are independent: a wall with only one of them assigned still plays that one.
void WallDefault::OnCollectBall() {
  if (eng::ParticleSystem* burst = collectBall.Get()) burst->Play();
  if (eng::ClipAnimation* anim = animationCollect.Get()) anim->Play();
}

void WallDefault::OnEnable() {
  GameSignal::Puzzle().OnCollectBall.AddListener(this, &WallDefault::OnCollectBall);
}

// Must name the same object and method as OnEnable, or the wall would stay subscribed while
// disabled.
void WallDefault::OnDisable() {
  GameSignal::Puzzle().OnCollectBall.RemoveListener(this, &WallDefault::OnCollectBall);
}

void WallDefault::Reflect(eng::TypeBuilder<WallDefault>& t) {
  t.Field("collectBall", &WallDefault::collectBall);
  t.Field("animationCollect", &WallDefault::animationCollect);
  t.Field("lstSpriteRenderWall", &WallDefault::lstSpriteRenderWall);
}

ENG_REGISTER_TYPE(WallDefault);

}  // namespace ropefall
