/*
 * Shows a multiplier whose colour follows its value, and raises that value in two ways. InitBonus
 * starts a routine that moves a trail to the gate frame by frame, and ShowRwAds registers a
 * callback with the badge. Both end in Init(value), so the value, text and colour change together.
 */
#include "puzzle/gates/GateScale.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "puzzle/bonuses/GateRwAdsHandler.h"

namespace ropefall {

GateScale::GateScale(const GateScale& other)
    : BaseGateTriggerBall(other),
      model(other.model),
      color2To4(other.color2To4),
      color5To6(other.color5To6),
      colorBigger7(other.colorBigger7),
      vfxBonus(other.vfxBonus),
      vfxBonusTrail(other.vfxBonusTrail),
      followSpeed(other.followSpeed),
      gateRwAdsHandler(other.gateRwAdsHandler) {}

void GateScale::Init(int value) {
  BaseGateTriggerBall::Init(value);
  // Comes after the base Init, which stores the CurrentValue the colour is chosen from.
  SetColorForValue();
}

void GateScale::SetColorForValue() {
  eng::SpriteRenderer* sprite = model.Get();
  if (!sprite) return;
  if (CurrentValue <= 4)
    sprite->SetColor(color2To4);
  else if (CurrentValue <= 6)
    sprite->SetColor(color5To6);
  else
    sprite->SetColor(colorBigger7);
}

void GateScale::InitBonus(eng::Transform* origin, int value) {
  if (isGateSecret) return;
  // Only one flight runs at a time; a new one replaces the old, whose value is then never applied.
  StopRoutine(_flight);
  // Without an origin the trail starts on the gate itself, so the flight ends at its first
  // distance check.
  const eng::Vec3 start = origin ? origin->Position() : GetTransform()->Position();
  _flight = StartRoutine(BonusFlight(start, value));
}

bool GateScale::IsBonusFlying() const { return eng::Routines::IsRunning(_flight); }

eng::Routine GateScale::BonusFlight(eng::Vec3 start, int value) {
  eng::Ref<GateScale> self(this);
  eng::Ref<eng::GameObject> trail = vfxBonusTrail;
  if (eng::GameObject* t = trail.Get()) {
    t->GetTransform()->SetPosition(start);
    // Detached with its world position kept, so that a moving gate does not drag the trail along.
    t->GetTransform()->SetParent(nullptr, true);
    t->SetActive(true);
  }
  for (;;) {
    // Looked up anew after every frame's wait, since the gate or the trail can be destroyed in
    // between. A lost gate ends the routine; a lost trail only ends the flight, and the value is
    // still applied.
    GateScale* gate = self.Get();
    eng::GameObject* t = trail.Get();
    if (!gate) co_return;
    if (!t) break;
    const eng::Vec2 here = t->GetTransform()->Position().XY();
    const eng::Vec2 goal = gate->GetTransform()->Position().XY();
    const eng::Vec2 gap = goal - here;
    if (gap.Length() <= 0.2f) break;
    const float reach = gate->followSpeed * eng::Time::DeltaTime();
    // The last step is cut to the remaining gap so the trail cannot overshoot: at speed 8 and a
    // 0.05 second frame the reach is 0.4, so a gap of 0.3 is covered exactly.
    const eng::Vec2 step = gap.Length() <= reach ? gap : gap.Normalized() * reach;
    t->GetTransform()->SetPosition(eng::Vec3(here + step));
    co_await eng::NextFrame();
  }
  GateScale* gate = self.Get();
  if (!gate) co_return;
  if (eng::GameObject* t = trail.Get()) {
    t->GetTransform()->SetParent(gate->GetTransform(), false);
    t->GetTransform()->SetLocalPosition({0, 0, 0});
    t->SetActive(false);
  }
  gate->Init(value);
  if (eng::ParticleSystem* vfx = gate->vfxBonus.Get()) vfx->Play();
}

void GateScale::ShowRwAds(float value) {
  GateRwAdsHandler* badge = gateRwAdsHandler.Get();
  if (!badge) return;
  badge->SetRwText(value);
  eng::Ref<GateScale> self(this);
  badge->ShowAds([self, value] {
    GateScale* gate = self.Get();
    if (!gate) return;
    if (eng::ParticleSystem* vfx = gate->vfxBonus.Get()) vfx->Play();
    // Uses the value at the time of the callback, and the cast drops the fraction: 3 times 1.5 is
    // 4.5, which becomes 4.
    gate->Init(static_cast<int>(static_cast<float>(gate->CurrentValue) * value));
  });
}

void GateScale::HideRwAds() {
  if (GateRwAdsHandler* badge = gateRwAdsHandler.Get()) badge->HideAds();
}

void GateScale::OnDisable() {
  // A flight cut short by the map leaving play leaves the value as it was; the trail goes back
  // to the gate rather than hang where it stopped.
  if (eng::GameObject* t = vfxBonusTrail.Get();
      t && t->GetTransform()->Parent() != GetTransform()) {
    t->GetTransform()->SetParent(GetTransform(), false);
    t->GetTransform()->SetLocalPosition({0, 0, 0});
    t->SetActive(false);
  }
}

void GateScale::Reflect(eng::TypeBuilder<GateScale>& t) {
  t.Base<BaseGateTriggerBall>();
  t.Field("model", &GateScale::model);
  t.Field("color2To4", &GateScale::color2To4);
  t.Field("color5To6", &GateScale::color5To6);
  t.Field("colorBigger7", &GateScale::colorBigger7);
  t.Field("vfxBonus", &GateScale::vfxBonus);
  t.Field("vfxBonusTrail", &GateScale::vfxBonusTrail);
  t.Field("followSpeed", &GateScale::followSpeed);
  // The key starts with a capital, unlike the member, and has to match the map data.
  t.Field("GateRwAdsHandler", &GateScale::gateRwAdsHandler);
}

ENG_REGISTER_TYPE(GateScale);

}  // namespace ropefall
