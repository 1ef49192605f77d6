/*
 * Keeps the trail effect in step with the hero's life and hands the dot bar its size at creation.
 */
#include "battle/heroes/Hero05Range.h"

#include "battle/heroes/DotBarHolder.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

void Hero05Range::ShowTrail() { PlayEffect(vfxTrail.Get()); }

void Hero05Range::OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) {
  BaseHeroRange::OnCreate(statInfo, posBegin);
  // The same field is the charge threshold in Hero05AttackState, so the dots and the readiness of
  // a volley agree.
  if (Hero05::DotBarHolder* bar = dotBarHolder.Get()) bar->OnCreate(atkCountForSpecial);
  ShowTrail();
}

void Hero05Range::OnReviveHero(int amount) {
  ShowTrail();
  BaseHeroRange::OnReviveHero(amount);
}

void Hero05Range::Die() {
  // Hidden before the base death runs; OnReviveHero shows it again.
  GameExtension::Hide(vfxTrail.Get());
  BaseHeroRange::Die();
}

void Hero05Range::Reflect(eng::TypeBuilder<Hero05Range>& t) {
  t.Base<BaseHeroRange>();
  t.Field("dotBarHolder", &Hero05Range::dotBarHolder);
  t.Field("atkCountForSpecial", &Hero05Range::atkCountForSpecial);
  t.Field("vfxTrail", &Hero05Range::vfxTrail);
}

ENG_REGISTER_TYPE(Hero05Range);

}  // namespace ropefall
