#pragma once
// The current engine's animated components, advanced in the frame's animation phase (after the
// tweens); their events are dispatched once every one of them has advanced. Trails sample
// their objects before rendering, after LateUpdate. Bound to the engine that is current when
// first asked for; it goes away with that engine.

#include <cmath>
#include <vector>

namespace eng::detail {

class AnimationClient {
 public:
  virtual ~AnimationClient() = default;
  // Animation phase: move by the frame's scaled and unscaled time. Must not call back into
  // game code (events are queued for DispatchAnimationEvents).
  virtual void AdvanceAnimation(float scaledDt, float unscaledDt) = 0;
  virtual void DispatchAnimationEvents() {}
};

class AnimationSystem {
 public:
  enum class Phase { Animate, BeforeRender };

  // Null without a running engine.
  static AnimationSystem* Current();
  // The current engine's system when it has one already; never makes one.
  static AnimationSystem* Existing();
  ~AnimationSystem();

  void Add(AnimationClient* client, Phase phase = Phase::Animate);
  void Remove(AnimationClient* client);
  int ClientCount() const;

  // Engine side (the hooks).
  void Animate();
  void BeforeRender();

 private:
  void Compact(std::vector<AnimationClient*>& list);
  std::vector<AnimationClient*> _animate;
  std::vector<AnimationClient*> _beforeRender;
  int _passes = 0;  // nested passes in progress; removal only nulls slots meanwhile
};

// A client's membership of the current engine's system: joined while its component is enabled,
// left on disable and at destruction. Copies start unjoined.
class AnimationLink {
 public:
  AnimationLink() = default;
  AnimationLink(const AnimationLink&) {}
  AnimationLink& operator=(const AnimationLink&) = delete;
  ~AnimationLink() { Leave(); }
  void Join(AnimationClient* client,
            AnimationSystem::Phase phase = AnimationSystem::Phase::Animate);
  void Leave();

 private:
  AnimationClient* _client = nullptr;
};

// Splits the play from `from` to `to` seconds of a looping animation of `duration` into its
// loops: fn(start, end, endsLoop) with times inside one loop, at most `maxLoops` of them.
template <class Fn>
void ForEachLoop(double from, double to, double duration, Fn&& fn, int maxLoops = 64) {
  const double first = std::floor(from / duration), last = std::floor(to / duration);
  int loops = 0;
  for (double k = first; k <= last && loops < maxLoops; k += 1, ++loops) {
    const double start = k * duration;
    fn(static_cast<float>((from > start ? from : start) - start),
       static_cast<float>((to < start + duration ? to : start + duration) - start),
       to >= start + duration);
  }
}

}  // namespace eng::detail
