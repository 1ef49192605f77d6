#pragma once
// Hero 5 fires rockets from its place and charges a special volley (Hero05AttackState) shown on
// its dot bar; its trail shows while it lives. With ExtraRevive its death (Hero05DieState)
// brings it back once per point instead of ending the fight.

#include "battle/heroes/BaseHeroCharacter.h"

namespace ropefall {

namespace Hero05 {
class DotBarHolder;
}

class Hero05Range : public BaseHeroRange {
 public:
  eng::Ref<Hero05::DotBarHolder> dotBarHolder;
  int atkCountForSpecial = 5;  // charge that readies a volley
  eng::Ref<eng::ParticleSystem> vfxTrail;

  Hero05::DotBarHolder* DotBarHolder() const { return dotBarHolder.Get(); }
  int AtkCountForSpecial() const { return atkCountForSpecial; }

  void OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) override;
  void OnReviveHero(int amount) override;
  void Die() override;

  static void Reflect(eng::TypeBuilder<Hero05Range>& t);

 private:
  void ShowTrail();
};

}  // namespace ropefall
