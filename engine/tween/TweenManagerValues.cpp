// The TweenManager's values: reading start values, writing values, through the caller's getter
// and setter or straight into a Transform.

#include "engine/tween/TweenManager.h"

#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/core/Transform.h"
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

// The cast is unchecked, so call it only for a Transform binding and after TargetAlive has passed.
Transform* TransformOf(const TweenCore& c) { return static_cast<Transform*>(c.target.Get()); }

float WrapDegrees(float d) {
  // fmod keeps the sign, leaving a value between -360 and 360, so one correction is enough: 350
  // becomes -10, -190 becomes 170, and 180 stays.
  d = std::fmod(d, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

}  // namespace

// --- values ---------------------------------------------------------------------------------

bool TweenManager::TargetAlive(const TweenCore& c) const {
  // A tween that was given no target counts as alive; one whose target was set and has since gone
  // does not.
  return !c.target.RawControl() || c.target.Get();
}

// Fills `out` with the current value, or kills the tween without callbacks and returns false. With
// an empty getter `out` is left as it came in, so Capture falls back on the stored start.
bool TweenManager::Read(TweenCore& c, TweenValue& out) {
  if (!TargetAlive(c)) {
    KillNow(c, false);
    return false;
  }
  bool ok = true;
  switch (c.binding) {
    case TweenBinding::Custom:
      ok = detail::TweenGuarded("a tween getter", [&] {
        std::visit(
            [&](auto& get) {
              if constexpr (!std::is_same_v<std::decay_t<decltype(get)>, std::monostate>) {
                if (get) out = detail::Pack(get());
              }
            },
            c.extras->getter);
      });
      break;
    case TweenBinding::Position:
      out = detail::Pack(TransformOf(c)->Position());
      break;
    case TweenBinding::LocalPosition:
      out = detail::Pack(TransformOf(c)->LocalPosition());
      break;
    case TweenBinding::LocalX:
      out = detail::Pack(TransformOf(c)->LocalPosition().x);
      break;
    case TweenBinding::LocalY:
      out = detail::Pack(TransformOf(c)->LocalPosition().y);
      break;
    case TweenBinding::Rotation:
      out = detail::Pack(TransformOf(c)->Rotation());
      break;
    case TweenBinding::LocalRotation:
      out = detail::Pack(TransformOf(c)->LocalRotation());
      break;
    case TweenBinding::LocalScale:
      out = detail::Pack(TransformOf(c)->LocalScale());
      break;
  }
  if (!ok) KillNow(c, false);
  return ok;
}

// Fixes start, end and change for the rest of the tween's life. It must run once per tween,
// because a relative end is turned into an absolute one in place; Begin sees to that.
bool TweenManager::Capture(TweenCore& c) {
  TweenValue from = c.start;
  if (!c.fixedStart && !Read(c, from)) return false;
  c.start = from;
  const int n = detail::ComponentCount(c.kind);
  for (int k = 0; k < n; ++k) {
    // Starting at 5 with a relative end of 3, the end becomes 8 and the change 3.
    if (c.relative) c.end.v[k] += from.v[k];
    c.change.v[k] = c.end.v[k] - c.start.v[k];
  }
  // The way there is the short one; the end stays the angle asked for (370 would look the same
  // but read differently).
  if (c.shortestRotation && !c.relative) c.change.v[0] = WrapDegrees(c.change.v[0]);
  // Until now `duration` held a speed: a change of (3, 4) is a distance of 5, which at speed 2
  // takes 2.5. This comes after the wrapping so that the shorter way is measured. A speed of 0
  // gives duration 0, and the tween finishes at once.
  if (c.speedBased) {
    float distance = 0;
    for (int k = 0; k < n; ++k) distance += c.change.v[k] * c.change.v[k];
    distance = std::sqrt(distance);
    c.duration = c.duration > 0 ? distance / c.duration : 0.f;
    c.speedBased = false;
  }
  return true;
}

bool TweenManager::Apply(TweenCore& c, const TweenValue& v) {
  // Checked before every write: a callback earlier in this frame may have destroyed the target.
  if (!TargetAlive(c)) {
    KillNow(c, false);
    return false;
  }
  bool ok = true;
  switch (c.binding) {
    case TweenBinding::Custom:
      ok = detail::TweenGuarded("a tween setter", [&] {
        switch (c.kind) {
          case TweenKind::Float:
            // get_if yields null when the stored setter has another type, and then nothing is
            // written.
            if (auto* set = std::get_if<std::function<void(float)>>(&c.setter)) (*set)(v.v[0]);
            break;
          case TweenKind::Vec2:
            if (auto* set = std::get_if<std::function<void(Vec2)>>(&c.setter))
              (*set)(detail::AsVec2(v));
            break;
          case TweenKind::Vec3:
            if (auto* set = std::get_if<std::function<void(Vec3)>>(&c.setter))
              (*set)(detail::AsVec3(v));
            break;
          case TweenKind::Color:
            if (auto* set = std::get_if<std::function<void(Color)>>(&c.setter))
              (*set)(detail::AsColor(v));
            break;
          // Eased values are floats, so they are rounded to the nearest integer, with halves going
          // away from zero: 2.5 gives 3. A cast alone would reach the end value late.
          case TweenKind::Int:
            if (auto* set = std::get_if<std::function<void(int)>>(&c.setter))
              (*set)(static_cast<int>(std::lround(v.v[0])));
            break;
          default:
            break;
        }
      });
      break;
    case TweenBinding::Position:
      TransformOf(c)->SetPosition(detail::AsVec3(v));
      break;
    case TweenBinding::LocalPosition:
      TransformOf(c)->SetLocalPosition(detail::AsVec3(v));
      break;
    // Reads the live position and replaces a single axis, so tweens on x and y of the same
    // Transform can run side by side.
    case TweenBinding::LocalX: {
      Transform* t = TransformOf(c);
      Vec3 p = t->LocalPosition();
      p.x = v.v[0];
      t->SetLocalPosition(p);
      break;
    }
    case TweenBinding::LocalY: {
      Transform* t = TransformOf(c);
      Vec3 p = t->LocalPosition();
      p.y = v.v[0];
      t->SetLocalPosition(p);
      break;
    }
    case TweenBinding::Rotation:
      TransformOf(c)->SetRotation(v.v[0]);
      break;
    case TweenBinding::LocalRotation:
      TransformOf(c)->SetLocalRotation(v.v[0]);
      break;
    case TweenBinding::LocalScale:
      TransformOf(c)->SetLocalScale(detail::AsVec3(v));
      break;
  }
  // A failing setter ends the tween without callbacks, so the error doesn't come back every frame.
  // Render ignores this result; its callers check `dead`.
  if (!ok) KillNow(c, false);
  return ok;
}

}  // namespace eng
