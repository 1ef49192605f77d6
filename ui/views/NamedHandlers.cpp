/*
 * Keeps a process-wide list of named handlers, each paired with a type test, and calls the first
 * one whose name and test both fit the component.
 */
#include "ui/views/NamedHandlers.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace ropefall {

namespace {
struct Entry {
  std::string name;
  bool (*accepts)(const eng::Component&);
  NamedHandlers::Handler handler;
};

std::vector<Entry>& Entries() {
  // Built on first use, so static initialisers in other files can register in any order.
  static std::vector<Entry> entries;
  return entries;
}

// Registration order decides between duplicates: the earliest match wins. The pointer is valid
// only until the next Add, which may move the entries.
const Entry* Find(const eng::Component& component, std::string_view name) {
  for (const Entry& e : Entries())
    if (e.name == name && e.accepts(component)) return &e;
  return nullptr;
}
}  // namespace

void NamedHandlers::Add(std::string name, Accepts accepts, Handler handler) {
  Entries().push_back({std::move(name), accepts, std::move(handler)});
}

bool NamedHandlers::Has(const eng::Component& component, std::string_view name) {
  return Find(component, name) != nullptr;
}

bool NamedHandlers::Invoke(eng::Component& component, std::string_view name) {
  const Entry* entry = Find(component, name);
  if (!entry) {
    const eng::GameObject* go = component.GetGameObject();
    eng::Log::Error("UI", "no handler \"" + std::string(name) + "\" on " +
                              eng::TypeNameOf(component) + " of " +
                              (go ? go->Name() : std::string("?")));
    return false;
  }
  entry->handler(component);
  return true;
}

std::vector<std::string> NamedHandlers::NamesFor(const eng::Component& component) {
  std::vector<std::string> names;
  for (const Entry& e : Entries())
    if (e.accepts(component)) names.push_back(e.name);
  // A name registered twice for types the component matches is listed twice.
  return names;
}

}  // namespace ropefall
