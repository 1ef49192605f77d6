#pragma once
// Creating and controlling tweens: the game's way into the engine's TweenManager.
//
// Timing
// - The engine advances tweens once per frame, after Update and the routines and before
//   animation and LateUpdate. A tween first advances in the first tween update after it was
//   created: in the same frame when created in Update, Start or a routine; in the next frame
//   when created in LateUpdate, in a tween callback or between frames.
// - Scaled tweens (the default) advance by Time::DeltaTime, so nothing moves at time scale 0;
//   SetUpdate(true) makes one advance by unscaled time. A frame in which a tween's clock did not
//   move does nothing to it (no start, no callbacks).
// - The start value is read when a tween starts playing, after its delay; a relative end value
//   is an offset from it. A duration of 0 completes at the first update.
// - Durations and delays end on the frame the steps add up to them, as routine waits do: 2 s
//   stepped at 1/60 s ends on frame 120, not one frame late through float rounding.
//
// Targets and lifetime
// - A tween bound to a target (SetTarget, or a Transform for the creators below) is killed
//   silently once the target is destroyed: no OnUpdate, OnComplete or OnKill, and its setter
//   is never called again. The target is checked before every write of the value, so a setter
//   that writes into the target may use it freely.
// - Callbacks may create, kill or complete any tween, the running one included.
//
// Components build their own tweens (alpha, colour, fill, size, ...) on To with a target: the
// getter and setter receive the live target and are never called once it is destroyed:
//   Tween FadeTo(Image* image, float alpha, float duration) {
//     return Tweens::To(image, [](Image& i) { return i.GetColor().a; },
//                       [](Image& i, float a) { Color c = i.GetColor(); c.a = a; i.SetColor(c); },
//                       alpha, duration);
//   }
// KillTarget(image) then stops it, IsTweening(image) sees it.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class Transform;

namespace detail {
Tween MakeTo(std::function<float()> getter, std::function<void(float)> setter, float end,
             float duration);
Tween MakeTo(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
             float duration);
Tween MakeTo(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
             float duration);
Tween MakeTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
             float duration);
Tween MakeTo(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);

template <class V>
constexpr bool kTweenable =
    std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
    std::is_same_v<V, Color> || std::is_same_v<V, int>;
}  // namespace detail

class Tweens {
 public:
  // A value of type float, Vec2, Vec3, Color or int (the getter's return type) through a getter
  // and a setter. Unbound: give it a target with SetTarget when the setter touches an object.
  template <class Getter, class Setter, class End = std::decay_t<std::invoke_result_t<Getter&>>>
  static Tween To(Getter getter, Setter setter, End end, float duration);

  // The same, bound to `target`: getter(T&) -> value and setter(T&, value) get the live target
  // and are never called once it is destroyed. A null or destroyed target gives a null handle.
  template <class T, class Getter, class Setter,
            class End = std::decay_t<std::invoke_result_t<Getter&, T&>>>
  static Tween To(T* target, Getter getter, Setter setter, End end, float duration);

  // Transform tweens: bound to the Transform itself (not its GameObject), so KillTarget and
  // IsTweening take the transform. A null transform gives a null handle and a warning.
  static Tween Move(Transform* transform, Vec3 end, float duration);  // world position
  static Tween LocalMove(Transform* transform, Vec3 end, float duration);
  static Tween LocalMoveX(Transform* transform, float x, float duration);
  static Tween LocalMoveY(Transform* transform, float y, float duration);
  // Degrees about z.
  static Tween Rotate(Transform* transform, float degrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
  static Tween LocalRotate(Transform* transform, float degrees, float duration,
                           RotateMode mode = RotateMode::Shortest);
  static Tween Scale(Transform* transform, float uniform, float duration);  // local scale
  static Tween Scale(Transform* transform, Vec3 end, float duration);

  // A value with no getter: from `from` to `to` (an int counter rounds to the nearest).
  static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
  static Tween Counter(int from, int to, float duration, std::function<void(int)> setter);

  // Calls `fn` once after `delay` seconds (scaled by default). It has no target unless given one;
  // kill it by handle, by id (SetId) or with Kill(true) to call it at once.
  static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled = false);

  static eng::Sequence Sequence();

  // Top-level tweens and sequences bound to `target` (the tweens inside a sequence are the
  // sequence's own and are not matched). Returns how many were killed.
  static int KillTarget(const Object* target, bool complete = false);
  static int KillId(int id, bool complete = false);
  static int KillId(std::string_view id, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  // Live top-level tweens, sequences and delayed calls.
  static int ActiveCount();
};

// ============================================================================================
// Implementation of the templates.

template <class Getter, class Setter, class End>
Tween Tweens::To(Getter getter, Setter setter, End end, float duration) {
  using V = std::decay_t<std::invoke_result_t<Getter&>>;
  static_assert(detail::kTweenable<V>, "Tweens::To animates float, Vec2, Vec3, Color or int");
  return detail::MakeTo(std::function<V()>(std::move(getter)),
                        std::function<void(V)>(std::move(setter)), static_cast<V>(end), duration);
}

template <class T, class Getter, class Setter, class End>
Tween Tweens::To(T* target, Getter getter, Setter setter, End end, float duration) {
  using V = std::decay_t<std::invoke_result_t<Getter&, T&>>;
  static_assert(detail::kTweenable<V>, "Tweens::To animates float, Vec2, Vec3, Color or int");
  static_assert(std::is_base_of_v<Object, T>, "a tween target is an engine Object");
  if (!target || !target->IsAlive()) return Tween();
  Ref<T> ref = target;
  // The manager checks the target before every call, so Get() is not null here.
  std::function<V()> get = [ref, getter = std::move(getter)]() mutable -> V {
    return getter(*ref.Get());
  };
  std::function<void(V)> set = [ref, setter = std::move(setter)](V v) mutable {
    setter(*ref.Get(), v);
  };
  return detail::MakeTo(std::move(get), std::move(set), static_cast<V>(end), duration)
      .SetTarget(target);
}

}  // namespace eng
