// The TweenManager's sequences: building the timeline and playing it forward and backward.

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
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

// --- sequences ------------------------------------------------------------------------------

void TweenManager::RenderSequence(TweenCore& seq, float position, int64_t cycle, bool silent) {
  // Progress covers the whole timeline, so the sequence's ease bends the time of its children.
  // With duration 4 and a linear ease, position 1 on an odd yoyo cycle becomes 0.75, which puts
  // the playhead at 3.
  float p = seq.duration > 0 ? position / seq.duration : 1.f;
  if (seq.loopType == LoopType::Yoyo && (cycle & 1)) p = 1 - p;
  // An overshooting ease (Back, Elastic) can't take the timeline past its ends.
  const float t = math::Clamp(Eased(seq, p) * seq.duration, 0.f, seq.duration);
  Goto(seq, t, silent);
}

// Moves the playhead from where it last stood to `to` and plays the entries in between. The
// direction comes from comparing the two, so a yoyo cycle or an ease that swings back plays
// backward without extra state.
void TweenManager::Goto(TweenCore& seq, float to, bool silent) {
  TweenExtras& x = *seq.extras;
  const float from = x.timeline;
  const bool fresh = x.fresh;
  x.fresh = false;
  x.timeline = to;
  // The entries don't change while the sequence plays: building is refused once it started.
  std::vector<SequenceEntry>& entries = x.entries;
  if (to >= from) {
    // Forward, in timeline order, so a later tween on the same value wins.
    for (size_t i = 0; i < entries.size() && !seq.dead; ++i) {
      SequenceEntry& e = entries[i];
      // Entries are sorted by start time, so nothing after this one has begun.
      if (e.at > to) break;
      if (e.id == 0) {
        // Forward covers times after `from` up to and including `to`: going from 1.0 to 1.5 fires
        // a callback at 1.5 but not again one at 1.0. On a fresh pass the start counts too,
        // otherwise a callback at 0 would be missed.
        if (!silent && (e.at > from || (fresh && e.at >= from))) FireEntry(seq, e);
        continue;
      }
      const float end = e.at + e.span;
      // An entry ending exactly at `from` gets another turn if it isn't done, so its completion
      // isn't lost.
      if (end < from || (e.done && end <= from)) continue;
      TweenCore* child = Child(e);
      if (!child || child->dead) continue;
      PlayNested(*child, e, math::Clamp(to - e.at, 0.f, e.span), true, silent);
    }
  } else {
    // Backward, in reverse order, so the earliest tween on a value wins at the start.
    for (size_t i = entries.size(); i-- > 0 && !seq.dead;) {
      SequenceEntry& e = entries[i];
      if (e.at > from) continue;
      if (e.id == 0) {
        // The mirrored range: going back from 1.5 to 1.0 fires a callback at 1.0 but not one at
        // 1.5.
        if (!silent && e.at < from && e.at >= to) FireEntry(seq, e);
        continue;
      }
      if (e.at + e.span < to) continue;
      TweenCore* child = Child(e);
      if (!child || child->dead) continue;
      // An entry that starts after `to` gets a local time of 0, which puts its value back to the
      // start.
      PlayNested(*child, e, math::Clamp(to - e.at, 0.f, e.span), false, silent);
    }
  }
}

void TweenManager::PlayNested(TweenCore& child, SequenceEntry& entry, float local, bool forward,
                              bool silent) {
  if (!TargetAlive(child)) {
    KillNow(child, false);
    return;
  }
  if (!child.started) {
    // Playing backward over a child that never started has nothing to undo. Going forward it
    // begins once its delay is over, so it captures the value that earlier entries left behind.
    if (!forward || local + detail::kTweenEpsilon < child.delay) return;
    child.delayElapsed = child.delay;
    if (!Begin(child)) return;
  }
  const int loops = std::max(child.loops, 1);
  const float play = std::max(0.f, local - child.delay);
  // The defaults describe a child at its very end, and they stand as they are when the duration is
  // too short to divide by.
  int64_t cycle = loops - 1;
  float position = child.duration;
  bool atEnd = true;
  if (child.duration >= detail::kTweenMinDuration) {
    atEnd = play + detail::kTweenEpsilon >= child.duration * static_cast<float>(loops);
    if (!atEnd) {
      // With delay 0.5, duration 1 and 3 loops, a local time of 2.25 gives 1.75 of play: cycle 1
      // at position 0.75. The min guards against a division that rounds up to the loop count.
      cycle = std::min<int64_t>(static_cast<int64_t>(play / child.duration), loops - 1);
      position =
          math::Clamp(play - static_cast<float>(cycle) * child.duration, 0.f, child.duration);
    }
  }
  if (forward && !silent) {
    // A long step may cross several cycles, and StepComplete fires for each one passed. The final
    // cycle's StepComplete comes from the block at the end instead.
    while (child.cycle < cycle) {
      // A looping sequence finishes the cycle it was in (its callbacks and completions) and
      // rewinds before it plays on.
      if (child.kind == TweenKind::Sequence) {
        RenderSequence(child, child.duration, child.cycle, false);
        if (child.dead) return;
      }
      ++child.cycle;
      Fire(child, TweenCallback::StepComplete);
      if (child.dead) return;
      if (child.kind == TweenKind::Sequence && child.loopType != LoopType::Yoyo) {
        Rewind(child);
        if (child.dead) return;
      }
    }
  }
  Render(child, position, cycle, silent);
  if (child.dead) return;
  // Past this point a silent pass leaves the callbacks, the cycle and the done flag alone.
  if (silent) return;
  Fire(child, TweenCallback::Update);
  if (child.dead) return;
  if (!forward) {
    child.cycle = cycle;
    // Having left its end, the child may complete again when the playhead next moves forward over
    // it.
    if (!atEnd) entry.done = false;
    return;
  }
  // The done flag limits completion to once per pass. The child isn't killed here, because a loop
  // or a yoyo may play it again; it dies with its sequence.
  if (atEnd && !entry.done) {
    entry.done = true;
    Fire(child, TweenCallback::StepComplete);
    if (child.dead) return;
    if (child.kind == TweenKind::Call) {
      Fire(child, TweenCallback::Call);
      if (child.dead) return;
    }
    Fire(child, TweenCallback::Complete);
  }
}

// Resets the children to their start values without firing entry or tween callbacks. It runs in
// reverse, so with x going 0 to 5 and then 5 to 10, the 5 is written first and the 0 last.
// Captured starts are kept, not read again.
void TweenManager::Rewind(TweenCore& seq) {
  TweenExtras& x = *seq.extras;
  for (size_t i = x.entries.size(); i-- > 0 && !seq.dead;) {
    SequenceEntry& e = x.entries[i];
    e.done = false;
    TweenCore* child = Child(e);
    if (!child || child->dead || !child->started) continue;
    child->cycle = 0;
    if (child->kind == TweenKind::Sequence)
      Rewind(*child);
    else
      Render(*child, 0, 0, true);
  }
  x.timeline = 0;
  x.fresh = true;
}

TweenCore* TweenManager::SequenceForBuilding(TweenKey key, const char* what) {
  TweenCore* s = Find(key);
  if (!s || s->dead) return nullptr;
  if (s->kind != TweenKind::Sequence) {
    Log::Warning(detail::kTweenTag, std::string(what) + ": not a sequence");
    return nullptr;
  }
  // Goto holds a reference to the entries while callbacks run, so they must not change after the
  // start. A nested sequence is closed as well, because its parent has already stored its span.
  if (s->started || s->ownerId != 0) {
    Log::Warning(
        detail::kTweenTag,
        std::string(what) + " refused: the sequence has started or is inside another sequence");
    return nullptr;
  }
  return s;
}

namespace {
void InsertSorted(std::vector<SequenceEntry>& entries, SequenceEntry entry) {
  // upper_bound places an entry after those with the same time, so equal times play in the order
  // they were added. Goto relies on this sorting.
  auto at = std::upper_bound(entries.begin(), entries.end(), entry.at,
                             [](float t, const SequenceEntry& e) { return t < e.at; });
  entries.insert(at, std::move(entry));
}

void ShiftAll(TweenCore& seq, float by) {
  // The same offset for all entries keeps them sorted.
  for (SequenceEntry& e : seq.extras->entries) e.at += by;
  seq.extras->lastAppendAt += by;
  seq.duration += by;
}
}  // namespace

void TweenManager::SequenceAdd(TweenKey sequence, TweenKey tween, Place place, float atTime) {
  TweenCore* s = SequenceForBuilding(sequence, "Sequence add");
  if (!s) return;
  TweenCore* t = Find(tween);
  if (!t || t->dead) {
    Log::Warning(detail::kTweenTag, "a tween that is gone can't be added to a sequence");
    return;
  }
  // Since neither side may already have an owner, a sequence can't end up containing itself
  // through another one.
  if (t == s || t->ownerId != 0 || t->started) {
    Log::Warning(detail::kTweenTag,
                 "only a fresh tween can be added to a sequence (not started, not in a sequence, "
                 "not itself)");
    return;
  }
  // The span below must be finite, and it must be known now, which is also why a speed can't wait
  // until the start to become a duration.
  if (t->loops < 0) {
    Log::Warning(detail::kTweenTag, "a tween that loops forever plays once inside a sequence");
    t->loops = 1;
  }
  if (t->speedBased) {
    Log::Warning(detail::kTweenTag,
                 "a speed-based tween inside a sequence takes its speed as a duration");
    t->speedBased = false;
  }
  // Covers the delay once and every loop: delay 0.5, duration 1 and 3 loops take 3.5.
  const float span = t->delay + t->duration * static_cast<float>(std::max(t->loops, 1));
  float at = 0;
  switch (place) {
    case Place::Append:
      // Appends after the longest entry, not the last one: a tween of 2 joined by one of 3 puts
      // the next append at 3.
      at = s->duration;
      s->extras->lastAppendAt = at;
      break;
    case Place::Prepend:
      ShiftAll(*s, span);
      // A following Join then runs alongside the prepended tween.
      s->extras->lastAppendAt = 0;
      at = 0;
      break;
    case Place::Join:
      at = s->extras->lastAppendAt;
      break;
    case Place::Insert:
      at = std::max(0.f, atTime);
      break;
  }
  SequenceEntry entry;
  entry.at = at;
  entry.span = span;
  entry.slot = t->slot;
  entry.id = t->id;
  InsertSorted(s->extras->entries, std::move(entry));
  s->duration = std::max(s->duration, at + span);
  // From here Update skips the tween, and Kill and Complete refuse it. The dirty flag makes the
  // next sweep drop it from the top-level list.
  t->ownerId = s->id;
  t->ownerSlot = s->slot;
  t->delayElapsed = 0;
  t->paused = false;
  _dirty = true;
}

void TweenManager::SequenceAddCallback(TweenKey sequence, float atTime, bool append,
                                       std::function<void()> callback) {
  TweenCore* s = SequenceForBuilding(sequence, "Sequence callback");
  if (!s || !callback) return;
  SequenceEntry entry;
  // The entry's id stays 0, which is how Goto tells a callback from a tween. lastAppendAt isn't
  // touched, so a later Join still lines up with the last appended tween.
  entry.at = append ? s->duration : std::max(0.f, atTime);
  entry.callback = std::move(callback);
  s->duration = std::max(s->duration, entry.at);
  InsertSorted(s->extras->entries, std::move(entry));
}

void TweenManager::SequenceAddInterval(TweenKey sequence, float seconds, bool prepend) {
  TweenCore* s = SequenceForBuilding(sequence, "Sequence interval");
  // An interval is no entry, just a longer duration or a shift of what is there. The negated test
  // also refuses NaN.
  if (!s || !(seconds > 0)) return;
  if (prepend)
    ShiftAll(*s, seconds);
  else
    s->duration += seconds;
}

}  // namespace eng
