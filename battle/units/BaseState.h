#pragma once
// One behaviour state of a unit (Idle, Attack, Hit...): a component beside the unit's
// CharacterAnimController that plays one named animation of the unit's skeleton and decides
// what happens at its hit event and at its end. A unit changes state only through its
// controller; entering a state calls no exit on the one it replaces.
//
// Animations scaled by the battle speed play at TimeController::GameSpeed x AnimSpeed; block,
// counter and death animations play at speed 1. A unit without a skeleton completes each
// animation on the next frame, so nothing waits on it forever.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/UnitTypes.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/audio/AudioType.h"

namespace eng {
class SkeletonAnimation;
class TrackEntry;
}  // namespace eng

namespace ropefall {

class BaseCharacter;
class CharacterAnimController;

class BaseState : public eng::Behaviour {
 public:
  static constexpr float AnimSpeed = 1.2f;

  StateID stateId = StateID::Idle;
  std::string animName;
  // The exit callback given with the last ForceSetState into this state.
  std::function<void()> CallbackExitState;

  BaseCharacter* MyCharacter() const;
  CharacterAnimController* MyAnimController() const;
  eng::SkeletonAnimation* SkeletonAnim() const;

  virtual void OnCreate(BaseCharacter* character, CharacterAnimController* controller,
                        eng::SkeletonAnimation* animation);
  virtual void OnEnterState() { RunState(); }
  virtual void RunState() {}
  virtual void OnExitState() {}
  virtual void ForceExitState(std::function<void()> onComplete);

  // The unit's controller entered this state last.
  bool IsCurrent() const;
  // The battle speed times AnimSpeed.
  static float ScaledSpeed();
  // Animations this state plays, for the content check (its animName unless it says more).
  virtual std::vector<std::string> AnimationNames() const;
  // What the content check finds wrong with the state's own fields ("field: what is wrong").
  virtual std::vector<std::string> Problems() const { return {}; }

  static void Reflect(eng::TypeBuilder<BaseState>& t);

 protected:
  // Plays `animation` on track 0 and routes its events and completion to OnAnimationEvent and
  // OnAnimationComplete of this state. With `fresh` the tracks are cleared and the skeleton put
  // in its setup pose first.
  std::shared_ptr<eng::TrackEntry> PlayAnimation(std::string_view animation, bool loop, float speed,
                                                 bool fresh = true);
  virtual void OnAnimationEvent(std::string_view /*eventName*/) {}
  virtual void OnAnimationComplete() {}
  // Seconds the animation lasts at speed 1; 0 without a skeleton.
  float AnimationDuration(std::string_view animation) const;
  // Enters Idle on the unit's controller.
  void EnterIdle();
  // Plays a sound; None plays nothing.
  static void PlayAudio(AudioType type);

 private:
  eng::Ref<BaseCharacter> _character;
  eng::Ref<CharacterAnimController> _controller;
  eng::Ref<eng::SkeletonAnimation> _skeleton;
  uint64_t _playSerial = 0;  // a skeleton-less one-shot completes only if still the latest
};

}  // namespace ropefall
