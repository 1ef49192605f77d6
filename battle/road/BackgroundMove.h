#pragma once
// A chapter's battle background: a stack of parallax layers that scroll together. One scroll
// moves every layer by its own distance in the same time (the battle speed shortens it) and can
// carry the next enemies in, each by one road distance, so they arrive with the road. The first
// layer is the road; its distance is the road distance (negative: the road runs left).
//
// A new scroll kills the running one without its end; the battle's end completes it at once,
// end included.

#include <functional>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace ropefall {

class LoopAbleItem;

struct LoopMoveItem {
  eng::Ref<LoopAbleItem> item;
  float moveDistance = 0;

  static void Reflect(eng::TypeBuilder<LoopMoveItem>& t);
};

class BackgroundMove : public eng::Behaviour {
 public:
  float baseTimeMove = 1;  // seconds of one whole scroll at battle speed 1
  std::vector<LoopMoveItem> items;
  eng::Ref<eng::GameObject> fxMove;  // shown while the road scrolls; may be empty

  BackgroundMove() = default;
  // A clone scrolls on its own.
  BackgroundMove(const BackgroundMove& other)
      : eng::Behaviour(other),
        baseTimeMove(other.baseTimeMove),
        items(other.items),
        fxMove(other.fxMove) {}

  float MoveDistanceRoad() const { return items.empty() ? 0 : items.front().moveDistance; }
  const std::vector<LoopMoveItem>& Items() const { return items; }

  // Scrolls every layer by moveRatio of its distance over baseTimeMove x moveRatio /
  // GameSpeed, eased as a whole; then hides the effect and calls actionWhenDone.
  void Move(float moveRatio, eng::Ease ease, std::function<void()> actionWhenDone);
  // Each transform's local X by the road distance over baseTimeMove / GameSpeed, linearly, on
  // its own (neither part of the scroll nor eased with it).
  void AddMoveTogetherBg(const std::vector<eng::Transform*>& objMove);
  // Completes the running scroll at once (its end runs), then hides the effect.
  void StopMove();
  bool IsMoving() const { return _sequence.IsActive(); }
  // Authoring: every layer found below, at distance 0.
  void SetUp();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<BackgroundMove>& t);

 private:
  void ShowFx(bool shown);
  eng::Sequence _sequence;
};

}  // namespace ropefall
