/*
 * Builds a sequence's timeline by passing each step to the engine's TweenManager under this
 * handle's key. The handle keeps no timeline itself, so copies of it add to the same sequence.
 * With no current engine a step is dropped, and the chain still continues because every method
 * returns *this.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace eng {

namespace {
TweenManager* Manager() {
  Engine* engine = Engine::Current();
  return engine ? &engine->GetTweens() : nullptr;
}
using Place = TweenManager::Place;
}  // namespace

// Only the tween's key is passed on. A Sequence also fits here, through its conversion to Tween.
// The 0 is a filler time, as Append takes none from its caller.
Sequence& Sequence::Append(Tween tween) {
  if (TweenManager* m = Manager()) m->SequenceAdd(_key, tween.GetKey(), Place::Append, 0);
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  if (TweenManager* m = Manager()) m->SequenceAdd(_key, tween.GetKey(), Place::Prepend, 0);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenManager* m = Manager()) m->SequenceAdd(_key, tween.GetKey(), Place::Join, 0);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
  if (TweenManager* m = Manager()) m->SequenceAdd(_key, tween.GetKey(), Place::Insert, atTime);
  return *this;
}

// The last argument picks the side: false for the end, true for the start.
Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenManager* m = Manager()) m->SequenceAddInterval(_key, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenManager* m = Manager()) m->SequenceAddInterval(_key, seconds, true);
  return *this;
}

// Here true asks for the end of the timeline, while InsertCallback passes false along with its own
// time.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenManager* m = Manager()) m->SequenceAddCallback(_key, 0, true, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (TweenManager* m = Manager()) m->SequenceAddCallback(_key, atTime, false, std::move(callback));
  return *this;
}

}  // namespace eng
