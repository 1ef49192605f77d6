/*
 * Ties the effect's scale to the walk: entering restores full size and plays it, leaving shrinks
 * it, then stops and hides it.
 */
#include "battle/units/BaseMoveState.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

void BaseMoveState::OnCreate(BaseCharacter* character, CharacterAnimController* controller,
                             eng::SkeletonAnimation* animation) {
  BaseState::OnCreate(character, controller, animation);
  if (eng::ParticleSystem* vfx = vfxMove.Get()) eng::Tweens::KillTarget(vfx->GetTransform());
}

void BaseMoveState::RunState() {
  if (eng::ParticleSystem* vfx = vfxMove.Get()) {
    // Must come first: a shrink left from the last walk would go on scaling the effect and then
    // hide it during this one.
    eng::Tweens::KillTarget(vfx->GetTransform());
    vfx->GetTransform()->SetLocalScale({1, 1, 1});
    GameExtension::Show(vfx);
    vfx->Play();
  }
  PlayAnimation(animName, true, ScaledSpeed());
}

void BaseMoveState::ForceExitState(std::function<void()> onComplete) {
  ShrinkMoveEffect();
  // Does not wait for the shrink, so the next state can begin while the effect is still fading.
  if (onComplete) onComplete();
}

void BaseMoveState::ShrinkMoveEffect() {
  eng::ParticleSystem* vfx = vfxMove.Get();
  if (!vfx) return;
  eng::Transform* t = vfx->GetTransform();
  eng::Tweens::KillTarget(t);
  // Held as a Ref and looked up again, since the effect may be gone when the tween ends.
  eng::Ref<eng::ParticleSystem> effect(vfx);
  eng::Tweens::Scale(t, 0.f, 0.5f).OnComplete([effect] {
    if (eng::ParticleSystem* e = effect.Get()) {
      e->Stop();
      GameExtension::Hide(e);
    }
  });
}

void BaseMoveState::Reflect(eng::TypeBuilder<BaseMoveState>& t) {
  t.Base<BaseState>();
  t.Field("vfxMove", &BaseMoveState::vfxMove);
}

ENG_REGISTER_TYPE(BaseMoveState);

}  // namespace ropefall
