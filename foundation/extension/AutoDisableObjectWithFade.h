#pragma once
// Fades `panel` (a canvas image or label: its colour's alpha) or, without one, `group` (a canvas
// group's alpha) out over `showTime` seconds (scaled) each time the object is enabled, then hides
// the object (a plain deactivation, not a return to the pool). Every enabling starts from the
// alpha it had when this component woke.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class Graphic;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace ropefall {

class AutoDisableObjectWithFade : public eng::Behaviour {
 public:
  float showTime = 0;
  eng::Ref<eng::Graphic> panel;
  eng::Ref<eng::CanvasGroup> group;

  AutoDisableObjectWithFade() = default;
  // A clone runs fades of its own: the running one stays with the original.
  AutoDisableObjectWithFade(const AutoDisableObjectWithFade& other);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The running fade, if any.
  const eng::Tween& Fade() const { return _myTween; }

  static void Reflect(eng::TypeBuilder<AutoDisableObjectWithFade>& t);

 private:
  eng::Tween _myTween;
  eng::Color _myColor;
  float _groupAlpha = 1;
};

}  // namespace ropefall
