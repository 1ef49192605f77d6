#pragma once
// The spotlight of the tutorials: four dark panels around a hole over the target. A tap through
// the hole reaches the target (and marks the step it shows done); the panels take every other
// tap. While the hole closes in, a blocker (bgTrs) takes every tap.
//
// The component sits on the full-screen holder (holderTrs); its panels and hole are children
// anchored at the holder's centre, sized here.

#include <functional>
#include <memory>

#include "engine/canvas/RectTransform.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace ropefall {

struct TutorialStep;
struct TutorialBeginGameStep;

class FocusItem : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> holderTrs;
  eng::Ref<eng::RectTransform> rightTrs;
  eng::Ref<eng::RectTransform> leftTrs;
  eng::Ref<eng::RectTransform> upTrs;
  eng::Ref<eng::RectTransform> downTrs;
  eng::Ref<eng::RectTransform> focusTrs;
  eng::Ref<eng::RectTransform> bgTrs;
  float durationSizeDelta = 0.4f;
  eng::Vec2 sizeOffset{20, 20};  // authored, not read

  FocusItem() = default;
  // A clone shows nothing and runs no animation.
  FocusItem(const FocusItem& other);

  // Closes in on the target (its size + 40 each way), then marks the step done at a tap on it
  // and hides. The step is shared with the asset that owns it, so it outlives the widget's use.
  void ShowView(eng::RectTransform* target, std::shared_ptr<TutorialStep> step);
  void ShowView(eng::RectTransform* target, std::shared_ptr<TutorialBeginGameStep> step);
  // A hole over the target (its size + 30 each way) at once, with no tap handler.
  void ShowView(eng::RectTransform* target);
  // The closing-in animation to `size` at `position` (the holder's anchored space); `onShown`
  // runs when it ends (an empty one is skipped).
  eng::Tween ShowViews(eng::Vec2 position, eng::Vec2 size, std::function<void()> onShown = {});
  // Sizes the four panels around the hole as it is now.
  void UpdateViewByCover();
  // The hole opens past the screen's edges, then the blocker hides; returns that animation.
  eng::Tween CloseToComplete();
  void MarkComplete();
  void MarkCompleteTutBeginGame();
  void Hide();

  eng::RectTransform* FocusTrs() const { return focusTrs.Get(); }
  bool IsTutorialBegin() const { return _isTutorialBegin; }

  static void Reflect(eng::TypeBuilder<FocusItem>& t);

 private:
  // The holder's anchored-space centre and size of the target, grown by `grow` each way.
  bool TargetInHolder(eng::RectTransform* target, eng::Vec2 grow, eng::Vec2& position,
                      eng::Vec2& size) const;
  // Shows the spotlight closing in on the target; a tap on the target then calls `onTap`.
  void Open(eng::RectTransform* target, eng::Vec2 grow, void (FocusItem::*onTap)());
  eng::Tween AnimateHoleTo(eng::Vec2 size, std::function<void()> onDone);
  void SetBlocker(bool shown);
  eng::Vec2 HolderSize() const;

  eng::Tween _showAnim;
  bool _isTutorialBegin = false;
  std::shared_ptr<TutorialStep> _step;
  std::shared_ptr<TutorialBeginGameStep> _stepBegin;
};

}  // namespace ropefall
