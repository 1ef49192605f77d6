/*
 * Runs one volley of reward icons per call: a start method notes the kind of target and launches
 * the Emit routine, which finds the target once, sends the icons out one after another through
 * EmitOne and at the end returns the spawner to the pool. Each icon then lives on its own tween
 * sequence, whose completion reports to the currency counters and despawns the icon. The two start
 * methods differ in the counted flag, which turns on the custom sprite and unscaled tween time and
 * turns off signals and sound.
 */
#include "ui/effects/ItemMoveSpawner.h"

#include <cmath>

#include "data/types/GameEnums.h"
#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

// Writes the currency only when it returns true, so callers must test the result before reading
// it. Several kinds may share a counter: coin and gold points both feed Gold. StarPoint falls to
// the default and feeds none.
bool CurrencyOfDestination(DestinationType type, PlayerCurrencyType& currency) {
  switch (type) {
    case DestinationType::CoinPoint:
    case DestinationType::GoldPoint:
      currency = PlayerCurrencyType::Gold;
      return true;
    case DestinationType::GemPoint:
      currency = PlayerCurrencyType::Gem;
      return true;
    case DestinationType::ExpPoint:
      currency = PlayerCurrencyType::Exp;
      return true;
    case DestinationType::TokenPoint:
      currency = PlayerCurrencyType::Token;
      return true;
    case DestinationType::CardPoint:
      currency = PlayerCurrencyType::CardUpgrade;
      return true;
    default:
      return false;
  }
}

namespace {
// A uniform point of the unit disc.
eng::Vec2 InsideUnitCircle() {
  // Draws points in the square from -1 to 1 and retries until one lies in the disc. About 79%
  // (pi/4) of draws pass, so the loop rarely runs long, and the points don't crowd the centre as a
  // uniform angle and radius would make them.
  eng::Random& random = eng::Engine::Get().GetPlatform().GetRandom();
  for (;;) {
    const eng::Vec2 p{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y <= 1) return p;
  }
}
}  // namespace

void SetModelItemMove::Init(const std::string& currentModel) {
  if (eng::Image* image = model.Get()) image->SetSprite(currentModel);
}

void ItemMoveSpawner::SpawnItems(eng::GameObject* iconTemplate, DestinationType type) {
  PlayerCurrencyType currency;
  // The expected count goes out before the routine starts, ahead of the arrivals it announces.
  if (CurrencyOfDestination(type, currency))
    GameSignal::Currency().OnUpdateCount.Dispatch(currency, spawnCount);
  _destinationType = type;
  StartRoutine(Emit(iconTemplate, {}, false));
}

void ItemMoveSpawner::SpawnItemsSetModel(SetModelItemMove* iconTemplate, const std::string& model,
                                         DestinationType type) {
  // Must be set before StartRoutine, since Emit reads the kind from the field.
  _destinationType = type;
  StartRoutine(Emit(iconTemplate ? iconTemplate->GetGameObject() : nullptr, model, true));
}

eng::Routine ItemMoveSpawner::Emit(eng::Ref<eng::GameObject> iconTemplate, std::string model,
                                   bool counted) {
  // Looked up once per volley: a target that moves later isn't followed. With no target registered
  // the icons come back to the spawner's own position.
  eng::Transform* target = DestinationPoint::LastDestination(_destinationType);
  const eng::Vec3 destination = target ? target->Position() : GetTransform()->Position();
  for (int i = 0; i < spawnCount; ++i) {
    if (eng::GameObject* templ = iconTemplate.Get())
      EmitOne(templ, model, destination, counted, i == spawnCount - 1);
    co_await eng::WaitSeconds(timeBwSpawnItem);
  }
  // The icons are spawned under this object, so the wait lets the last one land before the spawner
  // goes. With the defaults, ten icons leave from 0 to 0.45 s, the loop ends at 0.5 s and the
  // spawner is despawned at 3.5 s.
  co_await eng::WaitSeconds(3);
  QelPool::DeSpawn(GetGameObject());
}

void ItemMoveSpawner::EmitOne(eng::GameObject* iconTemplate, const std::string& model,
                              eng::Vec3 destination, bool counted, bool isLast) {
  eng::GameObject* icon = QelPool::Spawn(iconTemplate, GetTransform());
  if (!icon) return;
  if (counted)
    if (auto* setModel = icon->GetComponent<SetModelItemMove>())
      if (eng::Image* image = setModel->model.Get()) image->SetSprite(model);
  eng::Transform* t = icon->GetTransform();
  const eng::Vec3 from = GetTransform()->Position();
  t->SetPosition(from);
  // The scale tween starts from the current scale, so it is zeroed first to make the icon grow
  // from nothing.
  t->SetLocalScale({0, 0, 0});
  const eng::Vec2 offset = InsideUnitCircle() * maxRadius;
  const eng::Vec3 scatter{from.x + offset.x, from.y + offset.y + offsetY, from.z};
  const float dx = destination.x - scatter.x, dy = destination.y - scatter.y;
  // Only x and y count towards the way, because the icon keeps the spawner's depth throughout. At
  // 0.001 s per unit, a way of 800 units takes 0.8 s.
  const float flight = std::sqrt(dx * dx + dy * dy) * baseMoveSpeedPerUnit;
  // Copied for the completion callback, which runs after this method has returned and so doesn't
  // depend on the spawner's field.
  const DestinationType type = _destinationType;
  eng::Ref<eng::GameObject> self = icon;
  eng::Tweens::Sequence()
      .Append(eng::Tweens::Move(t, scatter, timeMoveStep1))
      .Join(eng::Tweens::Scale(t, 1.f, timeMoveStep1))
      .AppendInterval(timeDelayMove)
      .Append(eng::Tweens::Move(t, {destination.x, destination.y, scatter.z}, flight)
                  .SetEase(eng::Ease::Linear))
      .SetUpdate(counted)
      .SetTarget(t)
      .OnComplete([self, type, counted, isLast] {
        if (!counted) {
          PlayerCurrencyType currency;
          if (CurrencyOfDestination(type, currency)) {
            // The last icon sends both signals, its own arrival first and then the end of the
            // volley.
            GameSignal::Currency().OnUpdateView.Dispatch(currency);
            if (isLast) GameSignal::Currency().OnEndUpdateView.Dispatch(currency);
          }
          if (AudioManager* audio = AudioManager::Instance())
            audio->PlayAudio(AudioType::SFX_CoinCollected);
        }
        QelPool::DeSpawn(self.Get());
      });
}

void SetModelItemMove::Reflect(eng::TypeBuilder<SetModelItemMove>& t) {
  t.Field("model", &SetModelItemMove::model).Required();
}

void ItemMoveSpawner::Reflect(eng::TypeBuilder<ItemMoveSpawner>& t) {
  t.Field("offsetY", &ItemMoveSpawner::offsetY);
  t.Field("maxRadius", &ItemMoveSpawner::maxRadius);
  t.Field("baseMoveSpeedPerUnit", &ItemMoveSpawner::baseMoveSpeedPerUnit);
  t.Field("timeMoveStep1", &ItemMoveSpawner::timeMoveStep1);
  t.Field("timeBwSpawnItem", &ItemMoveSpawner::timeBwSpawnItem);
  t.Field("timeDelayMove", &ItemMoveSpawner::timeDelayMove);
  t.Field("spawnCount", &ItemMoveSpawner::spawnCount);
}

ENG_REGISTER_TYPE(SetModelItemMove);
ENG_REGISTER_TYPE(ItemMoveSpawner);

}  // namespace ropefall
