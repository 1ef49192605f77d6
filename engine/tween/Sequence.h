#pragma once
// A sequence: tweens, intervals and callbacks laid out on one timeline that plays as a single
// tween (its own delay, loops, ease over the whole timeline, clock and callbacks).
//
//   Tweens::Sequence()
//       .Append(Tweens::Scale(t, 1.2f, 0.1f))
//       .Append(Tweens::Scale(t, 1.0f, 0.1f))
//       .Join(Tweens::LocalRotate(t, 15, 0.1f).SetRelative())
//       .AppendInterval(0.5f)
//       .AppendCallback([] { ... })
//       .SetLoops(-1);
//
// The sequence owns the tweens put into it: they play only as part of it, are killed with it,
// and their handles can't kill, complete or pause them on their own. Add only fresh tweens (not
// started, not in another sequence; a tween that loops forever plays once) and build the
// sequence before it starts: additions after that are refused with a warning. A nested tween
// captures its start value when the sequence first reaches it. A nested tween whose target is
// destroyed is killed silently and the rest of the sequence plays on.
//
// When the timeline moves backward (a Yoyo cycle), the nested tweens play backward and the
// callbacks passed run again (a looping sequence nested in it jumps between its cycles then).
// Between Restart cycles every nested tween goes back to its start.

#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

class Sequence final : public TweenSetters<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(detail::TweenKey key) : TweenSetters(key) {}

  // At the end of everything so far.
  Sequence& Append(Tween tween);
  // At the start, moving everything else later by its length.
  Sequence& Prepend(Tween tween);
  // At the same time as the last tween appended or prepended (the start when there is none).
  Sequence& Join(Tween tween);
  // At `atTime` seconds into the timeline.
  Sequence& Insert(float atTime, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  // Runs when the timeline passes that time (at the end of everything so far, or at `atTime`).
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

  // The same sequence through the plain handle (to nest it in another sequence).
  Tween AsTween() const { return Tween(_key); }
  operator Tween() const { return AsTween(); }  // NOLINT: a sequence is a tween
};

}  // namespace eng
