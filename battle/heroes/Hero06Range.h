#pragma once
// Hero 6 shoots from its place and plants seedlings: at the start of every hero turn with a
// free summon slot its first action throws a seed (the chit) in an arc to that slot, where a
// seedling grows; then it shoots. The seedling joins the hero list at the next registration
// (a turn start, a stage start or a wave end), so it first acts in the next hero turn. Its
// spells make later seedlings ranged and replace the standing ones, or merge them all into one
// big seedling.
//
// A planting that finds no free slot (a summoner with fewer slots than its limit) grows
// nothing; the chit is put away and the hero shoots as usual.

#include "battle/heroes/BaseHeroCharacter.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"

namespace eng {
class GameObject;
class Routine;
}  // namespace eng

namespace ropefall {

class SOBaseSpellItem;
class SummonerHero06;

class Hero06Range : public BaseHeroRange {
 public:
  static constexpr float kJumpPower = 2;
  static constexpr float kJumpTime = 0.7f;

  eng::Ref<SummonerHero06> summoner;
  eng::Ref<eng::GameObject> chit;
  bool canTrySummon = false;  // a seedling is due at the next action
  bool hasSummoned = false;   // the current planting has finished
  eng::Tween jumpAnimation;

  SummonerHero06* Summoner() const { return summoner.Get(); }
  float UpgradeSeedlingValue() const;
  bool CanUpgradeSeedling() const { return UpgradeSeedlingValue() > 0; }
  CharacterAttackType currenTypeAttackMinion() const;

  void OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) override;
  void OnEnable() override;
  void OnDisable() override;
  void TrySummon() override;
  void OnBeginTurnAttack(BattleTurn currentTurn) override;
  void TurnAttack() override;
  void OnUsingSpell(SOBaseSpellItem* spell);
  void OnEndWaveBattle();
  void OnBeginStageBattle();
  void MergeBigSeedling();
  void UpgradeSeedling();
  ISeedlingSummoner* SeedlingSummoner() override;

  std::vector<StateID> RequiredStates() const override { return {StateID::Summon}; }

  static void Reflect(eng::TypeBuilder<Hero06Range>& t);

 private:
  eng::Routine IEWaitUntil(std::function<void()> callBack);
  // The summon state's moment: the chit flies to the new seedling's slot.
  void ThrowChit();
  void RegisterSeedlings();
};

}  // namespace ropefall
