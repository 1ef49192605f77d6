#pragma once
// Fades `panel` out over `showTime` seconds (scaled) each time the object is enabled, then
// hides the object (a plain deactivation, not a return to the pool). Every enabling starts from
// the colour the panel had when this component woke. The panel is a world sprite until the
// canvas toolkit gives the game UI images.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace ropefall {

class AutoDisableObjectWithFade : public eng::Behaviour {
 public:
  float showTime = 0;
  eng::Ref<eng::SpriteRenderer> panel;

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
};

}  // namespace ropefall
