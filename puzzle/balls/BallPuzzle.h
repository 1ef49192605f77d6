#pragma once
// One physical ball of the puzzle: a pooled clone of the controller's ball template, poured
// from the cup or cloned by a multiplication gate. The ball carries out every gate effect
// itself when its own collider touches a gate's trigger; the gates hold values, texts and
// looks. It leaves play when it reaches the receiver or a subtraction gate, or when the puzzle
// or the battle ends (the controller returns it to the pool).
//
// The template (content/prefabs/puzzle/BallPuzzle.json) has a body, its own circle, a trail and
// a child "Sensor" circle tagged "Ball" by which other balls and lock gates see it. Its own
// collider is solid, and a trigger from a bounce until it touches a wall, a ball or the
// receiver; while a trigger it sits on the "BallThrown" layer, the only one that meets other
// balls' sensors, so resting heaps make no sensor contacts among themselves.
//
// Main thread only.

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Contact2D.h"
#include "engine/tween/Tween.h"
#include "puzzle/balls/BallStateType.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
class Routine;
class TrailRenderer;
}  // namespace eng

namespace ropefall {

class BaseGateTriggerBall;
class GateBounce;
class GateScale;
class GateSubtraction;
class GateTele;

class BallPuzzle : public eng::Behaviour, public eng::ContactReceiver2D {
 public:
  float radiusBall = 0.15f;  // clones are placed on a circle of this radius
  eng::Ref<eng::Rigidbody2D> rb2D;
  eng::Ref<eng::TrailRenderer> myTrial;
  eng::Ref<eng::Collider2D> myCollider2D;

  BallPuzzle() = default;
  // A clone has passed no gate, holds no lock and runs no animation.
  BallPuzzle(const BallPuzzle& other);

  // A poured ball: solid, no gate passed, trail cleared, registered with the controller.
  void Init();
  // A clone: solid and at rest (the gate sets its motion), the given gates already passed,
  // trail cleared, registered with the controller.
  void Init(const std::vector<eng::Ref<BaseGateTriggerBall>>& gates);
  // Scale `valueBegin` now, then grows to 1 over 0.15 s.
  void EffectScale(float valueBegin);

  // Recomputed from the vertical velocity at every read.
  BallStateType CurrentState();
  bool IsLock() const { return _isLock; }
  void SetLock(bool isLock) { _isLock = isLock; }
  bool IsSolid() const;
  // Solid (on the "Ball" layer) or a trigger (on "BallThrown").
  void SetSolid(bool solid);

  const std::vector<eng::Ref<BaseGateTriggerBall>>& PassedGates() const { return _gates; }
  bool HasPassed(const BaseGateTriggerBall* gate) const;

  void OnDisable() override;
  void OnTriggerEnter2D(const eng::Contact2D& contact) override;
  void OnCollisionEnter2D(const eng::Contact2D& contact) override;

  static void Reflect(eng::TypeBuilder<BallPuzzle>& t);

 private:
  void SetGateHad(const std::vector<eng::Ref<BaseGateTriggerBall>>& gates) { _gates = gates; }
  // Forgets every gate passed except the bounce gates.
  void ClearGate();
  void TakeFromPool();
  void Collect();
  void Multiply(GateScale* gate);
  void Subtract(GateSubtraction* gate);
  void Bounce(GateBounce* gate);
  void Teleport(GateTele* gate);
  eng::Routine SpawnBallsRoutine(eng::Ref<GateScale> gate);

  std::vector<eng::Ref<BaseGateTriggerBall>> _gates;
  BallStateType _currentState = BallStateType::Idle;
  bool _isLock = false;
  eng::Tween _scaleTween;
};

}  // namespace ropefall
