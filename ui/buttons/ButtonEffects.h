#pragma once
// Touch feedback on buttons: a minimum alpha for hits, a pop on press, and the unit animation
// that pops an object in when it is enabled and bounces it when pressed.

#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/Image.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace ropefall {

// Pixels more transparent than `threshold` let touches through.
class ButtonAlphaThreshold : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> btnIm;  // the object's image when unset
  float threshold = 0.1f;
  void Start() override;
  static void Reflect(eng::TypeBuilder<ButtonAlphaThreshold>& t);
};

// On press: up to `maxScale` over `scaleTime`, back to `baseScale` over `easingTime`.
class ButtonEffect : public eng::Behaviour, public eng::IPointerDownHandler {
 public:
  float scaleValue = 0.1f;
  float scaleTime = 0.2f;
  float easingTime = 0.05f;
  eng::Ease ease = eng::Ease::Linear;
  float baseScale = 1;
  float maxScale = 1.1f;  // baseScale + scaleValue

  ButtonEffect() = default;
  ButtonEffect(const ButtonEffect& other)
      : eng::Behaviour(other),
        scaleValue(other.scaleValue),
        scaleTime(other.scaleTime),
        easingTime(other.easingTime),
        ease(other.ease),
        baseScale(other.baseScale),
        maxScale(other.maxScale) {}

  void OnPointerDown(eng::PointerEventData& data) override;
  static void Reflect(eng::TypeBuilder<ButtonEffect>& t);

 private:
  eng::Sequence _btnSequence;
};

class IUnitAnimation {
 public:
  virtual ~IUnitAnimation() = default;
  virtual void PlayAnimation(eng::Transform* transform) = 0;
};

// From `startScale` up to `maxScale` over `scaleTime`, then to `baseScale` in 0.1 s.
struct ScaleOnEnable : IUnitAnimation {
  float startScale = 0;
  float maxScale = 1.1f;
  float baseScale = 1;
  float scaleTime = 0.2f;
  eng::Ease ease = eng::Ease::Linear;
  bool ignoreTimeScale = false;
  void PlayAnimation(eng::Transform* transform) override;
  static void Reflect(eng::TypeBuilder<ScaleOnEnable>& t);

  eng::Sequence _sequence;
};

// From `baseScale` up to `maxScale` over `scaleTime`, back over `easingTime`; game time.
struct ScaleOnClick : IUnitAnimation {
  float scaleValue = 0.2f;
  float scaleTime = 0.2f;
  float baseScale = 1;
  float maxScale = 1.2f;
  float easingTime = 0.1f;
  eng::Ease ease = eng::Ease::Linear;
  void PlayAnimation(eng::Transform* transform) override;
  static void Reflect(eng::TypeBuilder<ScaleOnClick>& t);

  eng::Sequence _btnSequence;
};

class ScaleUnitAnimation : public eng::Behaviour, public eng::IPointerDownHandler {
 public:
  bool isUseScaleOnEnable = true;
  ScaleOnEnable scaleOnEnableData;
  bool isUseScaleOnClick = false;
  ScaleOnClick scaleOnClick;
  bool isHasSoundClick = false;  // not read

  ScaleUnitAnimation() = default;
  // A clone plays nothing yet.
  ScaleUnitAnimation(const ScaleUnitAnimation& other);

  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(eng::PointerEventData& data) override;
  static void Reflect(eng::TypeBuilder<ScaleUnitAnimation>& t);

 private:
  eng::Ref<eng::Transform> _cache;
};

}  // namespace ropefall
