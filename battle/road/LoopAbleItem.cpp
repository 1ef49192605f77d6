/*
 * Moves one layer of the road by shifting its tiles and sending those that leave on the left back
 * to the right end. MoveLoop does it over time through a tween, MoveConstants in one step, and
 * both end in WrapAll. The order of items is the order of the row: WrapTile takes the previous
 * index as the left neighbour, so the list must match the layout SetUp makes.
 */
#include "battle/road/LoopAbleItem.h"

#include <memory>
#include <string>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace ropefall {

void LoopAbleItem::WrapTile(size_t index, float overlap) {
  const size_t n = items.size();
  eng::Transform* tile = index < n ? items[index].Get() : nullptr;
  // With no tiles, tile is null, so the modulo by n below is never reached with 0.
  if (!tile || tile->LocalPosition().x > -size) return;
  eng::Transform* before = items[(index + n - 1) % n].Get();
  if (!before) return;
  const eng::Vec3 p = before->LocalPosition();
  // With size 10, overlap 0.5 and tiles at -10, 0 and 10, tile 0 follows tile 2 and lands at 10 +
  // 10 - 0.5 = 19.5.
  tile->SetLocalPosition({p.x + size - overlap, p.y, 0});
}

void LoopAbleItem::WrapAll(float overlap) {
  for (size_t i = 0; i < items.size(); ++i) WrapTile(i, overlap);
}

eng::Tween LoopAbleItem::MoveLoop(float moveDistance, float moveTime, eng::Ease ease) {
  _bgMoveSeq.Kill();
  WrapAll(kScrollOverlap);
  // Every tile moves by what the scroll advanced since its last update.
  auto moved = std::make_shared<float>(0);
  eng::Ref<LoopAbleItem> self(this);
  _bgMoveSeq = eng::Tweens::Float(0, moveDistance, moveTime,
                                  [self, moved](float value) {
                                    LoopAbleItem* layer = self.Get();
                                    if (!layer) return;
                                    // The tween gives the total so far, so totals of -2 and then
                                    // -5 move the tiles by -2 and -3. Adding steps instead of
                                    // setting start + total is what lets a wrapped tile keep its
                                    // new place.
                                    const float delta = value - *moved;
                                    *moved = value;
                                    for (const eng::Ref<eng::Transform>& tile : layer->items)
                                      if (eng::Transform* t = tile.Get()) {
                                        eng::Vec3 p = t->LocalPosition();
                                        p.x += delta;
                                        t->SetLocalPosition(p);
                                      }
                                    layer->WrapAll(kScrollOverlap);
                                  })
                   .SetEase(ease)
                   .SetTarget(this);
  return _bgMoveSeq;
}

void LoopAbleItem::MoveConstants(float moveDistance) {
  for (const eng::Ref<eng::Transform>& tile : items)
    if (eng::Transform* t = tile.Get()) {
      eng::Vec3 p = t->LocalPosition();
      p.x += moveDistance;
      t->SetLocalPosition(p);
    }
  WrapAll(kShiftOverlap);
}

void LoopAbleItem::SetUp() {
  items.clear();
  eng::Transform* layer = GetTransform();
  const std::string name = GetGameObject()->Name();
  for (int i = 0; i < layer->ChildCount(); ++i) {
    eng::Transform* tile = layer->GetChild(i);
    tile->GetGameObject()->SetName(name + "_" + std::to_string(i + 1));
    // With the default values three children land at -15, -5 and 5; y is kept and z becomes 0.
    tile->SetLocalPosition({startPoint + size * static_cast<float>(i), tile->LocalPosition().y, 0});
    items.emplace_back(tile);
  }
}

void LoopAbleItem::Reflect(eng::TypeBuilder<LoopAbleItem>& t) {
  t.Field("items", &LoopAbleItem::items);
  t.Field("size", &LoopAbleItem::size);
  t.Field("startPoint", &LoopAbleItem::startPoint);
}

ENG_REGISTER_TYPE(LoopAbleItem);

}  // namespace ropefall
