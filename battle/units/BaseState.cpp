/*
 * Plays a state's animation on track 0 and routes its events and completion to the virtual
 * handlers, through which derived states end themselves. OnCreate has to bind the controller and
 * skeleton before the state runs. The callbacks outlive the call that made them, so they hold a
 * Ref to the state and look it up again.
 */
#include "battle/units/BaseState.h"

#include "battle/front/TimeController.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/CharacterAnimController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

BaseCharacter* BaseState::MyCharacter() const { return _character.Get(); }
CharacterAnimController* BaseState::MyAnimController() const { return _controller.Get(); }
eng::SkeletonAnimation* BaseState::SkeletonAnim() const { return _skeleton.Get(); }

void BaseState::OnCreate(BaseCharacter* character, CharacterAnimController* controller,
                         eng::SkeletonAnimation* animation) {
  _character = character;
  _controller = controller;
  _skeleton = animation;
}

// The base has nothing to wind down and calls back at once. An override has to call onComplete
// too, or the caller is left waiting.
void BaseState::ForceExitState(std::function<void()> onComplete) {
  if (onComplete) onComplete();
}

bool BaseState::IsCurrent() const {
  CharacterAnimController* controller = _controller.Get();
  return controller && controller->CurrentState() == this;
}

// Read at each play: game speed 2 gives 2.4.
float BaseState::ScaledSpeed() { return TimeController::GameSpeed() * AnimSpeed; }

std::vector<std::string> BaseState::AnimationNames() const { return {animName}; }

std::shared_ptr<eng::TrackEntry> BaseState::PlayAnimation(std::string_view animation, bool loop,
                                                          float speed, bool fresh) {
  // Raised with or without a skeleton. If play 1 still waits for its frame when play 2 starts, the
  // serial is 2 and only play 2 completes.
  const uint64_t serial = ++_playSerial;
  eng::Ref<BaseState> self(this);
  eng::SkeletonAnimation* skeleton = _skeleton.Get();
  if (!skeleton) {
    // Nothing to play: a one-shot ends on the next frame, as a missing animation does.
    if (!loop)
      GameExtension::WaitNewFrame(this, [self, serial] {
        BaseState* state = self.Get();
        // As a replaced track entry would, a state that was left never completes.
        if (state && state->_playSerial == serial && state->IsCurrent())
          state->OnAnimationComplete();
      });
    // Callers test for null before they adjust the entry, as Idle does.
    return nullptr;
  }
  // Skipped when the caller wants to blend, since clearing the tracks removes the animation to
  // blend from.
  if (fresh) {
    skeleton->ClearTracks();
    skeleton->SetToSetupPose();
  }
  std::shared_ptr<eng::TrackEntry> entry = skeleton->SetAnimation(0, animation, loop);
  entry->SetTimeScale(speed);
  entry->OnEvent([self](eng::TrackEntry&, const eng::EventData& event) {
    if (BaseState* state = self.Get()) state->OnAnimationEvent(event.name);
  });
  entry->OnComplete([self](eng::TrackEntry&) {
    if (BaseState* state = self.Get()) state->OnAnimationComplete();
  });
  return entry;
}

float BaseState::AnimationDuration(std::string_view animation) const {
  eng::SkeletonAnimation* skeleton = _skeleton.Get();
  return skeleton ? skeleton->AnimationDuration(animation) : 0;
}

void BaseState::EnterIdle() {
  if (CharacterAnimController* controller = _controller.Get())
    controller->ForceSetState(StateID::Idle, nullptr);
}

void BaseState::PlayAudio(AudioType type) {
  if (type == AudioType::None) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(type);
}

void BaseState::Reflect(eng::TypeBuilder<BaseState>& t) {
  t.Field("stateId", &BaseState::stateId);
  t.Field("animName", &BaseState::animName);
}

ENG_REGISTER_TYPE(BaseState);

}  // namespace ropefall
