/*
 * Drives a shooting hero whose first action in a hero turn can be a planting. OnBeginTurnAttack
 * raises canTrySummon; TurnAttack spends it and enters the Summon state, whose callback ThrowChit
 * asks the summoner for a seedling and flies the chit to its slot. hasSummoned is the link back:
 * TrySummon clears it, the end of the flight sets it, and the routine started by TurnAttack waits
 * for it before the ordinary shot. The callbacks given to the state, the routine and the tween
 * hold eng::Ref handles, since the objects may be gone when they run.
 */
#include "battle/heroes/Hero06Range.h"

#include <algorithm>
#include <cmath>

#include "battle/front/BattleController.h"
#include "battle/heroes/ISummonCharacter.h"
#include "battle/summons/SummonerHero06.h"
#include "data/player/PlayerModel.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

float Hero06Range::UpgradeSeedlingValue() const {
  // Reads the battle's hero stats, not this unit's own characterStats.
  return BattleController::StatHero()[CharacterStatType::UpgradeSeedling].currentValue;
}

CharacterAttackType Hero06Range::currenTypeAttackMinion() const {
  // The stat works as a switch: 0.5 and 3 both give Range, 0 gives Melee. It is read anew at each
  // planting or merge.
  return UpgradeSeedlingValue() > 0 ? CharacterAttackType::Range : CharacterAttackType::Melee;
}

ISeedlingSummoner* Hero06Range::SeedlingSummoner() { return summoner.Get(); }

void Hero06Range::OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) {
  BaseHeroRange::OnCreate(statInfo, posBegin);
  SummonerHero06* seedlings = summoner.Get();
  if (seedlings) seedlings->OnCreate();
  GameExtension::Hide(chit.Get());
  // The unit comes from a pool, so both flags are reset here; a reused hero could otherwise start
  // with a planting left over from an earlier battle.
  canTrySummon = false;
  hasSummoned = false;
  const auto& taken = PlayerModel::PlayerCampaignProgressInfo().LstSpellSaveUsed();
  const bool merged = std::any_of(taken.begin(), taken.end(), [](const SpellSaveData& spell) {
    return spell.spellType == SpellType::MergeBigSeedling;
  });
  // A resumed run that had merged starts with every slot filled; the replayed spell merges them.
  if (merged && seedlings) seedlings->TrySummonAll(this);
}

// The three listeners added here are removed one for one in OnDisable; a change to one list needs
// the same change in the other.
void Hero06Range::OnEnable() {
  BaseHeroRange::OnEnable();
  auto& battle = GameSignal::Battle();
  battle.OnUsingSpell.AddListener(this, &Hero06Range::OnUsingSpell);
  battle.OnEndWaveBattle.AddListener(this, &Hero06Range::OnEndWaveBattle);
  battle.OnBeginStageBattle.AddListener(this, &Hero06Range::OnBeginStageBattle);
}

void Hero06Range::OnDisable() {
  // Stops a flight in progress, so the tween does not go on moving the chit of a disabled hero.
  jumpAnimation.Kill();
  auto& battle = GameSignal::Battle();
  battle.OnUsingSpell.RemoveListener(this, &Hero06Range::OnUsingSpell);
  battle.OnEndWaveBattle.RemoveListener(this, &Hero06Range::OnEndWaveBattle);
  battle.OnBeginStageBattle.RemoveListener(this, &Hero06Range::OnBeginStageBattle);
  BaseHeroRange::OnDisable();
}

void Hero06Range::RegisterSeedlings() {
  if (SummonerHero06* seedlings = summoner.Get()) seedlings->RegisterSummonedHero();
}

void Hero06Range::OnBeginTurnAttack(BattleTurn currentTurn) {
  // Registration comes first and runs at the start of either side's turn; only the flag below is
  // kept for the hero's.
  RegisterSeedlings();
  SummonerHero06* seedlings = summoner.Get();
  if (currentTurn == BattleTurn::Hero && seedlings && !seedlings->IsSummonLimitReached())
    canTrySummon = true;
}

void Hero06Range::OnEndWaveBattle() { RegisterSeedlings(); }
void Hero06Range::OnBeginStageBattle() { RegisterSeedlings(); }

void Hero06Range::OnUsingSpell(SOBaseSpellItem* spell) {
  if (!spell) return;
  if (spell->spellType == SpellType::MergeBigSeedling) MergeBigSeedling();
  if (spell->spellType == SpellType::UpgradeSeedling) UpgradeSeedling();
}

void Hero06Range::MergeBigSeedling() {
  if (SummonerHero06* seedlings = summoner.Get())
    seedlings->MergeSummonedAllies(currenTypeAttackMinion());
}

void Hero06Range::UpgradeSeedling() {
  if (SummonerHero06* seedlings = summoner.Get())
    seedlings->UpgradeSeedlingAll(CharacterAttackType::Range);
}

void Hero06Range::TurnAttack() {
  if (!canTrySummon) {
    BaseHeroRange::TurnAttack();
    return;
  }
  // Spent before the planting, so a second action in the same turn goes straight to the shot.
  canTrySummon = false;
  // Must come before the routine: TrySummon clears hasSummoned, and a true left from the previous
  // planting would end the wait at once.
  TrySummon();
  eng::Ref<Hero06Range> self(this);
  StartRoutine(IEWaitUntil([self] {
    // The qualified name skips virtual dispatch, which would lead back into this override.
    if (Hero06Range* hero = self.Get()) hero->BaseHeroRange::TurnAttack();
  }));
}

eng::Routine Hero06Range::IEWaitUntil(std::function<void()> callBack) {
  // The condition is checked again until it holds, so each way out of ThrowChit has to set
  // hasSummoned or the shot never comes.
  co_await eng::WaitUntil([this] { return hasSummoned; });
  if (callBack) callBack();
}

void Hero06Range::TrySummon() {
  hasSummoned = false;
  eng::Ref<Hero06Range> self(this);
  ForceSetState(StateID::Summon, [self] {
    if (Hero06Range* hero = self.Get()) hero->ThrowChit();
  });
}

void Hero06Range::ThrowChit() {
  eng::GameObject* seed = chit.Get();
  SummonerHero06* seedlings = summoner.Get();
  const eng::Vec3 from = PosByBullets()->Position();
  if (seed) {
    seed->GetTransform()->SetPosition(from);
    GameExtension::Show(seed);
  }
  // The summoner hands over the seedling before the chit flies; the flight only delays its
  // appearance.
  BaseCharacter* seedling = seedlings ? seedlings->TrySummon(this, GetTransform()->Position().XY(),
                                                             currenTypeAttackMinion())
                                      : nullptr;
  eng::Transform* slot = seedling ? seedling->PosBegin() : nullptr;
  if (!seed || !seedling || !slot) {
    // No slot took the seed: nothing grows, and the hero shoots as usual.
    GameExtension::Hide(seed);
    // A seedling can still exist here when only the chit or its slot is missing. It is then placed
    // at once, with a move time of 0, and told that it is summoned.
    if (seedling) {
      seedling->MoveBackBegin(nullptr, 0);
      if (auto* summon = dynamic_cast<ISummonCharacter*>(seedling)) summon->Summon();
    }
    // Set without a flight, because the routine in TurnAttack is waiting for it.
    hasSummoned = true;
    return;
  }
  // Hidden until the chit lands, so the seed and the grown seedling are not seen together.
  GameExtension::Hide(seedling->GetGameObject());
  jumpAnimation.Kill();
  eng::Ref<eng::GameObject> chitRef(seed);
  eng::Ref<BaseCharacter> grown(seedling);
  eng::Ref<Hero06Range> self(this);
  const eng::Vec3 to = slot->Position();
  // The previous position is shared between ticks; it starts at the muzzle, so the first step is
  // measured from there.
  auto last = std::make_shared<eng::Vec3>(from);
  jumpAnimation = eng::Tweens::Float(
                      0, 1, kJumpTime,
                      [chitRef, from, to, last](float t) {
                        eng::GameObject* c = chitRef.Get();
                        if (!c) return;
                        eng::Vec3 at = eng::Vec3::Lerp(from, to, t);
                        // 4t(1 - t) is 0 at both ends and 1 halfway, so with kJumpPower 2 the chit
                        // is 1.5 above the straight line at t = 0.25 and 2 above it at t = 0.5.
                        at.y += kJumpPower * 4 * t * (1 - t);
                        const eng::Vec3 motion = at - *last;
                        *last = at;
                        c->GetTransform()->SetPosition(at);
                        // Turns the chit along its last step: a step of (1, 1) gives 45 degrees,
                        // and a falling step gives a negative angle.
                        c->GetTransform()->SetRotation(std::atan2(motion.y, motion.x) * kRadToDeg);
                      })
                      .SetTarget(seed)
                      .OnComplete([chitRef, grown, self] {
                        GameExtension::Hide(chitRef.Get());
                        if (BaseCharacter* s = grown.Get()) {
                          s->MoveBackBegin(nullptr, 0);
                          GameExtension::Show(s->GetGameObject());
                          if (auto* summon = dynamic_cast<ISummonCharacter*>(s)) summon->Summon();
                        }
                        // Set even when the seedling has gone during the flight, so the hero still
                        // takes its shot.
                        if (Hero06Range* hero = self.Get()) hero->hasSummoned = true;
                      });
}

void Hero06Range::Reflect(eng::TypeBuilder<Hero06Range>& t) {
  t.Base<BaseHeroRange>();
  t.Field("summoner", &Hero06Range::summoner);
  t.Field("chit", &Hero06Range::chit);
}

ENG_REGISTER_TYPE(Hero06Range);

}  // namespace ropefall
