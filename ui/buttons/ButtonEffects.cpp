/*
 * Plays two-step scale animations on buttons and sets the alpha limit for hits on their images.
 * Enable and press events lead to Bounce, which sets a starting scale and returns a sequence that
 * rises to a peak and settles at a rest scale. Whoever starts a bounce keeps its sequence, and
 * kills the previous one before starting another so that the two do not drive the same scale.
 * ScaleUnitAnimation passes its cached transform to two settings structs, which do the playing.
 */
#include "ui/buttons/ButtonEffects.h"

#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"

namespace ropefall {

namespace {
// Up to `peak` over `up`, back to `rest` over `down`, both eased.
eng::Sequence Bounce(eng::Transform* t, float from, float peak, float up, float rest, float down,
                     eng::Ease ease, bool unscaled) {
  // Applied at once, so the object jumps to this scale before the first tween starts. All three
  // axes get the same value.
  t->SetLocalScale({from, from, from});
  return eng::Tweens::Sequence()
      .Append(eng::Tweens::Scale(t, peak, up).SetEase(ease))
      .Append(eng::Tweens::Scale(t, rest, down).SetEase(ease))
      .SetUpdate(unscaled)
      .SetTarget(t);
}
}  // namespace

void ButtonAlphaThreshold::Start() {
  // An image set in the scene wins; the object's own is the fallback.
  if (!btnIm) btnIm = GetComponent<eng::Image>();
  if (eng::Image* image = btnIm.Get()) image->SetAlphaHitTestMinimumThreshold(threshold);
}

void ButtonEffect::OnPointerDown(eng::PointerEventData&) {
  _btnSequence.Kill(false);
  eng::Transform* t = GetTransform();
  // Starts from the present scale, so a second press during a bounce carries on without a jump.
  // With the defaults, a press at 1.05 rises to 1.1 in 0.2 s, then returns to 1 in 0.05 s.
  const float now = t->LocalScale().x;
  _btnSequence = Bounce(t, now, maxScale, scaleTime, baseScale, easingTime, ease, false);
}

void ScaleOnEnable::PlayAnimation(eng::Transform* transform) {
  if (!transform) return;
  _sequence.Kill(false);
  // With the defaults the object grows from 0 to 1.1 in 0.2 s and settles at 1 in another 0.1 s.
  _sequence =
      Bounce(transform, startScale, maxScale, scaleTime, baseScale, 0.1f, ease, ignoreTimeScale);
}

void ScaleOnClick::PlayAnimation(eng::Transform* transform) {
  if (!transform) return;
  _btnSequence.Kill(false);
  // Unlike ButtonEffect this restarts from baseScale, so a press in mid-bounce snaps back to it
  // first.
  _btnSequence =
      Bounce(transform, baseScale, maxScale, scaleTime, baseScale, easingTime, ease, false);
}

ScaleUnitAnimation::ScaleUnitAnimation(const ScaleUnitAnimation& other)
    : eng::Behaviour(other),
      isUseScaleOnEnable(other.isUseScaleOnEnable),
      isUseScaleOnClick(other.isUseScaleOnClick),
      isHasSoundClick(other.isHasSoundClick) {
  // The settings are copied one by one to leave out the sequences, which belong to the original's
  // animation. A setting added to either struct must be added here too, or clones will fall back
  // to its default. The cached transform is left out as well; Awake finds the clone's own.
  scaleOnEnableData.startScale = other.scaleOnEnableData.startScale;
  scaleOnEnableData.maxScale = other.scaleOnEnableData.maxScale;
  scaleOnEnableData.baseScale = other.scaleOnEnableData.baseScale;
  scaleOnEnableData.scaleTime = other.scaleOnEnableData.scaleTime;
  scaleOnEnableData.ease = other.scaleOnEnableData.ease;
  scaleOnEnableData.ignoreTimeScale = other.scaleOnEnableData.ignoreTimeScale;
  scaleOnClick.scaleValue = other.scaleOnClick.scaleValue;
  scaleOnClick.scaleTime = other.scaleOnClick.scaleTime;
  scaleOnClick.baseScale = other.scaleOnClick.baseScale;
  scaleOnClick.maxScale = other.scaleOnClick.maxScale;
  scaleOnClick.easingTime = other.scaleOnClick.easingTime;
  scaleOnClick.ease = other.scaleOnClick.ease;
}

void ScaleUnitAnimation::Awake() { _cache = GetTransform(); }

void ScaleUnitAnimation::OnEnable() {
  // Needs the transform cached by Awake; with none, PlayAnimation returns without doing anything.
  if (isUseScaleOnEnable) scaleOnEnableData.PlayAnimation(_cache.Get());
}

void ScaleUnitAnimation::OnPointerDown(eng::PointerEventData&) {
  if (isUseScaleOnClick) scaleOnClick.PlayAnimation(_cache.Get());
}

void ButtonAlphaThreshold::Reflect(eng::TypeBuilder<ButtonAlphaThreshold>& t) {
  t.Field("btnIm", &ButtonAlphaThreshold::btnIm);
  t.Field("threshold", &ButtonAlphaThreshold::threshold);
}

void ButtonEffect::Reflect(eng::TypeBuilder<ButtonEffect>& t) {
  t.Field("scaleValue", &ButtonEffect::scaleValue);
  t.Field("scaleTime", &ButtonEffect::scaleTime);
  t.Field("easingTime", &ButtonEffect::easingTime);
  t.Field("ease", &ButtonEffect::ease);
  t.Field("baseScale", &ButtonEffect::baseScale);
  t.Field("maxScale", &ButtonEffect::maxScale);
}

void ScaleOnEnable::Reflect(eng::TypeBuilder<ScaleOnEnable>& t) {
  t.Field("startScale", &ScaleOnEnable::startScale);
  t.Field("maxScale", &ScaleOnEnable::maxScale);
  t.Field("baseScale", &ScaleOnEnable::baseScale);
  t.Field("scaleTime", &ScaleOnEnable::scaleTime);
  t.Field("ease", &ScaleOnEnable::ease);
  t.Field("ignoreTimeScale", &ScaleOnEnable::ignoreTimeScale);
}

void ScaleOnClick::Reflect(eng::TypeBuilder<ScaleOnClick>& t) {
  t.Field("scaleValue", &ScaleOnClick::scaleValue);
  t.Field("scaleTime", &ScaleOnClick::scaleTime);
  t.Field("baseScale", &ScaleOnClick::baseScale);
  t.Field("maxScale", &ScaleOnClick::maxScale);
  t.Field("easingTime", &ScaleOnClick::easingTime);
  t.Field("ease", &ScaleOnClick::ease);
}

void ScaleUnitAnimation::Reflect(eng::TypeBuilder<ScaleUnitAnimation>& t) {
  t.Field("isUseScaleOnEnable", &ScaleUnitAnimation::isUseScaleOnEnable);
  t.Field("scaleOnEnableData", &ScaleUnitAnimation::scaleOnEnableData);
  t.Field("isUseScaleOnClick", &ScaleUnitAnimation::isUseScaleOnClick);
  t.Field("scaleOnClick", &ScaleUnitAnimation::scaleOnClick);
  t.Field("isHasSoundClick", &ScaleUnitAnimation::isHasSoundClick);
}

// The two settings structs are not registered here: they are not behaviours, and are reached as
// fields of ScaleUnitAnimation.
ENG_REGISTER_TYPE(ButtonAlphaThreshold);
ENG_REGISTER_TYPE(ButtonEffect);
ENG_REGISTER_TYPE(ScaleUnitAnimation);

}  // namespace ropefall
