#pragma once
// A table of callbacks by event id, offered for code that has no signal of its own (nothing
// uses it yet; EventID has no members). Each id has a list of callbacks without arguments and a
// list of callbacks taking one untyped value. Listener identity and dispatch order are those of
// TypedSignal. Main thread only.

#include <any>
#include <map>

#include "foundation/signals/TypedSignal.h"

namespace ropefall {

enum class EventID : int {};

class EventManager {
 public:
  using Event = TypedSignal<>;
  using ParamEvent = TypedSignal<const std::any&>;

  // Created empty on first use.
  static std::map<EventID, Event>& Events();
  static std::map<EventID, ParamEvent>& ParamEvents();

  // Creates the entry for the id when it is missing, then appends.
  template <class O, class C>
  static void AddListener(EventID id, O* object, void (C::*callback)()) {
    Events()[id].AddListener(object, callback);
  }
  template <class O, class C>
  static void AddListener(EventID id, O* object, void (C::*callback)(const std::any&)) {
    ParamEvents()[id].AddListener(object, callback);
  }
  static void AddListener(EventID id, Event::Function callback) {
    Events()[id].AddListener(callback);
  }
  static void AddListener(EventID id, ParamEvent::Function callback) {
    ParamEvents()[id].AddListener(callback);
  }

  // Removes the last equal callback of the id's entry; the entry stays, possibly empty.
  template <class O, class C>
  static void RemoveListener(EventID id, O* object, void (C::*callback)()) {
    if (auto it = Events().find(id); it != Events().end())
      it->second.RemoveListener(object, callback);
  }
  template <class O, class C>
  static void RemoveListener(EventID id, O* object, void (C::*callback)(const std::any&)) {
    if (auto it = ParamEvents().find(id); it != ParamEvents().end())
      it->second.RemoveListener(object, callback);
  }
  static void RemoveListener(EventID id, Event::Function callback);
  static void RemoveListener(EventID id, ParamEvent::Function callback);

  // When the id has an entry without arguments (even an empty one), runs it and ignores
  // `param`; only otherwise runs the id's one-value entry with `param`.
  static void Dispatch(EventID id, const std::any& param = {});
};

}  // namespace ropefall
