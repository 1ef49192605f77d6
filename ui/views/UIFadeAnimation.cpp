/*
 * Fades a canvas group in on opening and out on closing, with one shared time or with a time and
 * easing per direction. Both kinds build their sequences through FadeSequence and leave killing,
 * running and completion to UIDefaultAnimation. Openings pass unscaled as true and closings pass
 * false, so only the closing fade follows the time scale.
 */
#include "ui/views/UIFadeAnimation.h"

#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

namespace {
eng::Sequence FadeSequence(eng::CanvasGroup* group, float from, float to, float time,
                           eng::Ease ease, bool unscaled) {
  // Applied at once, so the fade starts at `from` even when the one before it was cut short
  // halfway.
  if (group) group->SetAlpha(from);
  return eng::Tweens::Sequence()
      .Append(ViewTweens::Fade(group, to, time))
      .SetEase(ease)
      .SetUpdate(unscaled);
}
}  // namespace

IAnimation* UIFadeAnimation::OnStart() {
  // The old fade goes first, so it cannot write the alpha again after FadeSequence has set it.
  KillMain();
  Run(FadeSequence(canvasGroup.Get(), 0, 1, fadeTime, eng::Ease::Linear, true), Direction::Start);
  return this;
}

IAnimation* UIFadeAnimation::OnReverse() {
  KillMain();
  // Runs in scaled time: while the time scale is 0 the fade does not advance, and the reverse
  // callback waits with it.
  Run(FadeSequence(canvasGroup.Get(), 1, 0, fadeTime, eng::Ease::Linear, false),
      Direction::Reverse);
  return this;
}

void UIFadeAnimation::Reflect(eng::TypeBuilder<UIFadeAnimation>& t) {
  t.Base<UIDefaultAnimation>();
  t.Field("fadeTime", &UIFadeAnimation::fadeTime);
  t.Field("canvasGroup", &UIFadeAnimation::canvasGroup).Required();
}

IAnimation* UIFadeSetupAnimation::OnStart() {
  KillMain();
  Run(FadeSequence(canvasGroup.Get(), 0, 1, fadeTimeOnStart, easeOnStart, true), Direction::Start);
  return this;
}

IAnimation* UIFadeSetupAnimation::OnReverse() {
  KillMain();
  // Closing has its own time and easing, so it need not mirror the opening.
  Run(FadeSequence(canvasGroup.Get(), 1, 0, fadeTimeOnReverse, easeOnReverse, false),
      Direction::Reverse);
  return this;
}

void UIFadeSetupAnimation::Reflect(eng::TypeBuilder<UIFadeSetupAnimation>& t) {
  t.Base<UIDefaultAnimation>();
  t.Field("fadeTimeOnStart", &UIFadeSetupAnimation::fadeTimeOnStart);
  t.Field("fadeTimeOnReverse", &UIFadeSetupAnimation::fadeTimeOnReverse);
  t.Field("easeOnStart", &UIFadeSetupAnimation::easeOnStart);
  t.Field("easeOnReverse", &UIFadeSetupAnimation::easeOnReverse);
  t.Field("canvasGroup", &UIFadeSetupAnimation::canvasGroup).Required();
}

// The easing curves by name, for the templates that choose one.
ENG_REGISTER_ENUM(eng::Ease,
                  {{"Linear", 0},      {"InSine", 1},       {"OutSine", 2},      {"InOutSine", 3},
                   {"InQuad", 4},      {"OutQuad", 5},      {"InOutQuad", 6},    {"InCubic", 7},
                   {"OutCubic", 8},    {"InOutCubic", 9},   {"InQuart", 10},     {"OutQuart", 11},
                   {"InOutQuart", 12}, {"InBack", 13},      {"OutBack", 14},     {"InOutBack", 15},
                   {"InBounce", 16},   {"OutBounce", 17},   {"InOutBounce", 18}, {"InElastic", 19},
                   {"OutElastic", 20}, {"InOutElastic", 21}});
ENG_REGISTER_TYPE(UIFadeAnimation);
ENG_REGISTER_TYPE(UIFadeSetupAnimation);

}  // namespace ropefall
