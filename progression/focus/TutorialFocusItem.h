#pragma once
// A spotlight with a swipe hint: once the hole has closed in, a hand fades in at the first of
// its points, slides along them at a constant speed and fades out, again and again, under a
// title and a description. Closing opens the hole and fades the texts out.

#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"

namespace ropefall {

class FocusItem;

class TutorialFocusItem : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> mainTitleTxt;
  eng::Ref<eng::Text> descriptionTxt;
  eng::Ref<FocusItem> focusItem;
  eng::Ref<eng::Transform> arrow;  // the swipe hand
  eng::Ref<eng::CanvasGroup> arrowGroup;
  eng::Ref<eng::CanvasGroup> textGroup;
  float timeMove = 0.05f;  // seconds per point of the path

  TutorialFocusItem() = default;
  // A clone runs no hint.
  TutorialFocusItem(const TutorialFocusItem& other);

  // The hole closes in on `position` and `size` (the spotlight's anchored space); the swipe
  // then runs through `blockPositions` (world points).
  void ShowViews(eng::Vec2 position, eng::Vec2 size, std::vector<eng::Vec3> blockPositions);
  void ShowArrows(const std::vector<eng::Vec3>& blockPositions);
  void CloseCompleteStep();
  void FailOnTutorial();

  static void Reflect(eng::TypeBuilder<TutorialFocusItem>& t);

 private:
  void ShowHand(bool shown);

  eng::Sequence _arrowSequence;
};

}  // namespace ropefall
