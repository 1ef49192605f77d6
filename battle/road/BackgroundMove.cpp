/*
 * Scrolls the layers of a road background as one timed sequence and shows the movement effect
 * while it runs. Move replaces any earlier scroll, and the end of the battle finishes the running
 * one through StopMove. Other objects can be shifted by the road distance with AddMoveTogetherBg,
 * in tweens of their own that StopMove does not touch.
 */
#include "battle/road/BackgroundMove.h"

#include <utility>

#include "battle/front/TimeController.h"
#include "battle/road/LoopAbleItem.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void LoopMoveItem::Reflect(eng::TypeBuilder<LoopMoveItem>& t) {
  t.Field("item", &LoopMoveItem::item);
  t.Field("moveDistance", &LoopMoveItem::moveDistance);
}

void BackgroundMove::OnEnable() {
  GameSignal::Battle().OnEndBattle.AddListener(this, &BackgroundMove::StopMove);
}

void BackgroundMove::OnDisable() {
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &BackgroundMove::StopMove);
}

void BackgroundMove::ShowFx(bool shown) {
  if (eng::GameObject* fx = fxMove.Get()) fx->SetActive(shown);
}

void BackgroundMove::Move(float moveRatio, eng::Ease ease, std::function<void()> actionWhenDone) {
  _sequence.Kill();
  ShowFx(true);
  // The ratio scales time and distance alike, so a shorter scroll keeps the same average pace.
  // With baseTimeMove 2, ratio 0.5 and game speed 2 it takes 0.5 s over half of each layer's
  // distance.
  const float time = baseTimeMove * moveRatio / TimeController::GameSpeed();
  _sequence = eng::Tweens::Sequence();
  for (const LoopMoveItem& layer : items)
    if (LoopAbleItem* item = layer.item.Get())
      _sequence.Join(item->MoveLoop(layer.moveDistance * moveRatio, time, eng::Ease::Linear));
  // The background may be gone when the sequence ends, so it is looked up again; the caller's
  // callback runs either way.
  eng::Ref<BackgroundMove> self(this);
  _sequence.SetEase(ease).SetTarget(this).OnComplete([self, done = std::move(actionWhenDone)] {
    if (BackgroundMove* road = self.Get()) road->ShowFx(false);
    if (done) done();
  });
}

void BackgroundMove::AddMoveTogetherBg(const std::vector<eng::Transform*>& objMove) {
  // This is the time of a scroll with ratio 1, matching the full road distance the objects travel.
  const float time = baseTimeMove / TimeController::GameSpeed();
  for (eng::Transform* t : objMove) {
    if (!t) continue;
    eng::Tweens::LocalMoveX(t, t->LocalPosition().x + MoveDistanceRoad(), time)
        .SetEase(eng::Ease::Linear);
  }
}

void BackgroundMove::StopMove() {
  _sequence.Complete();
  // Hidden here as well, since there may be no running scroll whose end would do it.
  ShowFx(false);
}

void BackgroundMove::SetUp() {
  items.clear();
  for (LoopAbleItem* layer : GetComponentsInChildren<LoopAbleItem>(true))
    items.push_back({eng::Ref<LoopAbleItem>(layer), 0});
}

void BackgroundMove::Reflect(eng::TypeBuilder<BackgroundMove>& t) {
  t.Field("baseTimeMove", &BackgroundMove::baseTimeMove);
  t.Field("items", &BackgroundMove::items);
  t.Field("fxMove", &BackgroundMove::fxMove);
}

ENG_REGISTER_TYPE(BackgroundMove);

}  // namespace ropefall
