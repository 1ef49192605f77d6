#pragma once
// Hero 6's seedling: a summoned ally that fights at range (an attack from its place) or in
// melee (the hero dash), grows with an evolve animation once planted, and takes the health
// spells the hero takes while it lives. Big seedlings are `special`.

#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/heroes/ISummonCharacter.h"
#include "engine/content/AssetRef.h"

namespace ropefall {

class SOBaseSpellItem;

enum class MinionType : int { normal = 0, special = 1 };

class MinionHero06 : public BaseHeroCharacter, public ISummonCharacter {
 public:
  eng::Ref<eng::ParticleSystem> vfxSummor;  // never read
  float speedMove = 1;                      // never read
  ::ropefall::MinionType minionType = ::ropefall::MinionType::normal;

  ::ropefall::MinionType MinionType() const { return minionType; }

  void TurnAttack() override;
  void MoveToAttack() override { DashToTarget(BaseHeroMelee::kDashTime); }
  void MoveBackAfterAttack() override { DashBackAfterAttack(BaseHeroMelee::kDashBackTime); }
  void OnBeginTurnAttack(BattleTurn) override {}
  void Summon() override;
  void OnUsingSpell(SOBaseSpellItem* spell);

  void OnEnable() override;
  void OnDisable() override;

  std::vector<StateID> RequiredStates() const override { return {StateID::Evolve}; }

  static void Reflect(eng::TypeBuilder<MinionHero06>& t);
};

}  // namespace ropefall
