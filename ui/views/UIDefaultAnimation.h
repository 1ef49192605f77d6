#pragma once
// The animation a view gets when its template carries none: it changes nothing on screen. Each
// direction plays an empty sequence that completes on the next frame's tween update, at any
// time scale, so its callback runs one frame after the request.
//
// Base of the sequence kinds (base, move, scale, fade): each owns one sequence at a time, kills
// it without completing it before building the next one, and runs the stored callback of the
// sequence's direction once when it completes. A sequence replaced before it completes never
// runs a callback; the stored callback then waits for a later completion of its direction.

#include <cstdint>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "ui/views/IAnimation.h"

namespace ropefall {

class UIDefaultAnimation : public eng::Behaviour, public IAnimation {
 public:
  UIDefaultAnimation() = default;
  // A clone plays nothing and holds no callback.
  UIDefaultAnimation(const UIDefaultAnimation& other) : eng::Behaviour(other) {}

  const Callback& OnReverseCompleteCallBack() const override { return _reverseCallback; }
  const Callback& OnStartCompleteCallBack() const override { return _startCallback; }
  IAnimation* OnStart() override;
  IAnimation* OnReverse() override;
  // Pauses the running sequence; nothing resumes it (the next start or reverse kills it).
  IAnimation* OnStop() override;
  // Kills the running sequence without completing it.
  IAnimation* OnKill() override;
  IAnimation* SetStartCompleteCallback(Callback callback) override;
  IAnimation* SetReverseCompleteCallBack(Callback callback) override;

  const eng::Sequence& MainSequence() const { return _mainSequence; }

  static void Reflect(eng::TypeBuilder<UIDefaultAnimation>& t);

 protected:
  enum class Direction { Start, Reverse };
  // Kills the running sequence without completing it.
  void KillMain();
  // `sequence`, fully built, becomes the running one; its completion runs the callback of
  // `direction` once. It is bound to this component.
  void Run(eng::Sequence sequence, Direction direction);
  // A sequence with nothing in it that completes on the tween update of the frame after this
  // one, whatever the time scale.
  static eng::Sequence EmptySequence();

 private:
  void Completed(Direction direction);

  eng::Sequence _mainSequence;
  Callback _startCallback;
  Callback _reverseCallback;
};

}  // namespace ropefall
