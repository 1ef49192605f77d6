#pragma once
// Slides its object (a gate) side to side during a puzzle: from the start of the pour, back
// and forth between `from` and `to` (local positions; only x moves), one sweep every `time`
// seconds with `ease`, until the first ball touches the gate or the puzzle ends. Whenever it is
// enabled it stands at `from` again, ready for the next puzzle.
//
// Map data: { "type": "GateCanMove", "from": [-1.5, 0], "to": [1.5, 0], "time": 2,
//             "ease": "InOutSine", "isInvert": false }

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace ropefall {

class GateCanMove : public eng::Behaviour {
 public:
  eng::Vec3 from;
  eng::Vec3 to;
  float time = 1;
  eng::Ease ease = eng::Ease::Linear;
  bool isInvert = false;  // start from `to` toward `from`

  GateCanMove() = default;
  // A clone runs no sweep of its own yet.
  GateCanMove(const GateCanMove& other);

  void StartMove();
  // Freezes where it is until enabled again.
  void Stop();
  bool IsStop() const { return _isStop; }
  bool IsMoving() const { return _move.IsActive(); }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<GateCanMove>& t);

 private:
  void ResetToFrom();

  bool _isStop = false;
  eng::Tween _move;
};

}  // namespace ropefall
