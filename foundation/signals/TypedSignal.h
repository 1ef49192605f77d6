#pragma once
// A typed multicast event with zero to three arguments.
//
//   TypedSignal<int> onLevelUp;
//   onLevelUp.AddListener(this, &LevelBadge::OnLevelUp);      // in OnEnable
//   onLevelUp.RemoveListener(this, &LevelBadge::OnLevelUp);   // in OnDisable
//   onLevelUp.Dispatch(7);
//
// Listeners run in the order added; the same listener added twice runs twice. A listener is
// identified by its object and member function (or by its free function), so RemoveListener
// with a listener made afresh from the same object and function removes the last equal one.
// Dispatch runs the permanent listeners as the list stood when the dispatch began (additions
// and removals made meanwhile take effect from the next dispatch), then the one-shot listeners
// that were waiting when it began, which are then dropped; one-shot listeners added during a
// dispatch wait for the next one. An exception thrown by a listener ends the dispatch and
// reaches the sender; the one-shot listeners are then kept.
//
// A signal does not own its listeners' objects. The object must outlive its registration,
// unless it is an engine object (a component or scene object): a destroyed one is never called.
// While its destruction is pending it is skipped quietly (its OnDisable is still to come); once
// it is gone without having removed itself it is skipped, logged once and dropped. Inactive or
// disabled objects keep hearing the signal. The signal may be destroyed or cleared by one of its
// own listeners. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace ropefall {

namespace detail {
// Room for any member function pointer (two words on the Itanium ABI).
using MemberKey = std::array<unsigned char, 3 * sizeof(void*)>;

template <class M>
MemberKey KeyOf(M member) {
  static_assert(sizeof(M) <= sizeof(MemberKey), "member function pointer too large");
  MemberKey key{};
  std::memcpy(key.data(), &member, sizeof(M));
  return key;
}

void ReportDeadListener(const std::string& typeName);
}  // namespace detail

template <class... Args>
class TypedSignal {
  static_assert(sizeof...(Args) <= 3, "a signal carries at most three arguments");
  static_assert((!std::is_rvalue_reference_v<Args> && ...),
                "signal arguments are values or lvalue references");

 public:
  using Function = void (*)(Args...);

  constexpr TypedSignal() = default;
  ~TypedSignal() {
    if (_state) _state->destroyed = true;
  }
  TypedSignal(const TypedSignal&) = delete;
  TypedSignal& operator=(const TypedSignal&) = delete;

  // `object` may be of a class derived from the one that declares `member`. A null object or
  // function is ignored.
  template <class O, class C>
  requires std::is_convertible_v<O*, C*>
  void AddListener(O* object, void (C::*member)(Args...)) {
    Append(Permanent, Make<O, C>(object, member));
  }
  template <class O, class C>
  requires std::is_convertible_v<O*, const C*>
  void AddListener(O* object, void (C::*member)(Args...) const) {
    Append(Permanent, Make<O, const C>(object, member));
  }
  void AddListener(Function function) { Append(Permanent, Make(function)); }

  template <class O, class C>
  requires std::is_convertible_v<O*, C*>
  void RemoveListener(O* object, void (C::*member)(Args...)) {
    RemoveLast(Make<O, C>(object, member));
  }
  template <class O, class C>
  requires std::is_convertible_v<O*, const C*>
  void RemoveListener(O* object, void (C::*member)(Args...) const) {
    RemoveLast(Make<O, const C>(object, member));
  }
  void RemoveListener(Function function) { RemoveLast(Make(function)); }

  template <class O, class C>
  requires std::is_convertible_v<O*, C*>
  void AddOnce(O* object, void (C::*member)(Args...)) { Append(Once, Make<O, C>(object, member)); }
  template <class O, class C>
  requires std::is_convertible_v<O*, const C*>
  void AddOnce(O* object, void (C::*member)(Args...) const) {
    Append(Once, Make<O, const C>(object, member));
  }
  void AddOnce(Function function) { Append(Once, Make(function)); }

  void Dispatch(Args... args) {
    if (!_state) return;
    // Held locally: a listener may clear or destroy this signal; `this` is not touched again.
    std::shared_ptr<State> state = _state;
    const std::shared_ptr<List> permanent = state->permanent;
    const std::shared_ptr<List> once = state->once;
    if (permanent) {
      for (const Listener& l : *permanent) {
        Invoke(*state, l, args...);
        if (state->destroyed) return;
      }
    }
    if (!once || once->empty()) return;
    for (const Listener& l : *once) {
      Invoke(*state, l, args...);
      if (state->destroyed) return;
    }
    if (state->once == once) {
      state->once.reset();
    } else if (state->once) {
      const uint64_t last = once->back().serial;
      std::erase_if(Mutable(state->once), [last](const Listener& x) { return x.serial <= last; });
    }
  }

  size_t ListenerCount() const {
    return _state && _state->permanent ? _state->permanent->size() : 0;
  }
  size_t OnceCount() const { return _state && _state->once ? _state->once->size() : 0; }
  // Drops every listener (tests reset the hub between cases). A dispatch in progress finishes
  // over the lists it began with.
  void Clear() {
    if (!_state) return;
    _state->permanent.reset();
    _state->once.reset();
  }

 private:
  struct Listener;
  using Thunk = void (*)(const Listener&, Args&...);

  struct Listener {
    void* object = nullptr;
    detail::MemberKey member{};
    const std::type_info* memberType = nullptr;
    Function function = nullptr;
    Thunk thunk = nullptr;
    std::shared_ptr<eng::detail::ObjectControl> control;  // set for engine objects
    std::string (*typeName)() = nullptr;
    uint64_t serial = 0;

    bool Same(const Listener& o) const {
      return object == o.object && function == o.function && memberType == o.memberType &&
             member == o.member;
    }
  };
  using List = std::vector<Listener>;

  struct State {
    std::shared_ptr<List> permanent;
    std::shared_ptr<List> once;
    uint64_t nextSerial = 1;
    bool destroyed = false;
  };

  enum WhichList { Permanent, Once };

  template <class O, class C, class M>
  static Listener Make(O* object, M member) {
    Listener l;
    if (!object || !member) return l;
    C* target = object;
    l.object = const_cast<void*>(static_cast<const void*>(target));
    l.member = detail::KeyOf(member);
    l.memberType = &typeid(M);
    l.thunk = [](const Listener& self, Args&... a) {
      M m;
      std::memcpy(&m, self.member.data(), sizeof(m));
      (static_cast<C*>(self.object)->*m)(a...);
    };
    l.typeName = &eng::TypeName<O>;
    if constexpr (std::is_base_of_v<eng::Object, O>) {
      l.control = static_cast<const eng::Object*>(object)->Control();
    } else if constexpr (std::is_polymorphic_v<O>) {
      // An interface pointer may still name a component.
      if (auto* engineObject = dynamic_cast<const eng::Object*>(object))
        l.control = engineObject->Control();
    }
    return l;
  }

  static Listener Make(Function function) {
    Listener l;
    if (!function) return l;
    l.function = function;
    l.thunk = [](const Listener& self, Args&... a) { self.function(a...); };
    return l;
  }

  void Append(WhichList which, Listener l) {
    if (!l.thunk) return;
    if (!_state) _state = std::make_shared<State>();
    l.serial = _state->nextSerial++;
    Mutable(which == Permanent ? _state->permanent : _state->once).push_back(std::move(l));
  }

  void RemoveLast(const Listener& match) {
    if (!match.thunk || !_state || !_state->permanent) return;
    const List& list = *_state->permanent;
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i].Same(match)) {
        List& l = Mutable(_state->permanent);
        l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  static void Invoke(State& state, const Listener& l, Args&... args) {
    if (l.control) {
      if (!l.control->ptr) {
        ForgetDead(state, l);
        return;
      }
      if (!l.control->alive) return;
    }
    l.thunk(l, args...);
  }

  // Drops every registration of a destroyed object, and says so once.
  static void ForgetDead(State& state, const Listener& dead) {
    size_t dropped = 0;
    for (std::shared_ptr<List>* list : {&state.permanent, &state.once}) {
      if (!*list) continue;
      bool any = false;
      for (const Listener& x : **list) any = any || x.control == dead.control;
      if (!any) continue;
      dropped += std::erase_if(Mutable(*list),
                               [&](const Listener& x) { return x.control == dead.control; });
    }
    if (dropped > 0) detail::ReportDeadListener(dead.typeName ? dead.typeName() : std::string("?"));
  }

  // Copy-on-write: a dispatch in progress keeps the list it started with.
  static List& Mutable(std::shared_ptr<List>& list) {
    if (!list)
      list = std::make_shared<List>();
    else if (list.use_count() > 1)
      list = std::make_shared<List>(*list);
    return *list;
  }

  std::shared_ptr<State> _state;
};

}  // namespace ropefall
