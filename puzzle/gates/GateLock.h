#pragma once
// A lock gate: catches balls on its sagging line and holds them until N have gathered, then
// lets them all fall on and disappears. While held, balls count as at rest for the end of the
// puzzle. Its text reads "<sprite index=0>{0}" with the number of balls still needed; it keeps
// its authored offset from the middle of the line as the line sags.
//
// The gate sits on the object of the line's catch area (a trigger that meets only the balls'
// sensors); the line's solid edge is on a child. Map data adds to the base's:
//   { "defaultLine": "materials/LockLine", "gateSercet": "materials/LockLineSecret",
//     "lineCurveRenderer": ":LineCurveRenderer" }
// A count of 0 or less, and a line shorter than one node spacing, are rejected by the map check.

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/physics/Contact2D.h"
#include "puzzle/gates/BaseGateTriggerBall.h"

namespace eng {
class LineMaterial;
class Transform;
}  // namespace eng

namespace ropefall {

class BallPuzzle;
class LineCurveRenderer;

class GateLock : public BaseGateTriggerBall, public eng::ContactReceiver2D {
 public:
  eng::AssetRef<eng::LineMaterial> defaultLine;
  eng::AssetRef<eng::LineMaterial> gateSercet;
  eng::Ref<LineCurveRenderer> lineCurveRenderer;

  GateLock() { gateType = GateType::LockGate; }
  // A clone holds no ball.
  GateLock(const GateLock& other);

  using BaseGateTriggerBall::Init;  // the drawn or authored value
  void Init(int value) override;
  void SetGateSecret() override;
  void SetText();
  // The held ball highest in the world (the earliest caught among equals); null when none.
  eng::Transform* GetHighestObject() const;
  int HeldCount() const { return static_cast<int>(_ballColliders.size()); }
  bool Holds(const BallPuzzle* ball) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(const eng::Contact2D& contact) override;
  void OnTriggerExit2D(const eng::Contact2D& contact) override;

  static void Reflect(eng::TypeBuilder<GateLock>& t);

 private:
  static BallPuzzle* BallOf(const eng::Contact2D& contact);
  void Release();
  void UpdateLine();

  std::vector<eng::Ref<BallPuzzle>> _ballColliders;  // in catch order
  eng::Vec3 _textOffset;  // the text's authored place, from the line's middle
};

}  // namespace ropefall
