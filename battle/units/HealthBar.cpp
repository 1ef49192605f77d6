/*
 * Draws a health stat as the share lost: the front fill is cut at once, while the trail starts
 * from the fill's previous cut and eases to the new one. Setup first resets both cuts to a full
 * bar and then goes through UpdateHealthBar, so a unit that starts wounded shows the trail running
 * down from full.
 */
#include "battle/units/HealthBar.h"

#include <string>

#include "data/stats/BaseStat.h"
#include "engine/anim/ClippedSprite.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/format/NumberFormatter.h"

namespace ropefall {

void HealthBar::Setup(const BaseStat& health, const BaseStat* shield) {
  if (eng::ClippedSprite* f = fill.Get()) f->SetClipRight(0);
  if (eng::ClippedSprite* t = fillTransition.Get()) {
    // A tween left from earlier use would go on moving the trail after the reset.
    eng::Tweens::KillTarget(t);
    t->SetClipRight(0);
  }
  UpdateHealthBar(health);
  if (eng::TextRenderer* text = txtCurrentHealth.Get()) {
    GameExtension::Show(text);
    text->GetTransform()->SetLocalPosition({0, 0, 0});
  }
  // Without a stat the shield icon and its number stay as they were.
  if (shield) UpdateShield(*shield);
}

void HealthBar::UpdateHealthBar(const BaseStat& stat) {
  GameExtension::Show(GetGameObject());
  eng::ClippedSprite* f = fill.Get();
  // Read before the fill is cut below, because the trail needs the old value to start from.
  const float before = f ? f->ClipRight() : 0;
  // The cut is the share lost: 50 of 200 gives 1 - 0.25 = 0.75, and 250 of 200 gives -0.25,
  // clamped to 0. An initial value of 0 or less skips the division and shows an empty bar.
  const float lost =
      stat.initValue > 0 ? eng::math::Clamp01(1 - stat.currentValue / stat.initValue) : 1;
  if (eng::ClippedSprite* t = fillTransition.Get()) {
    // A second hit within the 0.2 s replaces the running tween, so two tweens never pull on the
    // same clip.
    eng::Tweens::KillTarget(t);
    t->SetClipRight(before);
    t->TweenClipRight(lost, 0.2f).SetEase(eng::Ease::InQuad);
  }
  if (f) f->SetClipRight(lost);
  if (eng::TextRenderer* text = txtCurrentHealth.Get())
    text->SetText(HealthText(stat.currentValue));
}

void HealthBar::UpdateShield(const BaseStat& stat) {
  if (eng::GameObject* icon = shieldObj.Get()) icon->SetActive(stat.currentValue > 0);
  if (eng::TextRenderer* text = txtCurrentShield.Get())
    text->SetText(NumberFormatter::FormatNumber(stat.currentValue));
}

std::string HealthBar::HealthText(float current) {
  if (current <= 0) return "0";
  if (current <= 1) return "1";
  return NumberFormatter::FormatNumber(current);
}

void HealthBar::Reflect(eng::TypeBuilder<HealthBar>& t) {
  t.Field("fill", &HealthBar::fill);
  t.Field("fillTransition", &HealthBar::fillTransition);
  t.Field("shieldObj", &HealthBar::shieldObj);
  t.Field("txtCurrentShield", &HealthBar::txtCurrentShield);
  t.Field("txtCurrentHealth", &HealthBar::txtCurrentHealth);
  t.Field("isHealthBoss", &HealthBar::isHealthBoss);
}

ENG_REGISTER_TYPE(HealthBar);

}  // namespace ropefall
