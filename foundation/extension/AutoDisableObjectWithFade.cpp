/*
 * Fades one target to alpha 0 on each enabling and then deactivates the object. Awake stores the
 * starting look, OnEnable restores it and starts the tween, and OnDisable kills the tween. Awake
 * therefore has to run before the first OnEnable, or the defaults would be restored instead. When
 * both targets are set, only panel is faded.
 */
#include "foundation/extension/AutoDisableObjectWithFade.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/extension/GameExtensionCanvas.h"

namespace ropefall {

// _myTween is left out, so a clone starts with an empty one. A new field must be added to this
// list by hand, or clones get its default value.
AutoDisableObjectWithFade::AutoDisableObjectWithFade(const AutoDisableObjectWithFade& other)
    : eng::Behaviour(other),
      showTime(other.showTime),
      panel(other.panel),
      group(other.group),
      _myColor(other._myColor),
      _groupAlpha(other._groupAlpha) {}

void AutoDisableObjectWithFade::Awake() {
  if (eng::Graphic* image = panel.Get()) _myColor = image->GetColor();
  if (eng::CanvasGroup* g = group.Get()) _groupAlpha = g->Alpha();
}

void AutoDisableObjectWithFade::OnEnable() {
  _myTween.Kill(false);
  eng::Ref<AutoDisableObjectWithFade> self = this;
  auto hide = [self] {
    // The handler holds a Ref instead of a bare this, so it does nothing once the component is
    // destroyed.
    if (AutoDisableObjectWithFade* me = self.Get()) GameExtension::Hide(me);
  };
  if (eng::Graphic* image = panel.Get()) {
    // The previous fade may have left the alpha at 0; without this the next one would start there
    // and show nothing.
    image->SetColor(_myColor);
    _myTween =
        eng::Tweens::To(
            image, [](eng::Graphic& g) { return g.GetColor().a; },
            [](eng::Graphic& g, float a) { GameExtension::ChangeAlpha(&g, a); }, 0.f, showTime)
            .SetEase(eng::Ease::InBack)
            .OnComplete(hide);
    return;
  }
  if (eng::CanvasGroup* g = group.Get()) {
    g->SetAlpha(_groupAlpha);
    _myTween =
        eng::Tweens::To(
            g, [](eng::CanvasGroup& c) { return c.Alpha(); },
            [](eng::CanvasGroup& c, float a) { GameExtension::ChangeAlpha(&c, a); }, 0.f, showTime)
            .SetEase(eng::Ease::InBack)
            .OnComplete(hide);
    return;
  }
  eng::Log::Warning("AutoDisableObjectWithFade", "no panel to fade on " + GetGameObject()->Name());
}

// Also reached from the fade's own completion, because hide deactivates the object.
void AutoDisableObjectWithFade::OnDisable() { _myTween.Kill(false); }

void AutoDisableObjectWithFade::Reflect(eng::TypeBuilder<AutoDisableObjectWithFade>& t) {
  t.Field("showTime", &AutoDisableObjectWithFade::showTime);
  t.Field("panel", &AutoDisableObjectWithFade::panel);
  t.Field("group", &AutoDisableObjectWithFade::group);
}

ENG_REGISTER_TYPE(AutoDisableObjectWithFade);

}  // namespace ropefall
