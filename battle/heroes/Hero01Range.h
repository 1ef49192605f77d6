#pragma once
// Hero 1, the archer: shoots from its place (Hero01AttackState) and, with the ghost spell,
// raises a ghost where an enemy other than a boss falls, at most its summoner's limit of
// ghosts in a whole battle, dead ones counted. A raised ghost joins the hero list at the next
// turn start or wave end.

#include "battle/heroes/BaseHeroCharacter.h"

namespace ropefall {

class SummonerManager;

class Hero01Range : public BaseHeroRange {
 public:
  eng::Ref<SummonerManager> summoner;
  int currentSummonCount = 0;  // ghosts still to raise in this battle

  int MaxSummonCount() const;

  void OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBeginTurnAttack(BattleTurn currentTurn) override;
  void OnCharacterDie(BaseCharacter* unit);
  void OnEndWaveBattle();

  static void Reflect(eng::TypeBuilder<Hero01Range>& t);

 private:
  bool GhostsEnabled();
};

}  // namespace ropefall
