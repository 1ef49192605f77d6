#pragma once
// Plays a skeleton's animations on numbered tracks. Each track holds one entry: a named
// animation with its loop flag, speed and mix time. Higher tracks pose over lower ones; a new
// entry blends in from the one it replaced over its mix time.
//
// Callbacks
// - Each entry reports its events ("Attack") and its completion (the end of a one-shot entry;
//   the end of every loop of a looping one) to its own listeners.
// - Update() only advances and queues; DispatchEvents() calls the listeners afterwards, in the
//   order the events happened. A listener may set or clear any track, its own included.
// - An entry that was replaced or cleared never calls back again, not even for events it
//   raised earlier in the same update.
// - An animation the skeleton does not have is logged; its entry completes at the next update
//   (also at time scale 0), so nothing waits for it forever.
//
// Time: Update(dt) moves an entry by dt x the state's time scale x the entry's time scale.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace eng {

class Skeleton;
class AnimationState;

class TrackEntry {
 public:
  // Listeners are owned by the entry and released once it is replaced or cleared.
  using EventListener = std::function<void(TrackEntry& entry, const EventData& event)>;
  using CompleteListener = std::function<void(TrackEntry& entry)>;

  int TrackIndex() const { return _track; }
  const std::string& AnimationName() const { return _name; }
  // Null when the skeleton has no animation of that name.
  const AnimationData* Animation() const { return _animation; }
  float Duration() const { return _animation ? _animation->duration : 0; }

  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale > 0 ? scale : 0; }
  float MixDuration() const { return _mixDuration; }
  void SetMixDuration(float seconds) { _mixDuration = seconds > 0 ? seconds : 0; }

  // Seconds played, the entry's speed included.
  float TrackTime() const { return _trackTime; }
  void SetTrackTime(float seconds) { _trackTime = seconds > 0 ? seconds : 0; }
  // The time within the animation that is posed now.
  float AnimationTime() const;
  // Still on its track: not replaced or cleared.
  bool IsCurrent() const { return _current; }
  // A one-shot entry that reached its end.
  bool IsComplete() const { return _complete; }

  void OnEvent(EventListener listener);
  void OnComplete(CompleteListener listener);

 private:
  friend class AnimationState;
  int _track = 0;
  std::string _name;
  const AnimationData* _animation = nullptr;
  bool _loop = false;
  float _timeScale = 1;
  float _mixDuration = 0;
  float _mixTime = 0;
  float _trackTime = 0;
  bool _current = true;
  bool _complete = false;
  bool _missingReported = false;
  std::shared_ptr<TrackEntry> _mixingFrom;
  std::vector<EventListener> _eventListeners;
  std::vector<CompleteListener> _completeListeners;
};

class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  // `label` names the owner in log lines (the object's name).
  explicit AnimationState(std::shared_ptr<const SkeletonData> data, std::string label = {});

  const SkeletonData& Data() const { return *_data; }

  // Replaces the track's entry. The returned entry may be kept: once replaced it is inert.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
  // Null when the track is empty.
  std::shared_ptr<TrackEntry> Current(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale > 0 ? scale : 0; }
  // The mix time new entries start with.
  float DefaultMix() const { return _defaultMix; }
  void SetDefaultMix(float seconds) { _defaultMix = seconds > 0 ? seconds : 0; }

  void Update(float dt);
  // Poses `skeleton` from its setup pose with every track (world transforms not updated).
  void Apply(Skeleton& skeleton) const;
  void DispatchEvents();
  bool HasQueuedEvents() const { return !_queue.empty(); }

  // Which properties an animation keys, per bone and per slot (bit sets).
  struct KeyedMask {
    std::vector<uint8_t> bones;
    std::vector<uint8_t> slots;
  };

 private:
  struct Queued {
    std::shared_ptr<TrackEntry> entry;
    const EventData* event;  // null: completion
  };
  void Retire(const std::shared_ptr<TrackEntry>& entry);
  void Advance(const std::shared_ptr<TrackEntry>& entry, float dt);
  void QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to,
                   bool inclusiveEnd);

  std::shared_ptr<const SkeletonData> _data;
  std::string _label;
  std::vector<std::shared_ptr<TrackEntry>> _tracks;
  std::vector<Queued> _queue;
  float _timeScale = 1;
  float _defaultMix = 0;
  mutable KeyedMask _keyed;  // scratch of Apply
};

}  // namespace eng
