#pragma once
// Engine-internal: the state of one tween, sequence or delayed call. Cores live in the
// TweenManager's pool; game code only ever holds Tween / Sequence handles to them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng::detail {

enum class TweenKind : uint8_t { Call, Float, Vec2, Vec3, Color, Int, Sequence };

// Where the value goes: through the caller's getter/setter, or straight into the target Transform.
enum class TweenBinding : uint8_t {
  Custom,
  Position,
  LocalPosition,
  LocalX,
  LocalY,
  Rotation,
  LocalRotation,
  LocalScale
};

// Float in [0], Vec2 in [0..1], Vec3 in [0..2], Color r,g,b,a in [0..3], int in [0].
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

using TweenSetter =
    std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>,
                 std::function<void(Vec3)>, std::function<void(Color)>, std::function<void(int)>>;
using TweenGetter =
    std::variant<std::monostate, std::function<float()>, std::function<Vec2()>,
                 std::function<Vec3()>, std::function<Color()>, std::function<int()>>;

// One item on a sequence's timeline: a nested tween (id != 0) or a callback (id == 0).
struct SequenceEntry {
  float at = 0;    // start on the sequence's timeline
  float span = 0;  // the nested tween's whole length: its delay plus all its loops
  uint32_t slot = 0;
  uint64_t id = 0;
  std::function<void()> callback;
  bool done = false;  // the nested tween reached its end in the current pass of the sequence
};

// The callbacks of a tween, in the order of TweenHandle::Callback, then a delayed call's function.
enum class TweenCallback : uint8_t { Start, Update, StepComplete, Complete, Kill, Call };
inline constexpr int kTweenCallbackCount = 6;

// What the per-frame loop rarely touches.
struct TweenExtras {
  TweenGetter getter;
  EaseCurve curve;
  std::function<void()> callbacks[kTweenCallbackCount];
  // Bumped by every assignment, so a callback that replaces itself while running keeps the new one.
  uint32_t callbackWrites[kTweenCallbackCount] = {};
  std::string stringId;
  std::vector<SequenceEntry> entries;  // sorted by `at`, ties in insertion order
  float lastAppendAt = 0;              // where Join places the next tween
  float timeline = 0;                  // the sequence's last rendered time on its own timeline
  bool fresh = true;  // nothing rendered yet in this pass: callbacks at its start are due
};

struct TweenCore {
  uint64_t id = 0;       // 0: a free slot
  uint32_t slot = 0;     // where it lives in the pool
  uint64_t ownerId = 0;  // the sequence playing this one; 0 at the top level
  uint32_t ownerSlot = 0;
  TweenKind kind = TweenKind::Float;
  TweenBinding binding = TweenBinding::Custom;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool dead = false;        // killed or finished; released at the next sweep
  bool started = false;     // its delay is over and its start value was captured
  bool completing = false;  // inside its completion, so it completes only once
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  bool speedBased = false;  // `duration` holds a speed until the tween starts
  bool fixedStart = false;  // `start` was given by the creator instead of read at start
  bool shortestRotation = false;
  uint8_t callbackMask = 0;  // bit i: callbacks[i] is set (checked without touching the extras)
  bool hasIntId = false;
  int intId = 0;
  int loops = 1;      // cycles to play; -1 plays forever
  int64_t cycle = 0;  // index of the playing cycle (cycles completed so far)
  float delay = 0;
  double delayElapsed = 0;  // summed frame by frame: in double, like every wait (detail/WaitTime.h)
  float duration = 0;       // of one cycle
  double position = 0;      // time into the playing cycle, summed likewise
  TweenValue start, end, change;
  Ref<Object> target;
  TweenSetter setter;
  std::unique_ptr<TweenExtras> extras;
};

inline void SetCallback(TweenCore& c, TweenCallback which, std::function<void()> fn) {
  const int i = static_cast<int>(which);
  const auto bit = static_cast<uint8_t>(1u << i);
  c.callbackMask =
      fn ? static_cast<uint8_t>(c.callbackMask | bit) : static_cast<uint8_t>(c.callbackMask & ~bit);
  c.extras->callbacks[i] = std::move(fn);
  ++c.extras->callbackWrites[i];
}

inline int ComponentCount(TweenKind kind) {
  switch (kind) {
    case TweenKind::Float:
    case TweenKind::Int:
      return 1;
    case TweenKind::Vec2:
      return 2;
    case TweenKind::Vec3:
      return 3;
    case TweenKind::Color:
      return 4;
    default:
      return 0;
  }
}

inline TweenValue Pack(float f) { return {{f, 0, 0, 0}}; }
inline TweenValue Pack(int i) { return {{static_cast<float>(i), 0, 0, 0}}; }
inline TweenValue Pack(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
inline TweenValue Pack(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
inline TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
inline Vec2 AsVec2(const TweenValue& v) { return {v.v[0], v.v[1]}; }
inline Vec3 AsVec3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
inline Color AsColor(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

}  // namespace eng::detail
