/*
 * Runs a spotlight first and a looping swipe after it. ShowViews hides the hand and gives the path
 * to the focus item's animation, whose end shows the hand and calls ShowArrows. The loop lives in
 * _arrowSequence, which is killed before a new one is built and again on closing.
 * CloseCompleteStep then opens the hole, fades the texts and deactivates the object, in that
 * order.
 */
#include "progression/focus/TutorialFocusItem.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "progression/focus/FocusItem.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

namespace {
// Depth is left out because the hand keeps its own z while it moves in x and y.
float Distance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

TutorialFocusItem::TutorialFocusItem(const TutorialFocusItem& other)
    : eng::Behaviour(other),
      mainTitleTxt(other.mainTitleTxt),
      descriptionTxt(other.descriptionTxt),
      focusItem(other.focusItem),
      arrow(other.arrow),
      arrowGroup(other.arrowGroup),
      textGroup(other.textGroup),
      timeMove(other.timeMove) {}

void TutorialFocusItem::ShowHand(bool shown) {
  if (eng::Transform* hand = arrow.Get()) hand->GetGameObject()->SetActive(shown);
}

void TutorialFocusItem::ShowViews(eng::Vec2 position, eng::Vec2 size,
                                  std::vector<eng::Vec3> blockPositions) {
  GetGameObject()->SetActive(true);
  ShowHand(false);
  FocusItem* focus = focusItem.Get();
  // Without a focus item there is no animation to wait for, so the hand stays hidden and no swipe
  // starts.
  if (!focus) return;
  focus->GetGameObject()->SetActive(true);
  eng::Ref<TutorialFocusItem> self = this;
  // The points move into the callback because it runs after this call has returned; the Ref is
  // checked there in case the widget is gone by then.
  focus->ShowViews(position, size, [self, points = std::move(blockPositions)] {
    TutorialFocusItem* me = self.Get();
    if (!me) return;
    me->ShowHand(true);
    me->ShowArrows(points);
  });
}

void TutorialFocusItem::ShowArrows(const std::vector<eng::Vec3>& blockPositions) {
  // Killed ahead of the checks below, so a call with an empty path still stops the previous swipe.
  _arrowSequence.Kill();
  eng::Transform* hand = arrow.Get();
  eng::CanvasGroup* handGroup = arrowGroup.Get();
  if (!hand || blockPositions.empty()) return;
  const eng::Vec3 first = blockPositions.front();
  hand->SetPosition({first.x, first.y, hand->Position().z});
  if (handGroup) handGroup->SetAlpha(0);
  ViewTweens::Fade(textGroup.Get(), 1, 0.2f);

  // One straight segment after another, each as long in time as in distance.
  float length = 0;
  for (size_t i = 1; i < blockPositions.size(); ++i)
    length += Distance(blockPositions[i - 1], blockPositions[i]);
  // The first point counts too: three points at 0.05 give 0.15 seconds for two segments.
  const float moveTime = timeMove * static_cast<float>(blockPositions.size());

  eng::Ref<eng::Transform> handRef = hand;
  eng::Ref<eng::CanvasGroup> groupRef = handGroup;
  _arrowSequence = eng::Tweens::Sequence();
  // Each pass begins by putting the hand back on the first point, invisible, so the jump from the
  // path's end is not seen.
  _arrowSequence.AppendInterval(0.2f).AppendCallback([handRef, groupRef, first] {
    if (eng::Transform* h = handRef.Get()) h->SetPosition({first.x, first.y, h->Position().z});
    if (eng::CanvasGroup* g = groupRef.Get()) g->SetAlpha(0);
  });
  _arrowSequence.AppendInterval(0.4f).Append(ViewTweens::Fade(handGroup, 1, 0.2f));
  for (size_t i = 1; i < blockPositions.size(); ++i) {
    const eng::Vec3 to = blockPositions[i];
    // Sharing the time by distance keeps the speed constant. Points (0,0), (3,0) and (3,1) have
    // length 4, so 0.15 seconds splits into 0.1125 and 0.0375. The zero case avoids a division by
    // zero when the points coincide.
    const float share = length > 0 ? Distance(blockPositions[i - 1], to) / length : 0;
    _arrowSequence.Append(
        eng::Tweens::Move(hand, {to.x, to.y, hand->Position().z}, moveTime * share)
            .SetEase(eng::Ease::Linear));
  }
  _arrowSequence.AppendInterval(0.4f)
      .Append(ViewTweens::Fade(handGroup, 0, 0.2f))
      .AppendInterval(1);
  // Loops until killed.
  _arrowSequence.SetLoops(-1).SetTarget(this);
}

void TutorialFocusItem::CloseCompleteStep() {
  _arrowSequence.Kill();
  ShowHand(false);
  eng::Sequence close = eng::Tweens::Sequence();
  // The fade is appended after the hole's animation, so the texts stay until it has opened;
  // without a focus item the sequence starts at the 0.2 second wait.
  if (FocusItem* focus = focusItem.Get()) close.Append(focus->CloseToComplete());
  eng::Ref<TutorialFocusItem> self = this;
  close.AppendInterval(0.2f)
      .Append(ViewTweens::Fade(textGroup.Get(), 0, 0.3f))
      .AppendCallback([self] {
        if (TutorialFocusItem* me = self.Get()) me->GetGameObject()->SetActive(false);
      });
}

// Changes only the two texts; a running swipe goes on.
void TutorialFocusItem::FailOnTutorial() {
  if (eng::Text* title = mainTitleTxt.Get()) title->SetText("Oh no!!");
  if (eng::Text* description = descriptionTxt.Get()) description->SetText("Try again");
}

void TutorialFocusItem::Reflect(eng::TypeBuilder<TutorialFocusItem>& t) {
  t.Field("mainTitleTxt", &TutorialFocusItem::mainTitleTxt);
  t.Field("descriptionTxt", &TutorialFocusItem::descriptionTxt);
  t.Field("focusItem", &TutorialFocusItem::focusItem);
  t.Field("arrow", &TutorialFocusItem::arrow);
  t.Field("arrowGroup", &TutorialFocusItem::arrowGroup);
  t.Field("textGroup", &TutorialFocusItem::textGroup);
  t.Field("timeMove", &TutorialFocusItem::timeMove);
}

ENG_REGISTER_TYPE(TutorialFocusItem);

}  // namespace ropefall
