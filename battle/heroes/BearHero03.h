#pragma once
// Hero 3's bear: a melee ally that walks to its target at speedMove / GameSpeed units a second
// (slower at a higher battle speed), swipes every living enemy at once and makes each bleed,
// then walks back in 0.5 s / GameSpeed. It attacks once a turn, takes the health and stat
// spells while it lives, and hears neither turn starts nor spell effects.
//
// Mad bear: while the hero's MadBear is above 0 every bear's attack and health are multiplied
// by MadBear + 1, it grows to scaleSizeOfMad and wears the mad skin; a bear made later starts
// mad, one already standing turns mad with its evolve animation. Buying the spell again
// multiplies again; nothing turns a mad bear back within a battle.

#include <string>

#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/heroes/ISummonCharacter.h"

namespace eng {
class GameObject;
}

namespace ropefall {

class SOBaseSpellItem;

class BearHero03 : public BaseHeroMelee, public ISummonCharacter {
 public:
  static constexpr float kWalkBackTime = 0.5f;
  static constexpr float kGrowTime = 1;

  eng::Ref<eng::GameObject> particleMadBear;
  float scaleSizeOfMad = 1.3f;
  std::string skinMadBear;
  std::string skinDefault;

  BearHero03() = default;
  BearHero03(const BearHero03& other);

  bool CanMultiAttack() override { return false; }
  void OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) override;
  void TurnAttack() override;
  void MoveToAttack() override;
  void MoveBackAfterAttack() override;
  void Summon() override {}
  void OnUsingSpell(SOBaseSpellItem* spell);
  void MadBearStatus(bool isCreate);
  void CalculateStat();
  void ChangeSkin(const std::string& skinName);

  void OnEnable() override;
  void OnDisable() override;

  std::vector<StateID> RequiredStates() const override { return {StateID::Evolve}; }

  static void Reflect(eng::TypeBuilder<BearHero03>& t);
};

}  // namespace ropefall
