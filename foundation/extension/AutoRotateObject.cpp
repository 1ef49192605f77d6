/*
 * Runs one endless linear tween on the target while the component is enabled: OnEnable replaces
 * any earlier spin and OnDisable kills it. The settings are read only in OnEnable, so a changed
 * field takes effect at the next enabling.
 */
#include "foundation/extension/AutoRotateObject.h"

#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"

namespace ropefall {

AutoRotateObject::AutoRotateObject(const AutoRotateObject& other)
    : eng::Behaviour(other),
      rotateTime(other.rotateTime),
      rotateTrns(other.rotateTrns),
      isIgnoreTimeScale(other.isIgnoreTimeScale),
      isClockwise(other.isClockwise) {}

void AutoRotateObject::OnEnable() {
  _rotateSeq.Kill(false);
  eng::Transform* target = rotateTrns.Get();
  // An endless loop of zero length would never let a frame end.
  if (!target || rotateTime <= 0) return;
  // Relative, so the turn is added to the angle at the start: from 30 degrees a clockwise turn
  // ends at -330, which faces the same way, and the restart shows no jump. Linear easing keeps the
  // speed even across that seam.
  _rotateSeq = eng::Tweens::LocalRotate(target, isClockwise ? -360.f : 360.f, rotateTime,
                                        eng::RotateMode::Beyond360)
                   .SetRelative()
                   .SetEase(eng::Ease::Linear)
                   .SetLoops(-1, eng::LoopType::Restart)
                   .SetUpdate(isIgnoreTimeScale);
}

void AutoRotateObject::OnDisable() { _rotateSeq.Kill(false); }

void AutoRotateObject::Reflect(eng::TypeBuilder<AutoRotateObject>& t) {
  t.Field("rotateTime", &AutoRotateObject::rotateTime);
  t.Field("rotateTrns", &AutoRotateObject::rotateTrns);
  t.Field("isIgnoreTimeScale", &AutoRotateObject::isIgnoreTimeScale);
  t.Field("isClockwise", &AutoRotateObject::isClockwise);
}

ENG_REGISTER_TYPE(AutoRotateObject);

}  // namespace ropefall
