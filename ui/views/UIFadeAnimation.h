#pragma once
// Fades the view's canvas group. Opening runs on unscaled time, so a view opened over a paused
// game still appears; closing runs on scaled time and waits while the game is paused.

#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "ui/views/UIDefaultAnimation.h"

namespace ropefall {

class UIFadeAnimation : public UIDefaultAnimation {
 public:
  float fadeTime = 0.25f;
  eng::Ref<eng::CanvasGroup> canvasGroup;

  UIFadeAnimation() = default;
  UIFadeAnimation(const UIFadeAnimation& other)
      : UIDefaultAnimation(other), fadeTime(other.fadeTime), canvasGroup(other.canvasGroup) {}

  IAnimation* OnStart() override;
  IAnimation* OnReverse() override;

  static void Reflect(eng::TypeBuilder<UIFadeAnimation>& t);
};

// The fade with its own time and easing per direction.
class UIFadeSetupAnimation : public UIDefaultAnimation {
 public:
  float fadeTimeOnStart = 0.25f;
  float fadeTimeOnReverse = 0.25f;
  eng::Ease easeOnStart = eng::Ease::Linear;
  eng::Ease easeOnReverse = eng::Ease::Linear;
  eng::Ref<eng::CanvasGroup> canvasGroup;

  UIFadeSetupAnimation() = default;
  UIFadeSetupAnimation(const UIFadeSetupAnimation& other)
      : UIDefaultAnimation(other),
        fadeTimeOnStart(other.fadeTimeOnStart),
        fadeTimeOnReverse(other.fadeTimeOnReverse),
        easeOnStart(other.easeOnStart),
        easeOnReverse(other.easeOnReverse),
        canvasGroup(other.canvasGroup) {}

  IAnimation* OnStart() override;
  IAnimation* OnReverse() override;

  static void Reflect(eng::TypeBuilder<UIFadeSetupAnimation>& t);
};

}  // namespace ropefall
