#pragma once
// The pointing hand of the tutorials. It is placed over the middle of the target, then lives in
// its own layer (parent) above everything at the same place; a tap on the target marks the step
// done and hides it.

#include <memory>

#include "engine/canvas/RectTransform.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace ropefall {

struct TutorialStep;
class TutorialClickHandler;

class TutorialArrow : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> arrowTrs;  // the pointer, at the hand's centre
  eng::Ref<eng::Transform> parent;        // the layer the hand lives in

  TutorialArrow() = default;
  // A clone points at nothing.
  TutorialArrow(const TutorialArrow& other);

  // The step is shared with the asset that owns it.
  void ShowViews(eng::RectTransform* destination, std::shared_ptr<TutorialStep> step);
  void MarkComplete();
  void Hide();

  static void Reflect(eng::TypeBuilder<TutorialArrow>& t);

 private:
  std::shared_ptr<TutorialStep> _step;
  eng::Ref<TutorialClickHandler> _handler;
};

}  // namespace ropefall
