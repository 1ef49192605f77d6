#pragma once
// Base of everything that lives in a scene, and the weak reference Ref<T> that the rest of the
// program holds instead of raw pointers. A destroyed object reads as missing at once through
// every Ref; its memory is released at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace eng {

class Object;
struct ObjectOps;
void Destroy(Object* object);

namespace detail {
// Shared between an object and every Ref to it; outlives the object.
struct ObjectControl {
  Object* ptr = nullptr;  // null once the object's memory is gone
  bool alive = false;     // false from the moment Destroy was asked
};

// While a tree is being cloned, references into the original tree are redirected to the
// matching clones. Set only by Instantiate, on the main thread.
struct CloneMap {
  std::unordered_map<const ObjectControl*, std::shared_ptr<ObjectControl>> controls;
};
CloneMap* ActiveCloneMap();
void SetActiveCloneMap(CloneMap* map);
std::shared_ptr<ObjectControl> RemapForClone(const std::shared_ptr<ObjectControl>& control);
}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return _id; }
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // False once Destroy was asked for this object (or anything that owns it).
  bool IsAlive() const { return _control->alive; }

  const std::shared_ptr<detail::ObjectControl>& Control() const { return _control; }

 protected:
  Object();
  explicit Object(std::string name);
  // A copy is a new object with the same name; during Instantiate it takes the identity
  // prepared for it so that references inside the cloned tree point at the clones.
  Object(const Object& other);

 private:
  friend class GameObject;
  friend class Component;
  friend struct ObjectOps;
  friend void Destroy(Object* object);
  void MarkDestroyed() { _control->alive = false; }

  std::shared_ptr<detail::ObjectControl> _control;
  uint64_t _id;
  std::string _name;
};

// A weak, checkable reference: reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) {        // NOLINT: a raw pointer becomes a weak reference
    if (target) _control = static_cast<const Object*>(target)->Control();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _control(other.RawControl()) {}  // NOLINT: upcast

  Ref(const Ref& other) : _control(detail::RemapForClone(other._control)) {}
  Ref(Ref&& other) noexcept = default;
  Ref& operator=(const Ref& other) {
    _control = detail::RemapForClone(other._control);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept = default;

  T* Get() const {
    if (!_control || !_control->alive || !_control->ptr) return nullptr;
    return static_cast<T*>(_control->ptr);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  void Reset() { _control.reset(); }

  // Two references are equal when they name the same object (destroyed or not).
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return _control == other.RawControl();
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  const std::shared_ptr<detail::ObjectControl>& RawControl() const { return _control; }

 private:
  std::shared_ptr<detail::ObjectControl> _control;
};

}  // namespace eng
