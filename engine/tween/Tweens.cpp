/*
 * Turns creation calls into pooled TweenCore records and hands back handles built from their keys.
 * Value tweens go through one of three helpers, which differ in where the start comes from: a
 * getter, a Transform binding or a fixed pair. These helpers only fill in the core; the
 * TweenManager captures a start and moves the value later. Killing and querying hand the same
 * manager a predicate to run over its cores. With no engine running, a call logs an error and
 * returns an empty handle, 0 or false.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace eng {

using detail::TweenBinding;
using detail::TweenCore;
using detail::TweenKind;

namespace {

// Looked up afresh on each call, so no pointer outlives the engine it came from. A null result has
// already been logged, so callers just return their empty value.
TweenManager* Manager(const char* what) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("Tween", std::string(what) + ": no engine is running");
    return nullptr;
  }
  return &engine->GetTweens();
}

// The getter is only stored here, not called, because the start value is read when the tween
// starts playing. A missing getter or setter is refused before Create, so no half-filled core
// enters the pool.
template <class V>
Tween MakeValue(TweenKind kind, std::function<V()> getter, std::function<void(V)> setter, V end,
                float duration) {
  TweenManager* m = Manager("Tweens::To");
  if (!m) return {};
  if (!getter || !setter) {
    Log::Warning("Tween", "Tweens::To needs both a getter and a setter");
    return {};
  }
  TweenCore& c = m->Create(kind);
  // A negative duration becomes 0, so -2 behaves like 0 and completes at the first update.
  c.duration = std::max(0.f, duration);
  c.end = detail::Pack(end);
  c.setter = std::move(setter);
  c.extras->getter = std::move(getter);
  return Tween(TweenManager::KeyOf(c));
}

// Stores no getter or setter: the binding alone says which Transform property is meant. The caller
// must pass a kind that fits the binding and an end packed to match, such as Vec3 for Position or
// Float for LocalX.
Tween MakeTransform(Transform* transform, TweenBinding binding, TweenKind kind,
                    detail::TweenValue end, float duration, const char* what) {
  TweenManager* m = Manager(what);
  if (!m) return {};
  if (!transform || !transform->IsAlive()) {
    Log::Warning("Tween", std::string(what) + ": no transform to tween");
    return {};
  }
  TweenCore& c = m->Create(kind);
  c.binding = binding;
  c.target = static_cast<Object*>(transform);
  c.duration = std::max(0.f, duration);
  c.end = end;
  return Tween(TweenManager::KeyOf(c));
}

template <class V>
Tween MakeFixed(TweenKind kind, V from, V to, float duration, std::function<void(V)> setter,
                const char* what) {
  TweenManager* m = Manager(what);
  if (!m) return {};
  if (!setter) {
    Log::Warning("Tween", std::string(what) + " needs a setter");
    return {};
  }
  TweenCore& c = m->Create(kind);
  // There is no getter to read from, so this flag marks the start stored below as final.
  c.fixedStart = true;
  c.start = detail::Pack(from);
  c.end = detail::Pack(to);
  c.duration = std::max(0.f, duration);
  c.setter = std::move(setter);
  return Tween(TweenManager::KeyOf(c));
}

}  // namespace

namespace detail {
// These overloads keep the manager out of the public header's templates. Each pairs its value type
// with the matching TweenKind, and the two must agree because the setter is stored in a variant by
// value type.
Tween MakeTo(std::function<float()> getter, std::function<void(float)> setter, float end,
             float duration) {
  return MakeValue(TweenKind::Float, std::move(getter), std::move(setter), end, duration);
}
Tween MakeTo(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
             float duration) {
  return MakeValue(TweenKind::Vec2, std::move(getter), std::move(setter), end, duration);
}
Tween MakeTo(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
             float duration) {
  return MakeValue(TweenKind::Vec3, std::move(getter), std::move(setter), end, duration);
}
Tween MakeTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
             float duration) {
  return MakeValue(TweenKind::Color, std::move(getter), std::move(setter), end, duration);
}
Tween MakeTo(std::function<int()> getter, std::function<void(int)> setter, int end,
             float duration) {
  return MakeValue(TweenKind::Int, std::move(getter), std::move(setter), end, duration);
}
}  // namespace detail

Tween Tweens::Move(Transform* transform, Vec3 end, float duration) {
  return MakeTransform(transform, TweenBinding::Position, TweenKind::Vec3, detail::Pack(end),
                       duration, "Tweens::Move");
}

Tween Tweens::LocalMove(Transform* transform, Vec3 end, float duration) {
  return MakeTransform(transform, TweenBinding::LocalPosition, TweenKind::Vec3, detail::Pack(end),
                       duration, "Tweens::LocalMove");
}

Tween Tweens::LocalMoveX(Transform* transform, float x, float duration) {
  return MakeTransform(transform, TweenBinding::LocalX, TweenKind::Float, detail::Pack(x), duration,
                       "Tweens::LocalMoveX");
}

// The y value is packed into component 0, since a Float tween has just one component; the LocalY
// binding picks the axis.
Tween Tweens::LocalMoveY(Transform* transform, float y, float duration) {
  return MakeTransform(transform, TweenBinding::LocalY, TweenKind::Float, detail::Pack(y), duration,
                       "Tweens::LocalMoveY");
}

Tween Tweens::Rotate(Transform* transform, float degrees, float duration, RotateMode mode) {
  Tween t = MakeTransform(transform, TweenBinding::Rotation, TweenKind::Float,
                          detail::Pack(degrees), duration, "Tweens::Rotate");
  // MakeTransform knows nothing of rotation modes, so the new core is found again by key to set
  // the flag before the tween starts. The engine is checked again because creation may have failed
  // for lack of one.
  if (TweenCore* c = Engine::Current() ? Engine::Current()->GetTweens().Find(t.GetKey()) : nullptr)
    c->shortestRotation = mode == RotateMode::Shortest;
  return t;
}

Tween Tweens::LocalRotate(Transform* transform, float degrees, float duration, RotateMode mode) {
  Tween t = MakeTransform(transform, TweenBinding::LocalRotation, TweenKind::Float,
                          detail::Pack(degrees), duration, "Tweens::LocalRotate");
  if (TweenCore* c = Engine::Current() ? Engine::Current()->GetTweens().Find(t.GetKey()) : nullptr)
    c->shortestRotation = mode == RotateMode::Shortest;
  return t;
}

// A uniform 2 becomes (2, 2, 2), so z is scaled as well.
Tween Tweens::Scale(Transform* transform, float uniform, float duration) {
  return Scale(transform, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tweens::Scale(Transform* transform, Vec3 end, float duration) {
  return MakeTransform(transform, TweenBinding::LocalScale, TweenKind::Vec3, detail::Pack(end),
                       duration, "Tweens::Scale");
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
  return MakeFixed(TweenKind::Float, from, to, duration, std::move(setter), "Tweens::Float");
}

Tween Tweens::Counter(int from, int to, float duration, std::function<void(int)> setter) {
  // Both ends are packed as floats, which hold whole numbers exactly up to 16,777,216.
  return MakeFixed(TweenKind::Int, from, to, duration, std::move(setter), "Tweens::Counter");
}

// A Call tween animates no value and needs no setter. With an empty fn the wait is still created,
// but its Call bit stays clear.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
  TweenManager* m = Manager("Tweens::DelayedCall");
  if (!m) return {};
  TweenCore& c = m->Create(TweenKind::Call);
  // The wait is the call's duration, so its handle reads as playing while it waits.
  c.duration = std::max(0.f, delay);
  c.unscaled = unscaled;
  // SetCallback keeps the mask bit and the write counter in step with the stored function;
  // assigning the function directly would leave the bit unset.
  detail::SetCallback(c, detail::TweenCallback::Call, std::move(fn));
  return Tween(TweenManager::KeyOf(c));
}

// The return type is qualified because inside Tweens the name Sequence means this function.
eng::Sequence Tweens::Sequence() {
  TweenManager* m = Manager("Tweens::Sequence");
  if (!m) return {};
  TweenCore& c = m->Create(TweenKind::Sequence);
  return eng::Sequence(TweenManager::KeyOf(c));
}

int Tweens::KillTarget(const Object* target, bool complete) {
  TweenManager* m = Manager("Tweens::KillTarget");
  if (!m || !target) return 0;
  // Targets are compared by control block, so matching needs no live object behind a tween's
  // reference.
  const detail::ObjectControl* control = target->Control().get();
  return m->KillMatching(
      [control](const TweenCore& c) { return c.target.RawControl().get() == control; }, complete);
}

int Tweens::KillId(int id, bool complete) {
  TweenManager* m = Manager("Tweens::KillId");
  if (!m) return 0;
  // intId is 0 on tweens that were never given one, so without hasIntId, KillId(0) would match
  // them too.
  return m->KillMatching([id](const TweenCore& c) { return c.hasIntId && c.intId == id; },
                         complete);
}

int Tweens::KillId(std::string_view id, bool complete) {
  TweenManager* m = Manager("Tweens::KillId");
  // Tweens without a string id hold an empty one, so an empty id would match all of them and is
  // refused.
  if (!m || id.empty()) return 0;
  return m->KillMatching([id](const TweenCore& c) { return c.extras->stringId == id; }, complete);
}

int Tweens::KillAll(bool complete) {
  TweenManager* m = Manager("Tweens::KillAll");
  if (!m) return 0;
  return m->KillMatching([](const TweenCore&) { return true; }, complete);
}

bool Tweens::IsTweening(const Object* target) {
  TweenManager* m = Manager("Tweens::IsTweening");
  if (!m || !target) return false;
  const detail::ObjectControl* control = target->Control().get();
  // Same comparison as KillTarget, so both agree on which tweens belong to a target.
  return m->AnyMatching(
      [control](const TweenCore& c) { return c.target.RawControl().get() == control; });
}

int Tweens::ActiveCount() {
  TweenManager* m = Manager("Tweens::ActiveCount");
  // 0 can mean no live tweens or no engine.
  return m ? m->ActiveCount() : 0;
}

}  // namespace eng
