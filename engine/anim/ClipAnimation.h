#pragma once
// Plays named clips on its object and the object's children: one clip at a time, advanced in
// the frame's animation phase (scaled time unless told to use unscaled time, for menus shown
// while the game is paused). A clip's events are dispatched after every animation advanced:
// to the listeners added here and to each component on this object that is a
// ClipEventReceiver (a clip's end event calling a method of a popup's animation, say).
//
// Play restarts the clip from its start. A one-shot clip poses its end and stops there; a
// looping one plays until stopped. Stop leaves the pose where it is.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/detail/AnimationSystem.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {

struct ClipEvent {
  std::string clip;
  std::string name;
  float time = 0;
};

// Implemented by components that take the clip events of the ClipAnimation on their object.
class ClipEventReceiver {
 public:
  virtual ~ClipEventReceiver() = default;
  virtual void OnClipEvent(const ClipEvent& event) = 0;
};

class ClipAnimation : public Behaviour, private detail::AnimationClient {
 public:
  ClipAnimation() = default;
  // A clone has the same clips and settings and plays nothing.
  ClipAnimation(const ClipAnimation& other);
  ~ClipAnimation() override;

  // The clips it can play; the first one is the default.
  const std::vector<AssetRef<AnimationClip>>& Clips() const { return _clips; }
  void SetClips(std::vector<AssetRef<AnimationClip>> clips);
  // Adds a clip (null ignored); one of the same name replaces it.
  void AddClip(std::shared_ptr<AnimationClip> clip);
  std::vector<std::string> ClipNames() const;

  // The default clip; false when there is none.
  bool Play();
  // False (logged) when no clip has that name.
  bool Play(std::string_view clip);
  void Stop();
  bool IsPlaying() const { return _playing != nullptr; }
  bool IsPlaying(std::string_view clip) const;
  // Seconds into the clip playing now.
  float Time() const { return _time; }

  bool PlayAutomatically() const { return _playAutomatically; }
  void SetPlayAutomatically(bool on) { _playAutomatically = on; }
  bool UnscaledTime() const { return _unscaledTime; }
  void SetUnscaledTime(bool on) { _unscaledTime = on; }

  // The listener is owned here until removed.
  using Listener = std::function<void(const ClipEvent&)>;
  int AddEventListener(Listener listener);
  void RemoveEventListener(int id);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Target {
    Ref<GameObject> object;
    const ClipCurve* curve;
  };
  void AdvanceAnimation(float scaledDt, float unscaledDt) override;
  void DispatchAnimationEvents() override;
  const AnimationClip* Find(std::string_view name) const;
  void Begin(const AnimationClip* clip);
  void Pose(float time);
  void QueueEvents(float from, float to, bool inclusiveEnd);
  void Finish();

  std::vector<AssetRef<AnimationClip>> _clips;
  std::vector<std::shared_ptr<AnimationClip>> _added;
  bool _playAutomatically = true;
  bool _unscaledTime = false;

  const AnimationClip* _playing = nullptr;
  std::shared_ptr<const AnimationClip> _hold;  // keeps the clip playing alive
  float _time = 0;
  std::vector<Target> _targets;
  struct Queued {
    ClipEvent event;
    uint64_t play;  // the play it belongs to
  };
  std::vector<Queued> _queue;
  uint64_t _play = 0;  // counts Play and Stop calls: events of an earlier play are dropped
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextListener = 1;
  detail::AnimationLink _link;
};

}  // namespace eng
