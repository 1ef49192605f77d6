#pragma once
// The handlers that scene data may name: a clip's event or a button's bound click names a
// handler, and only a handler registered here under the receiving component's type is called.
// Nothing is looked up by any other means, so content can reach no code but these.
//
//   NamedHandlers::Register<AnimationCallBack>("OnCompleteAnimation",
//                                              [](AnimationCallBack& c) { c.OnCompleteAnimation();
//                                              });
//   NamedHandlers::Invoke(component, "OnCompleteAnimation");   // false (logged) when unknown
//
// Registrations are made by static initialisers and last for the process. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace ropefall {

class NamedHandlers {
 public:
  using Handler = std::function<void(eng::Component&)>;

  template <class T>
  static void Register(std::string name, std::function<void(T&)> handler) {
    Add(
        std::move(name),
        [](const eng::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
        [handler = std::move(handler)](eng::Component& c) { handler(static_cast<T&>(c)); });
  }

  // Whether `component`'s type has a handler of that name.
  static bool Has(const eng::Component& component, std::string_view name);
  // Calls it; false, with an error naming the handler and the object, when there is none.
  static bool Invoke(eng::Component& component, std::string_view name);
  // The names a component's type answers to (content checks, messages).
  static std::vector<std::string> NamesFor(const eng::Component& component);

 private:
  using Accepts = bool (*)(const eng::Component&);
  static void Add(std::string name, Accepts accepts, Handler handler);
};

}  // namespace ropefall
