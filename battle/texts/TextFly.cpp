/*
 * Places, fills and animates one floating battle text. Both Init calls end in Show, which sets
 * position, text and colour and then starts the rise through Effect. When the rise and its stay
 * are over, the callback despawns the object.
 */
#include "battle/texts/TextFly.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/format/NumberFormatter.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

void TextFly::InitDmg(eng::Vec3 posBegin, int dmg, TextFlyType type, bool isDamageTaken) {
  Show(posBegin, DamageText(dmg, isDamageTaken), type);
}

void TextFly::Init(eng::Vec3 posBegin, const std::string& content, TextFlyType type) {
  Show(posBegin, content, type);
}

std::string TextFly::DamageText(int dmg, bool isDamageTaken) {
  // The sign comes from the flag and not from dmg, so callers pass a magnitude.
  return (isDamageTaken ? "-" : "+") + NumberFormatter::FormatNumber(static_cast<float>(dmg), 1);
}

eng::Color TextFly::ColorText(TextFlyType type) {
  switch (type) {
    case TextFlyType::CritDmg:
      return {1, 0, 0, 1};
    case TextFlyType::LifeSteal:
      return {0, 1, 0, 1};
    case TextFlyType::Miss:
      return {1, 235.f / 255.f, 4.f / 255.f, 1};
    default:
      return {1, 1, 1, 1};
  }
}

void TextFly::Show(eng::Vec3 posBegin, const std::string& text, TextFlyType type) {
  GetTransform()->SetPosition(posBegin);
  // Without a label the text still rises, so the object still gets back to the pool.
  if (eng::TextRenderer* label = valueText.Get()) {
    label->SetText(text);
    label->SetColor(ColorText(type));
  }
  Effect();
}

eng::Sequence TextFly::Rise(eng::Transform* text, float height, float timeShow,
                            std::function<void()> atEnd) {
  eng::Sequence rise = eng::Tweens::Sequence();
  // The move is an offset from the current position, so Show must place the text before Effect
  // runs. With the default fields the callback comes after 0.25 + 0.2 = 0.45 s.
  rise.Append(eng::Tweens::Move(text, {0, height, 0}, kRiseTime)
                  .SetRelative()
                  .SetEase(eng::Ease::Linear))
      .AppendInterval(timeShow)
      .AppendCallback(std::move(atEnd))
      .SetTarget(text);
  return rise;
}

void TextFly::Effect() {
  // A rise still running would otherwise reach its callback and despawn the object in the middle
  // of its new showing.
  _riseAnimation.Kill();
  eng::Ref<eng::GameObject> self(GetGameObject());
  _riseAnimation = Rise(GetTransform(), height, timeShow, [self] { QelPool::DeSpawn(self.Get()); });
}

void TextFly::Reflect(eng::TypeBuilder<TextFly>& t) {
  t.Field("timeShow", &TextFly::timeShow);
  t.Field("height", &TextFly::height);
  t.Field("valueText", &TextFly::valueText);
}

ENG_REGISTER_TYPE(TextFly);

}  // namespace ropefall
