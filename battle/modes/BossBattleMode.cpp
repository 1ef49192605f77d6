/*
 * Drives a boss fight from the walk-in to the result popup, mostly through callbacks.
 * OnBeginBattle resets the counters, fills the field and starts the walk-in, whose end asks for
 * the puzzle. SetBattleStateIsBattle then opens the spell choice, and SpellsDone starts the turn
 * loop inherited from the base. Damage signals add up in totalDmg until OnCharacterDie finds the
 * main hero dead and hands the score to the popup. Delayed steps capture the battle session number
 * and a reference to the mode, and give up when either is gone, so a late timer cannot touch the
 * next battle.
 */
#include "battle/modes/BossBattleMode.h"

#include <string>

#include "battle/front/BattleController.h"
#include "battle/front/BattlePopups.h"
#include "battle/front/BattleSession.h"
#include "battle/front/BossBattleInfo.h"
#include "battle/front/GamePuzzleFront.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/BallBattleController.h"
#include "battle/road/BackgroundController.h"
#include "battle/units/BaseCharacter.h"
#include "data/backgrounds/SOBackground.h"
#include "data/player/PlayerModel.h"
#include "data/spells/SOSpells.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "services/analytics/AnalyticsService.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "Battle";

const BossBattleInfo* SelectedBoss() {
  BattleController* front = BattleController::Instance();
  return front ? front->bossBattleInfo() : nullptr;
}
}  // namespace

// The score listener sits beside the base's own wiring and must be removed in OnDisable with the
// same object and method, or hits would still be counted while the mode is inactive.
void BossBattleMode::OnEnable() {
  BaseBattleMode::OnEnable();
  GameSignal::Battle().OnAttackBossBattle.AddListener(this, &BossBattleMode::OnAttackBossBattle);
}

void BossBattleMode::OnDisable() {
  BaseBattleMode::OnDisable();
  GameSignal::Battle().OnAttackBossBattle.RemoveListener(this, &BossBattleMode::OnAttackBossBattle);
}

void BossBattleMode::OnBeginBattle() {
  // The session has to begin before Current() is captured below; otherwise the delayed steps would
  // hold the previous number and stop at their first check.
  BattleSession::Begin();
  totalDmg = 0;
  _wave = 0;
  _currentStage = 0;
  _currentBattleState = BattleState::Move;
  _turnLoop.SetTurn(BattleTurn::Hero);
  IsBattleActive = true;
  if (SOBackground* looks = SOBackground::Instance())
    if (SOBackgroundItem* look = looks->CurrentDataBG()) soEnemyData = look->soEnemyData;
  GameSignal::UI().OnUpDateWaveText.Dispatch(1, 1);
  GameSignal::UI().OnAttackBossBattle.Dispatch(0.f);
  // The order matters: clearing after a spawn would send the new units back to the pool, and
  // SpawnEnemy reads the attack of the hero that SpawnHero creates.
  ClearAll();
  SpawnHero();
  eng::Log::Info("Spawn Hero");
  SpawnEnemy();
  GamePuzzleFront::InitAmountBall();
  eng::Ref<BossBattleMode> self(this);
  const uint64_t session = BattleSession::Current();
  // The callback runs 1 s after the boss starts sliding and then waits kAfterWalkIn once more, so
  // the puzzle is requested about 2 s after the slide begins.
  MoveBeginBossBattle(BattleState::Battle, [self, session] {
    GameExtension::TimeOut(
        nullptr,
        [self, session] {
          if (!self || !BattleSession::Still(session)) return;
          GamePuzzleFront::InitPuzzle([self] {
            if (BossBattleMode* mode = self.Get()) mode->SetBattleStateIsPuzzle();
          });
        },
        kAfterWalkIn);
  });
  // The puzzle map is prepared alongside the walk-in, not after it. The session is tested again in
  // the inner callback because the battle can end between the two map steps.
  GameExtension::Wait2NewFrame(this, [session] {
    if (!BattleSession::Still(session)) return;
    GamePuzzleFront::SpawnMapPuzzleBeginBattle([session] {
      if (BattleSession::Still(session)) GamePuzzleFront::SpawnMapPuzzle();
    });
  });
  BattleController* front = BattleController::Instance();
  const SOBossBattleItem* boss = front ? front->soBossBattleItem() : nullptr;
  AnalyticsService::LogEventsAPI(
      "play_mode_boss",
      {{"type", eng::EnumName(boss ? boss->bossBattleType : BossBattleType::Boss1)},
       {"level", CurrentLevelCampaign() + 1}});
}

// A missing boss record, place or template leaves the enemy list empty and the rest of the opening
// still runs.
void BossBattleMode::SpawnEnemy() {
  const BossBattleInfo* info = SelectedBoss();
  eng::Transform* slot = lstPosBoss.empty() ? nullptr : lstPosBoss.front().Get();
  if (!info || !slot) {
    eng::Log::Error(kTag, "no event boss is selected, or the battle has no boss place");
    return;
  }
  // With the place at x = 3 and a road distance of 10, the boss appears at x = -7, and the later
  // scroll of 10 brings it to 3.
  const eng::Vec3 position = slot->Position() - eng::Vec3{MoveDistanceRoad(), 0, 0};
  BaseCharacter* boss =
      SpawnUnit(info->EnemyUnitInfo.unitTemplate, posSpawnEnemy.Get(), position, "the event boss");
  if (!boss) return;
  // The clone keeps the attack written below out of the shared record. A hero base attack of 200
  // with PercentStatAtkBase 1.5 gives 300; without a hero or an Atk entry the record's own value
  // stays.
  CharacterStatInfo stats = info->EnemyUnitInfo.statInfo.Clone();
  BaseHeroCharacter* hero = CurrentHero();
  if (BaseStat* atk = stats.Find(CharacterStatType::Atk); atk && hero)
    atk->initValue =
        hero->characterStats[CharacterStatType::Atk].initValue * info->PercentStatAtkBase;
  boss->OnCreate(stats, slot);
  boss->SetSortingOrder(kBossSortingOrder);
  boss->GetGameObject()->SetName("Enemy_Boss");
  _enemyCharacters.emplace_back(boss);
}

// Two scrolls run one after the other: the first moves with the heroes walking and carries no
// unit, the second carries the boss. The boss must already be in _enemyCharacters when the first
// one ends.
void BossBattleMode::MoveBeginBossBattle(BattleState battleState, std::function<void()> callback) {
  _currentBattleState = BattleState::Move;
  for (size_t i = 0; i < _heroCharacters.size(); ++i)
    if (BaseHeroCharacter* hero = _heroCharacters[i].Get())
      hero->ForceSetState(StateID::Move, nullptr);
  eng::Ref<BossBattleMode> self(this);
  const uint64_t session = BattleSession::Current();
  auto walkedIn = [self, session, battleState, callback = std::move(callback)] {
    BossBattleMode* mode = self.Get();
    if (!mode || !BattleSession::Still(session)) return;
    std::vector<eng::Transform*> carried;
    for (size_t i = 0; i < mode->_heroCharacters.size(); ++i)
      if (BaseHeroCharacter* hero = mode->_heroCharacters[i].Get())
        hero->ForceSetState(StateID::Idle, nullptr);
    for (const eng::Ref<BaseCharacter>& enemy : mode->_enemyCharacters)
      if (BaseCharacter* unit = enemy.Get()) {
        unit->ForceSetState(StateID::Move, nullptr);
        carried.push_back(unit->GetTransform());
      }
    if (BackgroundController* road = mode->backgroundController.Get())
      road->AddMoveTogetherBg(carried);
    // The 1 s does not wait for the boss's slide to end.
    GameExtension::TimeOut(
        nullptr,
        [self, session, battleState, callback] {
          BossBattleMode* m = self.Get();
          if (!m || !BattleSession::Still(session)) return;
          // The state changes before the callback, so whatever the callback starts already sees
          // `battleState`.
          m->OnEndMove(battleState);
          if (callback) callback();
        },
        kAfterWalkIn);
  };
  BackgroundController* road = backgroundController.Get();
  // The next step still runs a frame later, so the fight opens without scenery instead of waiting
  // for a scroll that never starts.
  if (!road || !road->HasBackground()) {
    eng::Log::Warning(kTag, "no road to scroll; the units stand where they are");
    GameExtension::WaitNewFrame(this, std::move(walkedIn));
    return;
  }
  road->Move(1, eng::Ease::OutQuad, std::move(walkedIn));
}

// Listeners get the running total, not the single hit: hits of 30 and 50 send 30 and then 80.
void BossBattleMode::OnAttackBossBattle(float dmg) {
  totalDmg += dmg;
  GameSignal::UI().OnAttackBossBattle.Dispatch(totalDmg);
}

// The quest signal goes out for any unit, but the fight ends only on a player-side death that
// leaves the main hero dead. The field is not cleared here, so the hero can still be revived;
// clearing waits for OnEndBattle.
void BossBattleMode::OnCharacterDie(BaseCharacter* unit) {
  if (!unit) return;
  GameSignal::Quest().OnKillEnemy.Dispatch(QuestValue(unit->Type()));
  if (unit->Team() != TeamId::Player || !AreAllHeroDead()) return;
  BaseHeroCharacter* hero = CurrentHero();
  const float baseDmg = hero ? hero->characterStats[CharacterStatType::Atk].currentValue : 0;
  BattlePopups::OpenEndOfFightBossPopup(totalDmg, baseDmg);
  StopRoutineBattle();
}

// The flag is ignored because this mode keeps no record of a used revive.
void BossBattleMode::OnReviveHero(bool, int amount) { ReviveHero(amount, kReviveRestartDelay); }

void BossBattleMode::SetBattleStateIsBattle() {
  _currentBattleState = BattleState::Battle;
  BattlePopups::OpenSpellsPopup();
}

void BossBattleMode::SpellsDone() {
  PlayerModel::PlayerCampaignProgressInfo().UpdateWave(_wave);
  StartBattleWave();
  GamePuzzleFront::InitAmountBall();
}

// The session ends before the cleanup, so timers still pending fail their check and cannot act on
// units that went back to the pool.
void BossBattleMode::OnEndBattle() {
  IsBattleActive = false;
  BattleSession::End();
  if (BallBattleController* balls = ballBattleController.Get()) balls->OnEndBattle();
  if (SOSpells* spells = SpellUsing()) spells->ResetLevel();
  EndBattleCleanup();
}

// The fields added here are left out of reflection; they are run-time values that OnBeginBattle
// resets.
void BossBattleMode::Reflect(eng::TypeBuilder<BossBattleMode>& t) { t.Base<BaseBattleMode>(); }

ENG_REGISTER_TYPE(BossBattleMode);

}  // namespace ropefall
