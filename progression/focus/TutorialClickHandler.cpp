#include "progression/focus/TutorialClickHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"

namespace ropefall {

TutorialClickHandler* TutorialClickHandler::AddTo(eng::GameObject* target) {
  return target ? target->AddComponent<TutorialClickHandler>() : nullptr;
}

void TutorialClickHandler::OnPointerClick(eng::PointerEventData&) {
  // Removal is deferred to the end of the frame: a second tap in the same frame must not fire.
  if (_fired) return;
  _fired = true;
  std::function<void()> action = std::move(_onClick);
  eng::Destroy(this);
  if (action) eng::Guarded("TutorialClickHandler", "a tap action", action);
}

}  // namespace ropefall
