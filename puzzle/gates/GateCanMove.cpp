/*
 * Runs an endless back-and-forth tween on the object's local x. Enabling resets the position and
 * subscribes to the puzzle signals, one of which starts the sweep and the other stops it. The stop
 * flag outlives the tween and is cleared only by ResetToFrom.
 */
#include "puzzle/gates/GateCanMove.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

GateCanMove::GateCanMove(const GateCanMove& other)
    : eng::Behaviour(other),
      from(other.from),
      to(other.to),
      time(other.time),
      ease(other.ease),
      isInvert(other.isInvert) {}

void GateCanMove::ResetToFrom() {
  _isStop = false;
  _move.Kill();
  GetTransform()->SetLocalPosition(from);
}

void GateCanMove::OnEnable() {
  ResetToFrom();
  GameSignal::Puzzle().OnInitGateCanMove.AddListener(this, &GateCanMove::StartMove);
  GameSignal::Puzzle().OnEndGateCanMove.AddListener(this, &GateCanMove::Stop);
}

void GateCanMove::Start() { ResetToFrom(); }

void GateCanMove::OnDisable() {
  GameSignal::Puzzle().OnInitGateCanMove.RemoveListener(this, &GateCanMove::StartMove);
  GameSignal::Puzzle().OnEndGateCanMove.RemoveListener(this, &GateCanMove::Stop);
  _move.Kill();
}

void GateCanMove::StartMove() {
  _move.Kill();
  // A gate already stopped ignores the start signal until it is enabled again.
  if (_isStop) return;
  eng::Transform* t = GetTransform();
  t->SetLocalPosition(from);
  // A sweep of no length would loop within one update forever.
  const float duration = time > 0.001f ? time : 0.001f;
  eng::Ref<eng::Transform> ref(t);
  // With from.x -1.5, to.x 1.5 and time 2, x reaches 1.5 after two seconds and is back at -1.5
  // after four; isInvert swaps the ends.
  _move = eng::Tweens::Float(isInvert ? to.x : from.x, isInvert ? from.x : to.x, duration,
                             [ref](float x) {
                               // The callback holds a reference rather than a pointer, so a
                               // destroyed transform is skipped.
                               if (eng::Transform* moved = ref.Get())
                                 moved->SetLocalPosition({x, moved->LocalPosition().y, 0});
                             })
              .SetEase(ease)
              .SetLoops(-1, eng::LoopType::Yoyo)
              .SetTarget(this);
}

void GateCanMove::Stop() {
  if (_isStop) return;
  _isStop = true;
  _move.Kill();
}

void GateCanMove::Reflect(eng::TypeBuilder<GateCanMove>& t) {
  t.Field("from", &GateCanMove::from);
  t.Field("to", &GateCanMove::to);
  t.Field("time", &GateCanMove::time);
  t.Field("ease", &GateCanMove::ease);
  t.Field("isInvert", &GateCanMove::isInvert);
}

ENG_REGISTER_TYPE(GateCanMove);

}  // namespace ropefall
