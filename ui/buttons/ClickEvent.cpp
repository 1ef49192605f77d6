/*
 * Runs a click's code listeners, then the calls bound in the scene, resolving each target at the
 * time of the click.
 */
#include "ui/buttons/ClickEvent.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "ui/views/NamedHandlers.h"

namespace ropefall {

void ClickEvent::Invoke() const {
  _listeners.Invoke();
  const std::vector<UiCall> bound = calls;  // a handler may change what this event holds
  for (const UiCall& call : bound) {
    if (eng::Component* target = call.target.Get()) {
      NamedHandlers::Invoke(*target, call.handler);
    } else {
      // A missing target costs just its own call; the ones after it still run.
      eng::Log::Warning("UI", "a click's target of \"" + call.handler + "\" is gone");
    }
  }
}

void UiCall::Reflect(eng::TypeBuilder<UiCall>& t) {
  // A bound call needs both parts.
  t.Field("target", &UiCall::target).Required();
  t.Field("handler", &UiCall::handler).Required();
}

void ClickEvent::Reflect(eng::TypeBuilder<ClickEvent>& t) { t.Field("calls", &ClickEvent::calls); }

}  // namespace ropefall
