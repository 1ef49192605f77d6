#pragma once
// A multiplication gate: a ball that touches it for the first time becomes N balls (BallPuzzle
// makes the N - 1 clones). Its model takes a colour by value, a late puzzle may raise its value
// after a glowing trail flew to it from the hero (InitBonus), and a rewarded ad may multiply it
// through its badge (ShowRwAds).
//
// Map data adds to the base's: { "model": "Model:SpriteRenderer", "color2To4": "#...",
//   "color5To6": "#...", "colorBigger7": "#...", "vfxBonus": "Bonus:ParticleSystem",
//   "vfxBonusTrail": "Trail", "followSpeed": 8, "GateRwAdsHandler": "Badge:GateRwAdsHandler" }

#include "engine/core/Math.h"
#include "engine/routine/RoutineHandle.h"
#include "puzzle/gates/BaseGateTriggerBall.h"

namespace eng {
class ParticleSystem;
class Routine;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace ropefall {

class GateRwAdsHandler;

class GateScale : public BaseGateTriggerBall {
 public:
  eng::Ref<eng::SpriteRenderer> model;
  eng::Color color2To4 = eng::Color::White();
  eng::Color color5To6 = eng::Color::White();
  eng::Color colorBigger7 = eng::Color::White();
  eng::Ref<eng::ParticleSystem> vfxBonus;
  eng::Ref<eng::GameObject> vfxBonusTrail;
  float followSpeed = 8;  // world units per second of the bonus trail
  eng::Ref<GateRwAdsHandler> gateRwAdsHandler;

  GateScale() { gateType = GateType::ScaleGate; }
  // A clone runs no bonus flight of its own yet.
  GateScale(const GateScale& other);

  using BaseGateTriggerBall::Init;  // the drawn or authored value
  void Init(int value) override;
  int CurrentScale() const { return CurrentValue; }
  // The model's colour for the value: up to 4, 5 and 6, 7 and more.
  void SetColorForValue();
  // The trail flies from `origin` to the gate, then the value becomes `value`. Nothing for a
  // gate authored as covered.
  void InitBonus(eng::Transform* origin, int value);
  bool IsBonusFlying() const;
  // The badge offers the value times `value`; a watched ad applies it.
  void ShowRwAds(float value);
  void HideRwAds();

  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<GateScale>& t);

 private:
  eng::Routine BonusFlight(eng::Vec3 start, int value);

  eng::RoutineHandle _flight;
};

}  // namespace ropefall
