/*
 * Owns the single sequence of a view's animation and its two completion callbacks. A start or
 * reverse kills the old sequence and passes a new one to Run; when that sequence completes,
 * Completed picks the callback by direction, clears it and calls it. Subclasses supply other
 * sequences but share this path.
 */
#include "ui/views/UIDefaultAnimation.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace ropefall {

IAnimation* UIDefaultAnimation::OnStart() {
  KillMain();
  Run(EmptySequence(), Direction::Start);
  return this;
}

IAnimation* UIDefaultAnimation::OnReverse() {
  KillMain();
  Run(EmptySequence(), Direction::Reverse);
  return this;
}

IAnimation* UIDefaultAnimation::OnStop() {
  _mainSequence.Pause();
  return this;
}

IAnimation* UIDefaultAnimation::OnKill() {
  KillMain();
  return this;
}

IAnimation* UIDefaultAnimation::SetStartCompleteCallback(Callback callback) {
  _startCallback = std::move(callback);
  return this;
}

IAnimation* UIDefaultAnimation::SetReverseCompleteCallBack(Callback callback) {
  _reverseCallback = std::move(callback);
  return this;
}

void UIDefaultAnimation::KillMain() {
  _mainSequence.Kill(false);
  _mainSequence = eng::Sequence();
}

void UIDefaultAnimation::Run(eng::Sequence sequence, Direction direction) {
  eng::Ref<UIDefaultAnimation> self = this;
  _mainSequence = sequence;
  // Holds a Ref, so a completion after the component is destroyed does nothing.
  _mainSequence.SetTarget(this).OnComplete([self, direction] {
    if (UIDefaultAnimation* me = self.Get()) me->Completed(direction);
  });
}

eng::Sequence UIDefaultAnimation::EmptySequence() {
  // Held far longer than any frame; completed by hand on the first update of a later frame.
  constexpr float kHold = 3600;
  const int64_t asked = eng::Time::FrameCount();
  eng::Sequence sequence = eng::Tweens::Sequence().AppendInterval(kHold).SetUpdate(true);
  // Asked for in frame 100, the sequence survives updates in frame 100 and completes on the first
  // one in a later frame.
  sequence.OnUpdate([sequence, asked] {
    if (eng::Time::FrameCount() > asked) sequence.Complete();
  });
  return sequence;
}

void UIDefaultAnimation::Completed(Direction direction) {
  _mainSequence = eng::Sequence();
  Callback& stored = direction == Direction::Start ? _startCallback : _reverseCallback;
  // The slot and the sequence are cleared before the call, so a callback may start a new animation
  // or store a new callback without losing it.
  Callback callback = std::move(stored);
  stored = nullptr;
  if (callback) callback();
}

void UIDefaultAnimation::Reflect(eng::TypeBuilder<UIDefaultAnimation>&) {}

ENG_REGISTER_TYPE(UIDefaultAnimation);

}  // namespace ropefall
