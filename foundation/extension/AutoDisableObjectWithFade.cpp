#include "foundation/extension/AutoDisableObjectWithFade.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

AutoDisableObjectWithFade::AutoDisableObjectWithFade(const AutoDisableObjectWithFade& other)
    : eng::Behaviour(other),
      showTime(other.showTime),
      panel(other.panel),
      _myColor(other._myColor) {}

void AutoDisableObjectWithFade::Awake() {
  if (eng::SpriteRenderer* image = panel.Get()) _myColor = image->GetColor();
}

void AutoDisableObjectWithFade::OnEnable() {
  _myTween.Kill(false);
  eng::SpriteRenderer* image = panel.Get();
  if (!image) {
    eng::Log::Warning("AutoDisableObjectWithFade", "no panel to fade on " + GetGameObject()->Name());
    return;
  }
  image->SetColor(_myColor);
  eng::Ref<AutoDisableObjectWithFade> self = this;
  _myTween =
      eng::Tweens::To(
          image, [](eng::SpriteRenderer& r) { return r.GetColor().a; },
          [](eng::SpriteRenderer& r, float a) { GameExtension::ChangeAlpha(&r, a); }, 0.f, showTime)
          .SetEase(eng::Ease::InBack)
          .OnComplete([self] {
            if (AutoDisableObjectWithFade* me = self.Get()) GameExtension::Hide(me);
          });
}

void AutoDisableObjectWithFade::OnDisable() { _myTween.Kill(false); }

void AutoDisableObjectWithFade::Reflect(eng::TypeBuilder<AutoDisableObjectWithFade>& t) {
  t.Field("showTime", &AutoDisableObjectWithFade::showTime);
  t.Field("panel", &AutoDisableObjectWithFade::panel);
}

ENG_REGISTER_TYPE(AutoDisableObjectWithFade);

}  // namespace ropefall
