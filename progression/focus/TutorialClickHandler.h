#pragma once
// Follows one tap on the object it is added to, at run time, without taking the tap from the
// control there: the control's own action runs as well. The action runs once, then the handler
// removes itself.
//
//   TutorialClickHandler::AddTo(target)->SetClickAction([step] { step->MarkComplete(); });

#include <functional>

#include "engine/canvas/EventHandlers.h"
#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace ropefall {

class TutorialClickHandler : public eng::Behaviour, public eng::IPointerClickHandler {
 public:
  static TutorialClickHandler* AddTo(eng::GameObject* target);

  // An empty action only removes the handler at the tap.
  void SetClickAction(std::function<void()> callBack) { _onClick = std::move(callBack); }

  void OnPointerClick(eng::PointerEventData& data) override;
  bool ConsumesClick() const override { return false; }

 private:
  std::function<void()> _onClick;
  bool _fired = false;
};

}  // namespace ropefall
