/*
 * Builds the opening and closing sequences for views that slide or scale their content while
 * fading a canvas group. The move and scale kinds kill the running sequence, put the content in
 * the direction's starting state and hand a new sequence to Run, which ties its completion to the
 * stored callback. They replace the base kind's OnStart and OnReverse without calling them, so its
 * raycast switching does not happen there.
 */
#include "ui/views/UIBaseAnimation.h"

#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

namespace {
void SetAlpha(eng::CanvasGroup* group, float alpha) {
  if (group) group->SetAlpha(alpha);
}
void SetScale(eng::RectTransform* rect, float scale) {
  if (rect) rect->GetTransform()->SetLocalScale({scale, scale, scale});
}
eng::Transform* TransformOf(eng::RectTransform* rect) {
  return rect ? rect->GetTransform() : nullptr;
}
}  // namespace

IAnimation* UIBaseAnimation::OnStart() {
  KillMain();
  if (eng::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(true);
  Run(EmptySequence(), Direction::Start);
  return this;
}

IAnimation* UIBaseAnimation::OnReverse() {
  if (eng::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
  KillMain();
  Run(EmptySequence(), Direction::Reverse);
  return this;
}

void UIBaseAnimation::Reflect(eng::TypeBuilder<UIBaseAnimation>& t) {
  t.Base<UIDefaultAnimation>();
  t.Field("content", &UIBaseAnimation::content).Required();
  t.Field("canvasGroup", &UIBaseAnimation::canvasGroup).Required();
}

IAnimation* UIMoveAnimation::OnStart() {
  KillMain();
  eng::RectTransform* rect = content.Get();
  // With ignoreCanvasGroup the alpha is not reset, but the fade to 1 below still runs from
  // whatever alpha the group has.
  if (!ignoreCanvasGroup) SetAlpha(canvasGroup.Get(), 0);
  if (rect) {
    // Only the chosen axis is overwritten; the other keeps its current value.
    eng::Vec2 p = rect->AnchoredPosition();
    (Axis() == 0 ? p.x : p.y) = startPos;
    rect->SetAnchoredPosition(p);
  }
  // The fade joins the first move, so with the defaults alpha is full at 0.2 s and the settling
  // move ends at 0.22 s.
  Run(eng::Tweens::Sequence()
          .Append(ViewTweens::AnchorAxis(rect, Axis(), middlePos, firstTime))
          .Join(ViewTweens::Fade(canvasGroup.Get(), 1, firstTime))
          .Append(ViewTweens::AnchorAxis(rect, Axis(), endPos, secondTime)),
      Direction::Start);
  return this;
}

// Closing starts from the fully open state even if the opening was cut short, so the content jumps
// to endPos first. middlePos and secondTime play no part: the slide back takes firstTime.
IAnimation* UIMoveAnimation::OnReverse() {
  KillMain();
  eng::RectTransform* rect = content.Get();
  if (!ignoreCanvasGroup) SetAlpha(canvasGroup.Get(), 1);
  if (rect) {
    eng::Vec2 p = rect->AnchoredPosition();
    (Axis() == 0 ? p.x : p.y) = endPos;
    rect->SetAnchoredPosition(p);
  }
  // With ignoreCanvasGroup the fade targets 1 instead of 0, so the group is not faded out.
  Run(eng::Tweens::Sequence()
          .Append(ViewTweens::Fade(canvasGroup.Get(), ignoreCanvasGroup ? 1.f : 0.f, firstTime))
          .Join(ViewTweens::AnchorAxis(rect, Axis(), startPos, firstTime)),
      Direction::Reverse);
  return this;
}

void UIMoveAnimation::Reflect(eng::TypeBuilder<UIMoveAnimation>& t) {
  t.Base<UIBaseAnimation>();
  t.Field("moveType", &UIMoveAnimation::moveType);
  t.Field("startPos", &UIMoveAnimation::startPos);
  t.Field("middlePos", &UIMoveAnimation::middlePos);
  t.Field("endPos", &UIMoveAnimation::endPos);
  t.Field("firstTime", &UIMoveAnimation::firstTime);
  t.Field("secondTime", &UIMoveAnimation::secondTime);
  t.Field("ignoreCanvasGroup", &UIMoveAnimation::ignoreCanvasGroup);
}

IAnimation* UIScaleAnimation::OnStart() {
  KillMain();
  eng::RectTransform* rect = content.Get();
  // Set before the sequence is built, so the content is already small and transparent before the
  // first tween update.
  SetScale(rect, startSize);
  SetAlpha(canvasGroup.Get(), 0);
  Run(eng::Tweens::Sequence()
          .Append(ViewTweens::ScaleTo(TransformOf(rect), middleSize, firstTime))
          .Join(ViewTweens::Fade(canvasGroup.Get(), 1, firstTime))
          .Append(ViewTweens::ScaleTo(TransformOf(rect), endSize, secondTime)),
      Direction::Start);
  return this;
}

IAnimation* UIScaleAnimation::OnReverse() {
  KillMain();
  eng::RectTransform* rect = content.Get();
  SetScale(rect, endSize);
  SetAlpha(canvasGroup.Get(), 1);
  // The times swap roles: secondTime covers the growth and firstTime the shrink, 0.3 s in all with
  // the defaults. The shrink stops 0.1 above startSize, at 0.7 + 0.1 = 0.8.
  Run(eng::Tweens::Sequence()
          .Append(ViewTweens::ScaleTo(TransformOf(rect), middleSize, secondTime))
          .Append(ViewTweens::ScaleTo(TransformOf(rect), startSize + 0.1f, firstTime))
          .Join(ViewTweens::Fade(canvasGroup.Get(), 0, firstTime)),
      Direction::Reverse);
  return this;
}

void UIScaleAnimation::Reflect(eng::TypeBuilder<UIScaleAnimation>& t) {
  t.Base<UIBaseAnimation>();
  t.Field("startSize", &UIScaleAnimation::startSize);
  t.Field("middleSize", &UIScaleAnimation::middleSize);
  t.Field("endSize", &UIScaleAnimation::endSize);
  t.Field("firstTime", &UIScaleAnimation::firstTime);
  t.Field("secondTime", &UIScaleAnimation::secondTime);
}

ENG_REGISTER_ENUM(MoveType, {{"MoveX", 0}, {"MoveY", 1}});
ENG_REGISTER_TYPE(UIBaseAnimation);
ENG_REGISTER_TYPE(UIMoveAnimation);
ENG_REGISTER_TYPE(UIScaleAnimation);

}  // namespace ropefall
