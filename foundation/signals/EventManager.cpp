/*
 * Keeps two maps from event id to signal, one for callbacks without arguments and one for
 * callbacks taking a value. Adding creates entries, while removal and dispatch only look them up.
 */
#include "foundation/signals/EventManager.h"

#include "foundation/core/StaticRegistry.h"

namespace ropefall {
namespace {

struct Tables {
  std::map<EventID, EventManager::Event> events;
  std::map<EventID, EventManager::ParamEvent> paramEvents;
};

// Never destroyed: listeners may remove themselves from exit-time destructors.
Tables& TheTables() {
  // The initializer runs once, so the hook is registered once. The hook empties the maps but keeps
  // the Tables object, so references to the maps stay valid.
  static Tables* tables = [] {
    auto* t = new Tables;
    StaticRegistry::Register("EventManager", [t] {
      t->events.clear();
      t->paramEvents.clear();
    });
    return t;
  }();
  return *tables;
}

}  // namespace

std::map<EventID, EventManager::Event>& EventManager::Events() { return TheTables().events; }
std::map<EventID, EventManager::ParamEvent>& EventManager::ParamEvents() {
  return TheTables().paramEvents;
}

// Uses find because operator[] would create an empty entry, and that alone would make Dispatch
// pass over the id's one-value callbacks.
void EventManager::RemoveListener(EventID id, Event::Function callback) {
  if (auto it = Events().find(id); it != Events().end()) it->second.RemoveListener(callback);
}

void EventManager::RemoveListener(EventID id, ParamEvent::Function callback) {
  if (auto it = ParamEvents().find(id); it != ParamEvents().end())
    it->second.RemoveListener(callback);
}

void EventManager::Dispatch(EventID id, const std::any& param) {
  if (auto it = Events().find(id); it != Events().end()) {
    it->second.Dispatch();
    return;
  }
  if (auto it = ParamEvents().find(id); it != ParamEvents().end()) it->second.Dispatch(param);
}

}  // namespace ropefall
