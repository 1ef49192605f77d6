#pragma once
// Finding and calling event handlers on objects: only enabled behaviours of objects active in
// the hierarchy take events. Handlers are collected before any runs, so one that adds, removes or
// destroys components or objects does not disturb the others; a destroyed one is skipped.

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng::detail {

template <class Handler>
std::vector<std::pair<Behaviour*, Handler*>> HandlersOn(const GameObject* go) {
  std::vector<std::pair<Behaviour*, Handler*>> out;
  if (!go || !go->IsAlive() || !go->ActiveInHierarchy()) return out;
  for (int i = 0; i < go->ComponentCount(); ++i) {
    Component* c = go->ComponentAt(i);
    if (!c->IsAlive() || !c->IsBehaviour()) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (!b->Enabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c)) out.emplace_back(b, h);
  }
  return out;
}

template <class Handler>
bool HasHandler(const GameObject* go) {
  return !HandlersOn<Handler>(go).empty();
}

// `go` or its nearest ancestor with a handler of that kind.
template <class Handler>
GameObject* FindReceiver(GameObject* go) {
  for (; go; go = go->ParentObject())
    if (HasHandler<Handler>(go)) return go;
  return nullptr;
}

// Logs the exception a handler of `object` threw; the pass goes on with the next handler.
void ReportHandlerException(const GameObject* object) noexcept;

// Calls `fn(handler)` on each handler of that kind on `go`; how many ran.
template <class Handler, class Fn>
int Execute(GameObject* go, Fn&& fn) {
  int ran = 0;
  for (auto& [behaviour, handler] : HandlersOn<Handler>(go)) {
    if (!behaviour->IsAlive() || !behaviour->IsActiveAndEnabled()) continue;
    try {
      fn(*handler);
    } catch (...) {
      ReportHandlerException(go);
    }
    ++ran;
  }
  return ran;
}

}  // namespace eng::detail
