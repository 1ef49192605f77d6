/*
 * Puts the hand over a target and waits there for one tap. ShowViews keeps the step and adds a
 * click handler to the target; the handler's action calls MarkComplete, which completes the step,
 * lets go of it and hides the hand.
 */
#include "progression/focus/TutorialArrow.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "progression/focus/TutorialClickHandler.h"
#include "progression/tutorial/TutorialData.h"

namespace ropefall {

// The step and the handler stay with the source, so a clone cannot complete that step or destroy
// that handler.
TutorialArrow::TutorialArrow(const TutorialArrow& other)
    : eng::Behaviour(other), arrowTrs(other.arrowTrs), parent(other.parent) {}

void TutorialArrow::ShowViews(eng::RectTransform* destination, std::shared_ptr<TutorialStep> step) {
  GetGameObject()->SetActive(true);
  _step = std::move(step);
  if (eng::RectTransform* arrow = arrowTrs.Get()) arrow->SetAnchoredPosition({0, 0});
  if (!destination) return;
  eng::Transform* hand = GetTransform();
  // The first reparenting makes the target's local space the hand's own, so the rectangle's centre
  // can be set directly; the second keeps the world place reached.
  hand->SetParent(destination->GetTransform(), false);
  hand->SetLocalScale({1, 1, 1});
  // At the middle of the target's rectangle, wherever its pivot is.
  const eng::Vec2 middle = destination->GetRect().Center();
  hand->SetLocalPosition({middle.x, middle.y, 0});
  hand->SetParent(parent.Get(), true);
  // A hand moved to a new target leaves no handler behind on the old one.
  if (TutorialClickHandler* old = _handler.Get()) eng::Destroy(old);
  eng::Ref<TutorialArrow> self = this;
  TutorialClickHandler* handler = TutorialClickHandler::AddTo(destination->GetGameObject());
  handler->SetClickAction([self] {
    if (TutorialArrow* me = self.Get()) me->MarkComplete();
  });
  _handler = handler;
}

void TutorialArrow::MarkComplete() {
  if (_step) _step->MarkComplete();
  // With the step dropped, another call only hides the hand.
  _step.reset();
  Hide();
}

void TutorialArrow::Hide() { GetGameObject()->SetActive(false); }

void TutorialArrow::Reflect(eng::TypeBuilder<TutorialArrow>& t) {
  t.Field("arrowTrs", &TutorialArrow::arrowTrs);
  t.Field("parent", &TutorialArrow::parent);
}

ENG_REGISTER_TYPE(TutorialArrow);

}  // namespace ropefall
