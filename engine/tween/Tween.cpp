/*
 * Implements the handle side of tweens: each call looks its key up again in the engine's
 * TweenManager and then reads or changes the core it finds. Queries and setters go through Live,
 * so a stale key, a finished tween or a missing engine makes them do nothing or return a neutral
 * value. Kill and Complete hand the key straight to the manager instead. Settings that would alter
 * the layout of an enclosing sequence are refused through TimingLocked.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace eng {

using detail::TweenCore;
using detail::TweenKind;

namespace {

TweenManager* Manager() {
  Engine* engine = Engine::Current();
  return engine ? &engine->GetTweens() : nullptr;
}

// The live core a handle names, or null once it was killed or has finished. A tween whose
// target was destroyed reads as gone at once, before the next update retires it.
TweenCore* Live(detail::TweenKey key) {
  TweenManager* m = Manager();
  TweenCore* c = m ? m->Find(key) : nullptr;
  if (!c || c->dead) return nullptr;
  // A tween that was never bound has no control block and counts as live; one that was bound
  // counts only while its object can still be reached.
  return !c->target.RawControl() || c->target.Get() ? c : nullptr;
}

// Timing is fixed once a tween sits in a sequence: the sequence laid it out by it.
bool TimingLocked(const TweenCore& c, const char* what) {
  if (c.ownerId == 0) return false;
  Log::Warning("Tween", std::string(what) + " ignored: the tween is already inside a sequence");
  return true;
}

}  // namespace

bool TweenHandle::IsActive() const { return Live(_key) != nullptr; }

// Climbs from owner to owner and reads the pause flag of the outermost sequence only, so a nested
// tween's own flag is not considered. A missing or dead owner on the way gives false.
bool TweenHandle::IsPlaying() const {
  TweenManager* m = Manager();
  const TweenCore* c = Live(_key);
  while (c && c->ownerId != 0) {
    c = m->Find({c->ownerSlot, c->ownerId});
    if (c && c->dead) c = nullptr;
  }
  return c && !c->paused;
}

bool TweenHandle::HasStarted() const {
  const TweenCore* c = Live(_key);
  return c && c->started;
}

void TweenHandle::Kill(bool complete) const {
  if (TweenManager* m = Manager()) m->Kill(_key, complete);
}

void TweenHandle::Complete() const {
  if (TweenManager* m = Manager()) m->Complete(_key);
}

void TweenHandle::Pause() const {
  if (TweenCore* c = Live(_key); c && !TimingLocked(*c, "Pause")) c->paused = true;
}

void TweenHandle::Play() const {
  if (TweenCore* c = Live(_key)) c->paused = false;
}

float TweenHandle::Duration(bool includeLoops) const {
  const TweenCore* c = Live(_key);
  // While speedBased is set, the stored duration is a speed rather than seconds, so no length is
  // reported.
  if (!c || c->speedBased) return 0;
  if (!includeLoops) return c->duration;
  // A 0.5 second cycle with 3 loops gives 1.5.
  return c->loops < 0 ? -1.f : c->duration * static_cast<float>(std::max(c->loops, 1));
}

int TweenHandle::CompletedLoops() const {
  const TweenCore* c = Live(_key);
  return c ? static_cast<int>(c->cycle) : 0;
}

void TweenHandle::ApplyEase(Ease ease) const {
  if (TweenCore* c = Live(_key)) c->ease = ease;
}

void TweenHandle::ApplyEase(EaseCurve curve) const {
  TweenCore* c = Live(_key);
  if (!c) return;
  // Tested before the move below, which leaves the source function in an unspecified state. An
  // empty curve selects Linear, so Custom is never set here without a function to call.
  c->ease = curve ? Ease::Custom : Ease::Linear;
  c->extras->curve = std::move(curve);
}

void TweenHandle::ApplyDelay(float seconds) const {
  TweenCore* c = Live(_key);
  // A started tween is turned away before the sequence check, so that case logs nothing.
  if (!c || c->started || TimingLocked(*c, "SetDelay")) return;
  c->delay = std::max(0.f, seconds);
}

void TweenHandle::ApplyLoops(int loops, LoopType type) const {
  TweenCore* c = Live(_key);
  if (!c || TimingLocked(*c, "SetLoops")) return;
  // Any negative count is stored as -1, and 0 becomes 1.
  c->loops = loops < 0 ? -1 : std::max(loops, 1);
  c->loopType = type;
}

void TweenHandle::ApplyRelative(bool relative) const {
  TweenCore* c = Live(_key);
  // Unlike the delay, this can still change inside a sequence, as long as the tween has not
  // started.
  if (c && !c->started) c->relative = relative;
}

void TweenHandle::ApplySpeedBased(bool speedBased) const {
  TweenCore* c = Live(_key);
  if (!c || c->started || TimingLocked(*c, "SetSpeedBased")) return;
  // Delayed calls and sequences are silently skipped, having no change of value whose length could
  // be divided by a speed.
  if (c->kind == TweenKind::Call || c->kind == TweenKind::Sequence) return;
  c->speedBased = speedBased;
}

void TweenHandle::ApplyUpdate(bool unscaled) const {
  if (TweenCore* c = Live(_key)) c->unscaled = unscaled;
}

void TweenHandle::ApplyTarget(Object* target) const {
  TweenCore* c = Live(_key);
  if (!c) return;
  if (c->binding != detail::TweenBinding::Custom) {
    Log::Warning("Tween", "SetTarget ignored: a transform tween stays bound to its transform");
    return;
  }
  c->target = target;
}

void TweenHandle::ApplyId(int id) const {
  if (TweenCore* c = Live(_key)) {
    c->intId = id;
    // The separate flag lets 0 serve as a real id. The string id is kept apart, so a tween can
    // carry both.
    c->hasIntId = true;
  }
}

void TweenHandle::ApplyId(std::string id) const {
  if (TweenCore* c = Live(_key)) c->extras->stringId = std::move(id);
}

void TweenHandle::ApplyCallback(Callback which, std::function<void()> fn) const {
  // The cast goes by number, so Callback and detail::TweenCallback must keep matching values.
  if (TweenCore* c = Live(_key))
    detail::SetCallback(*c, static_cast<detail::TweenCallback>(which), std::move(fn));
}

}  // namespace eng
