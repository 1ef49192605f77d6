/*
 * Runs the lifecycle of pooled tweens: hands out slots, steps the live ones through delay, start,
 * looping cycles and completion, then recycles what died. Update passes a tween to Advance, which
 * uses up the delay, calls Begin once and hands the remaining time to Play; Play renders cycles
 * and ends in Finish. Callbacks may kill, complete or create tweens at nearly any step, so methods
 * recheck `dead` after code that can call out, and ending a tween merely marks it. Slots are freed
 * in Sweep or ClearNow, once no callback is on the stack.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/detail/WaitTime.h"
#include "engine/tween/detail/TweenInternals.h"

namespace eng {

using detail::SequenceEntry;
using detail::TweenBinding;
using detail::TweenCallback;
using detail::TweenCore;
using detail::TweenExtras;
using detail::TweenKey;
using detail::TweenKind;
using detail::TweenValue;

namespace {

// Unique over the whole run, so a handle from an earlier engine or an older tween in the same
// slot never matches.
uint64_t g_nextTweenId = 1;

// A step longer than this many cycles skips the surplus instead of walking through each one.
constexpr float kMaxCyclesPerUpdate = 1000;

// Zero and one loop both mean a single cycle, so both give index 0, and 3 loops give 2. Endless
// tweens get the largest int, which lets Play compare against one number in both cases.
int LastCycleIndexOrMax(const TweenCore& c) {
  return c.loops < 0 ? std::numeric_limits<int>::max() : std::max(c.loops, 1) - 1;
}

}  // namespace

// Only the outermost scope reaches depth 0, so a Clear asked for deep inside nested callbacks runs
// after the last of them has returned.
TweenManager::Busy::~Busy() {
  if (--manager._depth == 0 && manager._clearPending) manager.ClearNow();
}

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() { ClearNow(); }

// --- pool -----------------------------------------------------------------------------------

TweenCore& TweenManager::Create(TweenKind kind) {
  // A released slot is preferred; otherwise the pool grows by one slot, and by a block when
  // needed: slot 256 shifts down to index 1, so it needs a second block.
  uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = _slotCount++;
    if ((slot >> kBlockShift) >= _blocks.size()) _blocks.push_back(std::make_unique<Block>());
  }
  TweenCore& c = CoreAt(slot);
  if (!c.extras) c.extras = std::make_unique<TweenExtras>();
  c.id = g_nextTweenId++;
  c.slot = slot;
  c.kind = kind;
  // These two animate no value of their own, so linear keeps a sequence's timeline in step with
  // real time unless an ease is set later.
  if (kind == TweenKind::Sequence || kind == TweenKind::Call) c.ease = Ease::Linear;
  _active.push_back(slot);
  return c;
}

TweenCore* TweenManager::Find(TweenKey key) {
  // Id 0 marks a free slot, so an empty key must be refused here or it would match one. A reused
  // slot carries a newer id, so old keys fail the last comparison.
  if (key.id == 0 || key.slot >= _slotCount) return nullptr;
  TweenCore& c = CoreAt(key.slot);
  return c.id == key.id ? &c : nullptr;
}

const TweenCore* TweenManager::Find(TweenKey key) const {
  if (key.id == 0 || key.slot >= _slotCount) return nullptr;
  const TweenCore& c = CoreAt(key.slot);
  return c.id == key.id ? &c : nullptr;
}

TweenCore* TweenManager::Child(const SequenceEntry& entry) {
  return entry.id == 0 ? nullptr : Find({entry.slot, entry.id});
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (uint32_t slot : _active) {
    const TweenCore& c = CoreAt(slot);
    // A tween whose target is gone is left out even before Advance notices and kills it.
    if (!c.dead && c.ownerId == 0 && TargetAlive(c)) ++n;
  }
  return n;
}

void TweenManager::Sweep() {
  // Cleared before releasing, so a kill made by a destructor below marks the list dirty again for
  // the next sweep.
  _dirty = false;
  _scratch.clear();
  size_t out = 0;
  for (uint32_t slot : _active) {
    const TweenCore& c = CoreAt(slot);
    if (c.ownerId != 0) continue;  // owned by its sequence now (released with it)
    if (c.dead) {
      _scratch.push_back(slot);
      continue;
    }
    // Compacts in place and keeps creation order, which is also the order in which Update advances
    // tweens.
    _active[out++] = slot;
  }
  _active.resize(out);
  // Releasing runs destructors of captured state, which may reach back into the manager; the
  // lists are consistent by now.
  for (uint32_t slot : _scratch) ReleaseTree(slot);
  _scratch.clear();
}

void TweenManager::ReleaseTree(uint32_t slot) {
  TweenCore& c = CoreAt(slot);
  // The child keys are copied first because Release empties the entries. Each is looked up again
  // before its release, since destructors run in between and may have changed the pool.
  std::vector<TweenKey> children;
  if (c.kind == TweenKind::Sequence && c.extras)
    for (const SequenceEntry& e : c.extras->entries)
      if (e.id != 0) children.push_back({e.slot, e.id});
  Release(slot);
  for (TweenKey key : children)
    if (Find(key)) ReleaseTree(key.slot);
}

void TweenManager::Release(uint32_t slot) {
  TweenCore& c = CoreAt(slot);
  if (c.id == 0) return;  // already free: a slot must never be listed twice
  // Keep the extras allocation for the next tween in this slot; destroy what it held after the
  // slot is back in a consistent state.
  std::unique_ptr<TweenExtras> extras = std::move(c.extras);
  TweenExtras held;
  if (extras) {
    held = std::move(*extras);
    *extras = TweenExtras{};
  }
  // Setter and target are moved into locals as well, so their destructors run at the end of this
  // function, after the slot is reset and listed as free.
  detail::TweenSetter setter = std::move(c.setter);
  Ref<Object> target = std::move(c.target);
  c = TweenCore{};
  c.extras = std::move(extras);
  _free.push_back(slot);
}

void TweenManager::Clear() {
  if (_depth > 0) {
    // Callbacks are on the stack: everything stops now and is freed when they have returned.
    for (uint32_t slot = 0; slot < _slotCount; ++slot) {
      TweenCore& c = CoreAt(slot);
      // Marking the cores dead makes the play loops further up the stack return at their next
      // `dead` check, while the memory they refer to stays valid.
      if (c.id != 0) c.dead = true;
    }
    _clearPending = true;
    return;
  }
  ClearNow();
}

void TweenManager::ClearNow() {
  _clearPending = false;
  _dirty = false;
  // The blocks move to a local first, and the members are reset before any core is destroyed.
  // Resetting _dirty also makes Update skip its sweep when a pending clear has just run.
  auto blocks = std::move(_blocks);
  _blocks.clear();
  _slotCount = 0;
  _free.clear();
  _active.clear();
  _scratch.clear();
  blocks.clear();  // destructors of captured state see an empty, consistent manager
}

// --- frame ----------------------------------------------------------------------------------

void TweenManager::Update(float scaledDt, float unscaledDt) {
  if (_depth > 0) {
    Log::Warning(detail::kTweenTag, "Update was called from inside a tween callback; ignored");
    return;
  }
  {
    Busy busy(*this);
    // Tweens created during the pass are appended past `count`: they wait for the next Update.
    const size_t count = _active.size();
    // Walks by index because a callback may create tweens, and the append can reallocate _active
    // and invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
      TweenCore& c = CoreAt(_active[i]);
      if (c.dead || c.paused || c.ownerId != 0) continue;
      Advance(c, c.unscaled ? unscaledDt : scaledDt);
    }
  }
  if (_dirty) Sweep();
}

void TweenManager::Advance(TweenCore& c, float dt) {
  if (!TargetAlive(c)) {
    KillNow(c, false);
    return;
  }
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  double step = dt;
  if (!c.started) {
    const double waited = c.delayElapsed + step;
    if (!detail::WaitOver(waited, c.delay)) {
      c.delayElapsed = waited;
      return;
    }
    // What is left of the step after the delay already plays.
    step = std::max(0.0, waited - c.delay);
    c.delayElapsed = c.delay;
    if (!Begin(c)) return;
  }
  Play(c, step);
}

bool TweenManager::Begin(TweenCore& c) {
  // Set before anything calls out, so a Complete from the Start callback doesn't begin the tween
  // twice. Start values are captured here rather than at creation, so they reflect the target
  // after the delay. False means the capture failed or the callback killed the tween.
  c.started = true;
  if (c.kind != TweenKind::Call && c.kind != TweenKind::Sequence && !Capture(c)) return false;
  Fire(c, TweenCallback::Start);
  return !c.dead;
}

void TweenManager::Play(TweenCore& c, double dt) {
  // Too short to divide into cycles: the loop below would barely advance, or not at all. Even an
  // endless tween ends here at once.
  if (c.duration < detail::kTweenMinDuration) {
    Finish(c, true);
    return;
  }
  c.position += dt;
  const int last = LastCycleIndexOrMax(c);
  if (c.position > c.duration * kMaxCyclesPerUpdate) {
    const double position = c.position, duration = c.duration;
    // One full cycle is left for the loop below, so its callbacks still run. At duration 1 and
    // position 5000.5 the skip is 4999, leaving 1.5. With 10 loops from cycle 0 it is capped at 9,
    // and the loop goes straight to Finish.
    int64_t skip = static_cast<int64_t>(std::floor(position / duration)) - 1;
    skip = std::min<int64_t>(skip, last - c.cycle);
    if (skip > 0) {
      c.cycle += skip;
      c.position = std::max(0.0, position - static_cast<double>(skip) * duration);
    }
  }
  while (detail::WaitOver(c.position, c.duration)) {
    if (c.cycle >= last) {
      Finish(c, true);
      return;
    }
    // A finished cycle is drawn at its exact end before the surplus carries over: position 2.5 at
    // duration 1 completes two cycles and leaves 0.5.
    Render(c, c.duration, c.cycle, false);
    if (c.dead) return;
    Fire(c, TweenCallback::StepComplete);
    if (c.dead) return;
    c.position = std::max(0.0, c.position - c.duration);
    ++c.cycle;
    // A restarting sequence must put its children back before the next pass. A yoyo plays its
    // timeline backward instead, so it needs no reset.
    if (c.kind == TweenKind::Sequence && c.loopType != LoopType::Yoyo) {
      Rewind(c);
      if (c.dead) return;
    }
  }
  Render(c, static_cast<float>(c.position), c.cycle, false);
  if (c.dead) return;
  Fire(c, TweenCallback::Update);
}

void TweenManager::Finish(TweenCore& c, bool natural) {
  // Stops a callback fired below from completing the same tween again. Kill looks at this flag
  // too, and then kills directly.
  if (c.completing) return;
  c.completing = true;
  // An endless tween finishes in the cycle it is in. The cycle index matters for a yoyo: with 2
  // loops the last index is 1, so the tween comes to rest on its start value.
  const int64_t last = c.loops < 0 ? c.cycle : std::max(c.loops, 1) - 1;
  c.cycle = last;
  c.position = c.duration;
  Render(c, c.duration, last, false);
  if (c.dead) return;
  c.cycle = last + 1;
  // A Complete call passes false and so skips Update and StepComplete, but still gets Call,
  // Complete and Kill, in that order.
  if (natural) {
    Fire(c, TweenCallback::Update);
    if (c.dead) return;
    Fire(c, TweenCallback::StepComplete);
    if (c.dead) return;
  }
  if (c.kind == TweenKind::Call) {
    Fire(c, TweenCallback::Call);
    if (c.dead) return;
  }
  Fire(c, TweenCallback::Complete);
  if (c.dead) return;
  KillNow(c, true);
}

float TweenManager::Eased(TweenCore& c, float t) {
  if (c.ease == Ease::Custom && c.extras->curve) {
    // If the curve fails, `out` still holds the plain progress, and the switch to linear keeps the
    // failure from repeating each frame.
    float out = t;
    if (!detail::TweenGuarded("a custom ease", [&] { out = c.extras->curve(math::Clamp01(t)); }))
      c.ease = Ease::Linear;
    return out;
  }
  return Evaluate(c.ease, t);
}

void TweenManager::Render(TweenCore& c, float position, int64_t cycle, bool silent) {
  if (c.kind == TweenKind::Call) return;
  if (c.kind == TweenKind::Sequence) {
    RenderSequence(c, position, cycle, silent);
    return;
  }
  float p = c.duration > 0 ? position / c.duration : 1.f;
  // Flipped before easing, so the way back retraces the same curve: 0.25 into an odd cycle is
  // eased as 0.75.
  if (c.loopType == LoopType::Yoyo && (cycle & 1)) p = 1 - p;
  const float e = Eased(c, p);
  // Incremental loops add the whole change once per past cycle: from 0 to 10, halfway through
  // cycle 2 with a linear ease, gives 5 + 20 = 25.
  const float increments = c.loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.f;
  const int n = detail::ComponentCount(c.kind);
  TweenValue v;
  for (int k = 0; k < n; ++k) {
    // Exact ends, so a finished tween sits on its end value.
    const float base = e == 1.f ? c.end.v[k] : c.start.v[k] + c.change.v[k] * e;
    v.v[k] = base + c.change.v[k] * increments;
  }
  Apply(c, v);
}

// --- ending ---------------------------------------------------------------------------------

void TweenManager::Fire(TweenCore& c, TweenCallback which) {
  const int i = static_cast<int>(which);
  if (!(c.callbackMask & (1u << i))) return;
  TweenExtras& x = *c.extras;
  // Moved out while it runs, so the callback may replace itself (or anything else) safely.
  std::function<void()> fn = std::move(x.callbacks[i]);
  x.callbacks[i] = nullptr;
  const uint32_t writes = x.callbackWrites[i];
  detail::TweenGuarded("a tween callback", fn);
  // An unchanged write count means the callback did not assign or clear its own slot, so it is put
  // back for the next time.
  if (x.callbackWrites[i] == writes) x.callbacks[i] = std::move(fn);
}

void TweenManager::FireEntry(TweenCore& seq, SequenceEntry& entry) {
  (void)seq;
  if (!entry.callback) return;
  std::function<void()> fn = std::move(entry.callback);
  entry.callback = nullptr;
  detail::TweenGuarded("a sequence callback", fn);
  // Put back unless the slot was filled meanwhile, because a looping sequence reaches this entry
  // again.
  if (!entry.callback) entry.callback = std::move(fn);
}

void TweenManager::KillNow(TweenCore& c, bool callbacks) {
  if (c.dead) return;
  // Set before any callback, so a nested kill of the same tween returns at once. Children die
  // before the sequence's own Kill callback runs.
  c.dead = true;
  _dirty = true;
  if (c.kind == TweenKind::Sequence) {
    for (size_t i = 0; i < c.extras->entries.size(); ++i)
      if (TweenCore* child = Child(c.extras->entries[i])) KillNow(*child, callbacks);
  }
  if (callbacks) Fire(c, TweenCallback::Kill);
}

void TweenManager::Kill(TweenKey key, bool complete) {
  TweenCore* c = Find(key);
  if (!c || c->dead) return;
  if (c->ownerId != 0) {
    Log::Warning(detail::kTweenTag,
                 "a tween inside a sequence is killed with its sequence, not on its own");
    return;
  }
  if (complete && !c->completing) {
    Complete(key);
    return;
  }
  Busy busy(*this);
  // A tween whose target is gone ends without its Kill callback.
  KillNow(*c, TargetAlive(*c));
}

void TweenManager::Complete(TweenKey key) {
  TweenCore* c = Find(key);
  if (!c || c->dead || c->completing) return;
  if (c->ownerId != 0) {
    Log::Warning(detail::kTweenTag,
                 "a tween inside a sequence completes with its sequence, not on its own");
    return;
  }
  Busy busy(*this);
  if (!TargetAlive(*c)) {
    KillNow(*c, false);
    return;
  }
  // Completing during the delay skips the rest of it, but the start must still be captured or
  // there would be no change to render.
  if (!c->started) {
    c->delayElapsed = c->delay;
    if (!Begin(*c)) return;
  }
  Finish(*c, false);
}

int TweenManager::KillMatching(const std::function<bool(const TweenCore&)>& match, bool complete) {
  // Keys are collected first because the callbacks below may add or kill tweens. Looking each one
  // up again filters out those already gone.
  std::vector<TweenKey> keys;
  for (uint32_t slot : _active) {
    const TweenCore& c = CoreAt(slot);
    if (!c.dead && c.ownerId == 0 && match(c)) keys.push_back(KeyOf(c));
  }
  Busy busy(*this);
  int killed = 0;
  for (TweenKey key : keys) {
    TweenCore* c = Find(key);
    if (!c || c->dead) continue;  // a callback of an earlier one got there first
    // Cleaned up but not counted, since to the caller such a tween had already ended.
    if (!TargetAlive(*c)) {
      KillNow(*c, false);
      continue;
    }
    ++killed;
    if (complete)
      Complete(key);
    else
      KillNow(*c, true);
  }
  return killed;
}

bool TweenManager::AnyMatching(const std::function<bool(const TweenCore&)>& match) const {
  for (uint32_t slot : _active) {
    const TweenCore& c = CoreAt(slot);
    if (!c.dead && c.ownerId == 0 && TargetAlive(c) && match(c)) return true;
  }
  return false;
}

}  // namespace eng
