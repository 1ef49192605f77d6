/*
 * Raises ghosts from fallen enemies through a SummonerManager and counts down how many are left.
 * OnCreate refills the count, OnCharacterDie spends it, and turn starts and wave ends register the
 * raised ghosts. Without a summoner these steps are skipped.
 */
#include "battle/heroes/Hero01Range.h"

#include "battle/summons/SummonerManager.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

int Hero01Range::MaxSummonCount() const {
  const SummonerManager* ghosts = summoner.Get();
  return ghosts ? ghosts->maxSummonCount : 0;
}

void Hero01Range::OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) {
  BaseHeroRange::OnCreate(statInfo, posBegin);
  if (SummonerManager* ghosts = summoner.Get()) ghosts->OnCreate();
  // Read after the manager's own OnCreate, so a limit set there is respected.
  currentSummonCount = MaxSummonCount();
}

void Hero01Range::OnEnable() {
  BaseHeroRange::OnEnable();
  GameSignal::Battle().OnCharacterDie.AddListener(this, &Hero01Range::OnCharacterDie);
  GameSignal::Battle().OnEndWaveBattle.AddListener(this, &Hero01Range::OnEndWaveBattle);
}

void Hero01Range::OnDisable() {
  GameSignal::Battle().OnCharacterDie.RemoveListener(this, &Hero01Range::OnCharacterDie);
  GameSignal::Battle().OnEndWaveBattle.RemoveListener(this, &Hero01Range::OnEndWaveBattle);
  BaseHeroRange::OnDisable();
}

bool Hero01Range::GhostsEnabled() {
  // Read at each signal, so a stat raised in mid-battle counts from the next death or turn.
  return characterStats[CharacterStatType::SummonGhost].currentValue > 0;
}

void Hero01Range::OnCharacterDie(BaseCharacter* unit) {
  SummonerManager* ghosts = summoner.Get();
  if (!ghosts || !unit || !GhostsEnabled() || currentSummonCount <= 0) return;
  if (unit->Team() != TeamId::Enemy || unit->Type() == CharacterType::EnemyBoss) return;
  // Deaths that fail any check cost nothing; the count drops only once a summon is attempted. With
  // a limit of 3, deaths after the third attempt are ignored until OnCreate runs again.
  if (!ghosts->CanSummonExtra()) return;
  ghosts->TrySummon(this, unit->GetTransform()->Position().XY());
  --currentSummonCount;
}

void Hero01Range::OnBeginTurnAttack(BattleTurn) {
  if (SummonerManager* ghosts = summoner.Get(); ghosts && GhostsEnabled())
    ghosts->RegisterSummonedHero();
}

// The turn value is only there to fill the parameter, which OnBeginTurnAttack ignores.
void Hero01Range::OnEndWaveBattle() { OnBeginTurnAttack(BattleTurn::Hero); }

void Hero01Range::Reflect(eng::TypeBuilder<Hero01Range>& t) {
  t.Base<BaseHeroRange>();
  t.Field("summoner", &Hero01Range::summoner);
}

ENG_REGISTER_TYPE(Hero01Range);

}  // namespace ropefall
