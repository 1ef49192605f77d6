/*
 * Carries a shot from launch to hit. Launch resets the flight and trail and keeps the callback for
 * the end; the collision step then stops the flight, deals the damage through the virtual
 * HitVictim, books the return to the pool and runs the callback. A derived shot can replace the
 * damage alone or the whole collision step.
 */
#include "battle/projectiles/BulletHero.h"

#include <utility>

#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "foundation/audio/AudioManager.h"

namespace ropefall {

BaseBullet* BulletHero::SetDamage(float) { return this; }

void BulletHero::PlaySound(AudioType type) {
  if (type == AudioType::None) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(type);
}

void BulletHero::Launch(std::function<void()> actionCallBack) {
  StopFlight();
  // A reused shot starts away from where it last vanished, so old trail points would draw a streak
  // between the two places.
  if (eng::TrailRenderer* trail = myTrailRenderer.Get()) trail->Clear();
  StartFlight(std::move(actionCallBack));
}

void BulletHero::OnStopByTargetDie() {
  if (_lifeTimeCount >= 0 && !_isCallingAction) Die();
}

eng::Vec3 BulletHero::HitFxPosition(eng::Vec3) const { return GetTransform()->Position(); }

void BulletHero::HitVictim() {
  if (data.aoe)
    BattleUtils::MakeAoeDamage(_myCharacter.Get(), GetAoeTargetBullet(), _targetAble.Get(), 1,
                               percentAoeDame);
  else
    BattleUtils::MakeDamageWithPercent(_myCharacter.Get(), _targetAble.Get(), 1);
}

void BulletHero::OnCollisionCharacter() {
  // The callback comes last, so whatever it starts finds the damage already dealt.
  StopFlight();
  HitVictim();
  DeSpawnNextFrame();
  RunCallbackOnce();
}

void BulletHero::Reflect(eng::TypeBuilder<BulletHero>& t) {
  t.Base<BaseBullet>();
  t.Field("myTrailRenderer", &BulletHero::myTrailRenderer);
}

ENG_REGISTER_TYPE(BulletHero);

}  // namespace ropefall
