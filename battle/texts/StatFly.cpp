/*
 * Shows a stat gain as text and icon, lifts it with TextFly's rise, then reports and returns to
 * the pool. Init fills in the content and starts Effect, which needs OnComplete to be set already.
 */
#include "battle/texts/StatFly.h"

#include "battle/texts/TextFly.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

void StatFly::Init(eng::Vec3 posBegin, const std::string& content, std::function<void()> onComplete,
                   CharacterStatType type) {
  GetTransform()->SetPosition(posBegin);
  if (eng::TextRenderer* label = valueText.Get()) label->SetText(content);
  OnComplete = std::move(onComplete);
  const size_t icon = type == CharacterStatType::Hp ? 1 : 0;
  // With no sprite at that index the icon keeps the one it had.
  if (eng::SpriteRenderer* renderer = iconStat.Get(); renderer && icon < spIcons.size())
    renderer->SetSprite(spIcons[icon]);
  Effect();
}

void StatFly::Effect() {
  // Stops an earlier rise, so two never move the same transform.
  _riseAnimation.Kill();
  eng::Ref<StatFly> self(this);
  _riseAnimation = TextFly::Rise(GetTransform(), height, timeShow, [self] {
    StatFly* fly = self.Get();
    if (!fly) return;
    // The callback is taken out of the field before it runs, so it fires once and does not stay on
    // the pooled object.
    std::function<void()> done = std::move(fly->OnComplete);
    fly->OnComplete = nullptr;
    if (done) done();
    QelPool::DeSpawn(fly->GetGameObject());
  });
}

void StatFly::Reflect(eng::TypeBuilder<StatFly>& t) {
  t.Field("timeShow", &StatFly::timeShow);
  t.Field("height", &StatFly::height);
  t.Field("valueText", &StatFly::valueText);
  t.Field("iconStat", &StatFly::iconStat);
  t.Field("spIcons", &StatFly::spIcons);
}

ENG_REGISTER_TYPE(StatFly);

}  // namespace ropefall
