#pragma once
// A parameterless click event of the game's buttons: listeners added by code, and calls bound
// in the scene, each naming a component and one of the handlers registered for its type
// (NamedHandlers). Code listeners run first, in the order added, then the scene's calls.
//
//   "onClick": { "calls": [ { "target": "/UIManager:UIManager", "handler": "GoToShopScreen" } ] }

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/UiEvent.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ropefall {

struct UiCall {
  eng::Ref<eng::Component> target;
  std::string handler;

  static void Reflect(eng::TypeBuilder<UiCall>& t);
};

class ClickEvent {
 public:
  std::vector<UiCall> calls;

  ClickEvent() = default;
  // A copy keeps the scene's calls; code listeners belong to whoever added them.
  ClickEvent(const ClickEvent& other) : calls(other.calls) {}
  ClickEvent& operator=(const ClickEvent& other) {
    calls = other.calls;
    return *this;
  }

  eng::UiEvent<>::Id AddListener(std::function<void()> listener) {
    return _listeners.AddListener(std::move(listener));
  }
  void RemoveListener(eng::UiEvent<>::Id id) { _listeners.RemoveListener(id); }
  void RemoveAllListeners() { _listeners.RemoveAllListeners(); }
  int ListenerCount() const { return _listeners.ListenerCount(); }

  void Invoke() const;

  static void Reflect(eng::TypeBuilder<ClickEvent>& t);

 private:
  eng::UiEvent<> _listeners;
};

}  // namespace ropefall
