/*
 * Advances the entries on the tracks, poses a skeleton from them and calls their listeners, as
 * three separate steps. Update moves times forward and puts events and completions in `_queue`;
 * DispatchEvents takes that queue and runs the listeners; Apply rebuilds the pose from the setup
 * pose and leaves times and queue alone. A track holds at most one current entry, which may own
 * the entry it is blending from. The `_current` flag of an entry gates its callbacks, so retiring
 * an entry also silences what it has already queued.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/anim/detail/AnimationSystem.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Brings a difference of angles into -180 to 180 so that blending turns the short way: 350 becomes
// -10 and -270 becomes 90.
float ShortestAngle(float degrees) {
  degrees = std::fmod(degrees, 360.f);
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  return degrees;
}

// The values overlap on purpose: the first three are used in the bone masks and the last two in
// the slot masks, which are separate arrays.
enum KeyedBits : uint8_t { kTranslate = 1, kRotate = 2, kScale = 4, kColor = 1, kAttachment = 2 };

// Applies one entry's animation. A property moves to the keyed value by `alpha` (1 replaces)
// where `keyed` marks it, by `otherAlpha` elsewhere; without `keyed`, by `alpha` everywhere.
void ApplyEntry(const TrackEntry& entry, const SkeletonData& data, Skeleton& skeleton, float alpha,
                const AnimationState::KeyedMask* keyed = nullptr, float otherAlpha = 0) {
  const AnimationData* anim = entry.Animation();
  if (!anim) return;
  auto weight = [&](const std::vector<uint8_t>* bits, int index, uint8_t bit) {
    // Without a mask `bits` is null, so this return has to come before the lookup.
    if (!keyed) return alpha;
    return ((*bits)[static_cast<size_t>(index)] & bit) ? alpha : otherAlpha;
  };
  const float t = entry.AnimationTime();
  auto& bones = skeleton.Bones();
  for (const BoneTimeline& tl : anim->bones) {
    // The pose already holds what lower tracks, or the entry being faded out, have written.
    // Blending starts from that, and a weight of 1 replaces it.
    BonePose& pose = bones[static_cast<size_t>(tl.bone)];
    const BoneData& setup = data.Bones()[static_cast<size_t>(tl.bone)];
    const auto* bits = keyed ? &keyed->bones : nullptr;
    if (float w = weight(bits, tl.bone, kTranslate); !tl.translate.empty() && w > 0)
      pose.position = Vec2::Lerp(pose.position, setup.position + Sample(tl.translate, t), w);
    // Keys are offsets from the setup rotation. From a pose of 170 to a target of -170 the
    // difference of -340 becomes 20, so half weight gives 180 rather than a turn back through 0.
    if (float w = weight(bits, tl.bone, kRotate); !tl.rotate.empty() && w > 0)
      pose.rotation += ShortestAngle(setup.rotation + Sample(tl.rotate, t) - pose.rotation) * w;
    if (float w = weight(bits, tl.bone, kScale); !tl.scale.empty() && w > 0) {
      // Scale keys are factors of the setup scale, not offsets: setup 2 with key 1.5 gives 3.
      const Vec2 k = Sample(tl.scale, t);
      pose.scale = Vec2::Lerp(pose.scale, {setup.scale.x * k.x, setup.scale.y * k.y}, w);
    }
  }
  auto& slots = skeleton.Slots();
  for (const SlotTimeline& tl : anim->slots) {
    SlotPose& pose = slots[static_cast<size_t>(tl.slot)];
    const auto* bits = keyed ? &keyed->slots : nullptr;
    if (float w = weight(bits, tl.slot, kColor); !tl.color.empty() && w > 0)
      pose.color = Color::Lerp(pose.color, Sample(tl.color, t), w);
    // Attachments switch, they cannot blend: the entry fading in takes over halfway.
    if (float w = weight(bits, tl.slot, kAttachment);
        !tl.attachment.empty() && w >= 0.5f && t >= tl.attachment.front().time) {
      // Finds the last key at or before `t`: keys at 0, 0.5 and 1 with `t` 0.7 give the second.
      // Before the first key the condition above leaves the attachment as it was.
      size_t i = 0;
      while (i + 1 < tl.attachment.size() && tl.attachment[i + 1].time <= t) ++i;
      pose.attachment = tl.attachment[i].name;
    }
  }
}

void MarkKeyed(const AnimationData* anim, AnimationState::KeyedMask& mask, size_t bones,
               size_t slots) {
  // Clears the marks of the last use and sizes the masks to the skeleton. With a null animation
  // they stay zero, so everything the outgoing entry keys fades out.
  mask.bones.assign(bones, 0);
  mask.slots.assign(slots, 0);
  if (!anim) return;
  for (const BoneTimeline& tl : anim->bones)
    mask.bones[static_cast<size_t>(tl.bone)] =
        static_cast<uint8_t>((tl.translate.empty() ? 0 : kTranslate) |
                             (tl.rotate.empty() ? 0 : kRotate) | (tl.scale.empty() ? 0 : kScale));
  for (const SlotTimeline& tl : anim->slots)
    mask.slots[static_cast<size_t>(tl.slot)] = static_cast<uint8_t>(
        (tl.color.empty() ? 0 : kColor) | (tl.attachment.empty() ? 0 : kAttachment));
}

}  // namespace

float TrackEntry::AnimationTime() const {
  const float d = Duration();
  // Also keeps the fmod below from dividing by zero.
  if (d <= 0) return 0;
  // Track time keeps growing over the loops: 2.5 in an animation of 1 second poses 0.5, and
  // exactly 2 poses the start again. A one-shot entry holds its last frame.
  if (_loop) return std::fmod(_trackTime, d);
  return _trackTime < d ? _trackTime : d;
}

void TrackEntry::OnEvent(EventListener listener) {
  // A retired entry takes no more listeners; they would never be called, and their captures would
  // live as long as the caller keeps the entry.
  if (listener && _current) _eventListeners.push_back(std::move(listener));
}

void TrackEntry::OnComplete(CompleteListener listener) {
  if (listener && _current) _completeListeners.push_back(std::move(listener));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, std::string label)
    : _data(std::move(data)), _label(std::move(label)) {}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animation,
                                                         bool loop) {
  auto entry = std::make_shared<TrackEntry>();
  entry->_track = track;
  entry->_name = std::string(animation);
  entry->_loop = loop;
  entry->_mixDuration = _defaultMix;
  entry->_animation = _data->FindAnimation(animation);
  if (!entry->_animation)
    Log::Warning("Anim", (_label.empty() ? std::string() : _label + ": ") + "no animation \"" +
                             std::string(animation) + "\"; it completes at once");
  // Checked before the cast to an index. The caller still gets a non-null entry, but it is on no
  // track, so Update does not reach it.
  if (track < 0 || track >= kMaxTracks) {
    Log::Error("Anim", "track " + std::to_string(track) + " is out of range (0 to " +
                           std::to_string(kMaxTracks - 1) + "); nothing plays");
    entry->_current = false;
    return entry;
  }
  // Resizing can leave null slots below the new track, which is why the walks over `_tracks` test
  // for null. It also has to come before the reference into the vector is taken.
  if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
  std::shared_ptr<TrackEntry>& slot = _tracks[static_cast<size_t>(track)];
  if (slot) {
    std::shared_ptr<TrackEntry> old = slot;
    Retire(old);
    // Blend from what was showing; one level of blending is enough.
    if (old->_animation) {
      // Cuts the chain: when C replaces B while B still blends from A, C blends from B alone.
      old->_mixingFrom.reset();
      entry->_mixingFrom = old;
    } else if (old->_mixingFrom) {
      // The old entry had nothing to show, so the new one takes over the entry that was still
      // fading out behind it.
      entry->_mixingFrom = old->_mixingFrom;
      old->_mixingFrom.reset();
    }
  }
  slot = entry;
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::Current(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
  return _tracks[static_cast<size_t>(track)];
}

void AnimationState::Retire(const std::shared_ptr<TrackEntry>& entry) {
  entry->_current = false;
  // Listeners may hold what they capture alive; an inert entry lets go of them.
  entry->_eventListeners.clear();
  entry->_completeListeners.clear();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
  auto& slot = _tracks[static_cast<size_t>(track)];
  if (!slot) return;
  Retire(slot);
  // A caller may keep the cleared entry; this stops it from holding the outgoing one alive too.
  slot->_mixingFrom.reset();
  slot.reset();
}

void AnimationState::ClearTracks() {
  // Goes through ClearTrack so that entries kept by callers become inert before the vector drops
  // them.
  for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) ClearTrack(i);
  _tracks.clear();
}

void AnimationState::Update(float dt) {
  if (dt < 0) dt = 0;
  // A listener may replace entries while the tracks are walked later; keep what we walk alive.
  for (size_t i = 0; i < _tracks.size(); ++i) {
    std::shared_ptr<TrackEntry> entry = _tracks[i];
    // Called for a step of zero too, since Advance reports a missing animation before it looks at
    // the step.
    if (entry) Advance(entry, dt * _timeScale);
  }
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float dt) {
  if (auto& from = entry->_mixingFrom) {
    // The outgoing entry keeps moving at its own speed so the blend does not freeze, but its
    // events and completion are no longer queued.
    from->_trackTime += dt * from->_timeScale;
    // The blend runs on the step before the entry's own time scale, so slowing an entry down does
    // not stretch its fade-in.
    entry->_mixTime += dt;
    if (entry->_mixTime >= entry->_mixDuration) from.reset();
  }
  if (!entry->_animation) {
    if (!entry->_missingReported) {
      entry->_missingReported = true;
      entry->_complete = true;
      _queue.push_back({entry, nullptr});
    }
    return;
  }
  const float delta = dt * entry->_timeScale;
  if (delta <= 0) return;
  const float prev = entry->_trackTime;
  const float next = prev + delta;
  entry->_trackTime = next;
  const float d = entry->_animation->duration;

  if (!entry->_loop) {
    // A finished one-shot entry reports once. Setting its track time back below the duration lets
    // it play and complete again.
    if (prev >= d && entry->_complete) return;
    // A range includes its start but not its end, so an event exactly at `next` waits for the next
    // update and is not raised twice. The last range includes its end: from 0.9 by 0.3 with
    // duration 1 it covers 0.9 to 1, both included.
    QueueEvents(entry, prev, next < d ? next : d, next >= d);
    if (next >= d) {
      entry->_complete = true;
      _queue.push_back({entry, nullptr});
    }
    return;
  }
  // An animation without length has no loops to split, so it completes once for each update that
  // moves time.
  if (d <= 0) {
    _queue.push_back({entry, nullptr});
    return;
  }
  detail::ForEachLoop(prev, next, d, [&](float from, float to, bool endsLoop) {
    // Events go in ahead of the completion of their loop, so listeners hear them in that order.
    QueueEvents(entry, from, to, false);
    if (endsLoop) _queue.push_back({entry, nullptr});
  });
}

void AnimationState::QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to,
                                 bool inclusiveEnd) {
  // Relies on events sorted by time, as the scan stops at the first one past the range. The queued
  // pointer refers to skeleton data that `_data` keeps alive.
  for (const EventData& e : entry->_animation->events) {
    if (e.time < from) continue;
    if (e.time > to || (e.time == to && !inclusiveEnd)) break;
    _queue.push_back({entry, &e});
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // Starting afresh keeps properties that no track keys any more from holding an earlier frame's
  // values.
  skeleton.SetToSetupPose();
  for (const auto& entry : _tracks) {
    if (!entry) continue;
    float alpha = 1;
    if (entry->_mixingFrom) {
      // With a mix time of 0.2 and 0.05 elapsed, `alpha` is 0.25. A property both entries key gets
      // the old value in full, then a quarter of the way to the new; one only the old entry keys
      // is applied at 0.75.
      alpha = entry->_mixDuration > 0 ? entry->_mixTime / entry->_mixDuration : 1;
      if (alpha > 1) alpha = 1;
      // What both key blends from the old value to the new; what only the old one keys fades
      // back to the pose beneath.
      MarkKeyed(entry->_animation, _keyed, _data->Bones().size(), _data->Slots().size());
      ApplyEntry(*entry->_mixingFrom, *_data, skeleton, 1, &_keyed, 1 - alpha);
    }
    ApplyEntry(*entry, *_data, skeleton, alpha);
  }
}

void AnimationState::DispatchEvents() {
  if (_queue.empty()) return;
  std::vector<Queued> queue;
  // Whatever gets queued while listeners run goes to the next dispatch, and the loop below walks a
  // list that cannot change.
  queue.swap(_queue);
  for (const Queued& q : queue) {
    TrackEntry& entry = *q.entry;
    if (q.event) {
      // Size and `_current` are read again on each pass, because a listener may replace this
      // entry, which clears the list being walked.
      for (size_t i = 0; i < entry._eventListeners.size() && entry._current; ++i) {
        auto listener = entry._eventListeners[i];  // survives the entry being retired inside
        Guarded("Anim", "an animation listener", [&] { listener(entry, *q.event); });
      }
    } else {
      for (size_t i = 0; i < entry._completeListeners.size() && entry._current; ++i) {
        auto listener = entry._completeListeners[i];
        Guarded("Anim", "an animation listener", [&] { listener(entry); });
      }
    }
  }
}

}  // namespace eng
