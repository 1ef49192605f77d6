#pragma once
// Small helpers every part of the game calls: showing and hiding, delayed callbacks run on
// the Executors host, returning a container's children to the pool, transform edits, a button
// pop-in, and number and list helpers. GameExtension is a namespace so its other groups (time
// stamps, formats, random picks) can live in headers of their own beside this one.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Behaviour;
class Component;
class GameObject;
class Routine;
class SpriteRenderer;
class TextRenderer;
class Transform;
}  // namespace eng

namespace ropefall {

// A record that can copy itself (the constraint of GameExtension::CloneClass).
template <class T>
class BaseClone {
 public:
  virtual ~BaseClone() = default;
  virtual T GetClone() const = 0;
};

namespace GameExtension {

// --- show and hide (null is ignored) ----------------------------------------------------------

void Show(eng::GameObject* gameObject);
void Show(eng::Component* component);
void Hide(eng::GameObject* gameObject);
void Hide(eng::Component* component);

// --- delayed callbacks -------------------------------------------------------------------------
// Each starts one routine on the Executors host, so the callback runs although its owner was
// disabled meanwhile. An owner that has been destroyed by then is not called back: its
// callback is skipped. A null owner is allowed; a null callback is skipped. The callback is
// owned by the routine and must not hold raw pointers to objects that may be destroyed first
// other than the owner.

// After `time` seconds of scaled time; never in the frame it was asked, stands still at time
// scale 0.
void TimeOut(const eng::Behaviour* obj, std::function<void()> callback, float time);
// In the next frame.
void WaitNewFrame(const eng::Behaviour* obj, std::function<void()> callback);
// In the next frame; `routine` receives the handle before this returns, so the wait can be
// cancelled with Executors::StopRoutine.
void WaitNewFrame(const eng::Behaviour* obj, std::function<void()> callback,
                  eng::RoutineHandle& routine);
// Two frames later.
void Wait2NewFrame(const eng::Behaviour* obj, std::function<void()> callback);
// In the next frame, exactly like WaitNewFrame (not at the end of this one).
void WaitEndOfFrame(const eng::Behaviour* obj, std::function<void()> callback);
// In the first frame, from the next one on, in which `predicate` gives true (a null predicate
// counts as true).
void WaitUntil(std::function<bool()> predicate, std::function<void()> callback);
// As above; once the owner is destroyed the predicate is no longer asked and nothing runs.
void WaitUntil(const eng::Behaviour* obj, std::function<bool()> predicate,
               std::function<void()> callback);

// The routines behind them: each waits, then calls the callback once (when set) and ends.
eng::Routine IETimeOut(std::function<void()> callback, float time);
eng::Routine IEWaitNewFrame(std::function<void()> callback);
eng::Routine IEWait2NewFrame(std::function<void()> callback);
eng::Routine IEWaitEndOfFrame(std::function<void()> callback);
eng::Routine IEWaitUntil(std::function<bool()> predicate, std::function<void()> callback);

// --- pool helpers ------------------------------------------------------------------------------

// Returns every child with QelPool::DeSpawn(child, 0), from the last down to the first: pooled
// children leave for their pool roots, the others are only deactivated and stay.
void DeSpawnAllChild(eng::Transform* container);
// Deactivates every child, then makes the first `count` active, instantiating (not from the
// pool) as many copies of `childTemplate`'s object under `container` as are missing.
void DetachAndReSpawnChild(eng::Transform* container, const eng::Behaviour* childTemplate,
                           int count);

// --- transforms, colours, clipboard -------------------------------------------------------------

// Moves it under `parent` keeping its world position, then resets the local position, rotation
// and scale.
void Reset(eng::Transform* transform, eng::Transform* parent);
// Keeps the colour, sets its alpha.
void ChangeAlpha(eng::SpriteRenderer* renderer, float a);
void ChangeAlpha(eng::TextRenderer* renderer, float a);
// Sets the object's layer (with `isAllChild` also every descendant's, depth first).
void SetTransformLayer(eng::Transform* transform, int layer, bool isAllChild);
// Turns toward `target` by the fraction frame time x `speed` of the remaining angle; called
// every frame it turns smoothly. The rotation that faces the target points local +x at it.
void RotateTarget(eng::Transform* transform, const eng::Transform* target, float speed);
// Scale 0 now, then up to 1.15 over 0.2 s and back to 1 over 0.05 s. A null transform gives a
// null sequence.
eng::Sequence ShowButton(eng::Transform* button);
// Puts the text on the system clipboard.
void CopyString(const std::string& text);

// --- numbers and texts ---------------------------------------------------------------------------

// The angle in [0, 360).
float Clamp0360(float angle);
// The index of the element closest to `value` (the lower index on a tie); 0 for fewer than two.
int Nearest(std::span<const float> array, float value);
// The sum of the first `index` items; 0 when `index` is 0 or less or above the count.
int SumRange(const std::vector<int>& list, int index);
// Standard padded Base64 of the bytes of the text.
std::string Base64Encode(std::string_view text);
// The decoded bytes (the UTF-8 text), or nothing when the text is not standard padded Base64.
// Nothing is logged: the caller decides.
std::optional<std::string> Base64Decode(std::string_view base64);

// --- lists ---------------------------------------------------------------------------------------
// None changes its argument unless said.

// The object as T, or null when it is null or not a T.
template <class T, class U>
T* Cast(U* object) {
  if constexpr (std::is_base_of_v<T, U>) {
    return object;
  } else {
    return dynamic_cast<T*>(object);
  }
}
template <class T, class U>
std::shared_ptr<T> Cast(const std::shared_ptr<U>& object) {
  return std::dynamic_pointer_cast<T>(object);
}

template <class T>
std::vector<T> Clone(const std::vector<T>& list) {
  return list;
}
template <class T, size_t N>
std::array<T, N> Clone(const std::array<T, N>& array) {
  return array;
}

// A new list of the items in enumeration order.
template <class Range>
auto GetClone(const Range& items) {
  using T = std::decay_t<decltype(*std::begin(items))>;
  return std::vector<T>(std::begin(items), std::end(items));
}

// A new list of each item's GetClone(), in order.
template <class T>
requires std::is_base_of_v<BaseClone<T>, T> std::vector<T> CloneClass(const std::vector<T>& list) {
  std::vector<T> out;
  out.reserve(list.size());
  for (const T& item : list) out.push_back(static_cast<const BaseClone<T>&>(item).GetClone());
  return out;
}

// Appends `count` copies of `value` (nothing for 0 or less).
template <class T>
void SetCount(std::vector<T>& list, int count, const T& value) {
  if (count <= 0) return;
  list.insert(list.end(), static_cast<size_t>(count), value);
}

// Takes `count` items from `offset` (counted from the end when negative) out of the list and
// gives them back. Throws std::out_of_range when the range is not inside the list.
template <class T>
std::vector<T> Splice(std::vector<T>& list, int offset, int count) {
  const int64_t size = static_cast<int64_t>(list.size());
  const int64_t start = offset < 0 ? offset + size : offset;
  if (count < 0 || start < 0 || start + count > size)
    throw std::out_of_range("Splice range out of range");
  auto first = list.begin() + static_cast<std::ptrdiff_t>(start);
  auto last = first + count;
  std::vector<T> out(std::make_move_iterator(first), std::make_move_iterator(last));
  list.erase(first, last);
  return out;
}

// The last `count` items in their order (all of them when the list is shorter).
template <class T>
std::vector<T> SpliceGetLast(const std::vector<T>& list, int count) {
  if (count <= 0) return {};
  const size_t n = std::min(list.size(), static_cast<size_t>(count));
  return std::vector<T>(list.end() - static_cast<std::ptrdiff_t>(n), list.end());
}

// The `length` items from `start`; nothing when they run past the end (or start before the
// beginning); empty for a length of 0 or less.
template <class T>
std::optional<std::vector<T>> Split(const std::vector<T>& list, int start, int length) {
  if (static_cast<int64_t>(start) + length > static_cast<int64_t>(list.size())) return std::nullopt;
  if (length <= 0) return std::vector<T>{};
  if (start < 0) return std::nullopt;
  auto first = list.begin() + start;
  return std::vector<T>(first, first + length);
}

// Exchanges two items. Throws std::out_of_range("Index out of range") when either index is
// below 0 or not below the count, changing nothing.
template <class T>
void Swap(std::vector<T>& list, int index1, int index2) {
  const int64_t size = static_cast<int64_t>(list.size());
  if (index1 < 0 || index1 >= size || index2 < 0 || index2 >= size)
    throw std::out_of_range("Index out of range");
  using std::swap;
  swap(list[static_cast<size_t>(index1)], list[static_cast<size_t>(index2)]);
}

}  // namespace GameExtension
}  // namespace ropefall
