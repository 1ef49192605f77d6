/*
 * Runs a campaign chapter as waves made of stages, moving on each time the enemy list is wiped
 * out. OnCharacterDie is the hub: it rewards the kill, then picks between defeat, the next stage,
 * the next wave and victory. A next stage goes from flying balls through the road scroll straight
 * into the turn loop, while a next wave puts the puzzle and the spell choice in between. _wave and
 * _currentStage are zero-based and select both the enemy list and its stats, so they must be
 * advanced before enemies are spawned. Delayed steps check the battle session, so they die with
 * their battle.
 */
#include "battle/modes/CampaingnMode.h"

#include <algorithm>
#include <string>

#include "battle/front/BattlePopups.h"
#include "battle/front/BattleSession.h"
#include "battle/front/GamePuzzleFront.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/BallBattleController.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "data/backgrounds/SOBackground.h"
#include "data/campaign/SOCampaign.h"
#include "data/campaign/SOEnemyData.h"
#include "data/player/PlayerModel.h"
#include "data/spells/SOSpells.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "services/analytics/AnalyticsService.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "Battle";
constexpr int kBossSortingOrder = 5;

// A uniform point inside the sphere of `radius`, drawn from the battle's random source.
eng::Vec3 RandomInsideSphere(float radius) {
  // Points are drawn in the cube from -1 to 1 and redrawn when outside the unit sphere, which
  // keeps the spread even. (0.5, 0.5, 0.5) has length 0.87 and is kept; (0.9, 0.9, 0.9) has length
  // 1.56 and is redrawn. About half the draws pass, so the number of random values used varies
  // from call to call.
  for (;;) {
    const eng::Vec3 p{BattleUtils::RandomValue() * 2 - 1, BattleUtils::RandomValue() * 2 - 1,
                      BattleUtils::RandomValue() * 2 - 1};
    if (p.Length() <= 1) return p * radius;
  }
}
}  // namespace

// Null outside the chapter's range, which makes TotalStage 0 and StageEnemies null. The pointer
// leads into _waveInCampaignInfos and dies when OnBeginBattle refills that list.
const WaveInCampaignInfo* CampaingnMode::Wave() const {
  if (_wave < 0 || _wave >= TotalWave()) return nullptr;
  return &_waveInCampaignInfos[static_cast<size_t>(_wave)];
}

// The number of stages played comes from amountStage, not from the length of the stage list;
// StageEnemies checks the list's own bounds.
int CampaingnMode::TotalStage() const {
  const WaveInCampaignInfo* wave = Wave();
  return wave ? wave->amountStage : 0;
}

const std::vector<EnemyTypeInfo>* CampaingnMode::StageEnemies(int stage) const {
  const WaveInCampaignInfo* wave = Wave();
  if (!wave || stage < 0 || stage >= static_cast<int>(wave->StageInWaveInfos.size()))
    return nullptr;
  return &wave->StageInWaveInfos[static_cast<size_t>(stage)].enemyTypeInfos;
}

// `waveNumber` is one-based, so callers pass _wave + 1.
void CampaingnMode::LogWave(const char* eventId, int waveNumber) const {
  AnalyticsService::LogEventsAPI(eventId, {{"chap", ChapterNumber()}, {"type", waveNumber}});
}

void CampaingnMode::OnBeginBattle() {
  BattleSession::Begin();
  _currentBattleState = BattleState::Move;
  IsBattleActive = true;
  _turnLoop.SetTurn(BattleTurn::Hero);
  // The wave is resumed from the saved progress, but the stage is not: a resumed wave starts again
  // at stage 0.
  _wave = PlayerModel::PlayerCampaignProgressInfo().currentWave;
  _isRevived = false;
  _currentStage = 0;
  if (SOBackground* looks = SOBackground::Instance())
    if (SOBackgroundItem* look = looks->CurrentDataBG()) soEnemyData = look->soEnemyData;
  _waveInCampaignInfos.clear();
  if (SOCampaign* campaign = soCampaign.Get())
    _waveInCampaignInfos = campaign->GetDataBattle(CurrentLevelCampaign());
  if (_wave < 0 || _wave >= TotalWave()) {
    // A saved wave the chapter does not have (its content changed) starts the last wave.
    eng::Log::Warning(kTag, "the saved wave " + std::to_string(_wave) + " is not in a chapter of " +
                                std::to_string(TotalWave()) + " waves");
    // A saved wave 12 in a chapter of 10 becomes 9 and is shown as 10 of 10. The inner max keeps
    // the upper bound at 0 for an empty chapter, since std::clamp needs its low bound not above
    // its high one.
    _wave = std::clamp(_wave, 0, std::max(0, TotalWave() - 1));
  }
  GameSignal::UI().OnUpDateWaveText.Dispatch(_wave + 1, TotalWave());
  ClearAll();
  SpawnHero();
  if (const auto* enemies = StageEnemies(0)) SpawnEnemy(*enemies);
  GamePuzzleFront::InitAmountBall();
  PlayerModel::PlayerCampaignProgressInfo().UsingSpellUsed();
  GameSignal::Battle().OnBeginWaveBattle.Dispatch(TotalStage());
  eng::Ref<CampaingnMode> self(this);
  // The opening wave goes from the road straight into the turn loop, without the puzzle step of
  // later waves. Checking the mode is enough here, because Move drops its callback when the battle
  // has ended.
  Move(BattleState::Battle, [self] {
    if (CampaingnMode* mode = self.Get()) mode->StartBattleWave();
  });
  const uint64_t session = BattleSession::Current();
  GameExtension::Wait2NewFrame(this, [session] {
    if (!BattleSession::Still(session)) return;
    GamePuzzleFront::SpawnMapPuzzleBeginBattle([session] {
      if (BattleSession::Still(session)) GamePuzzleFront::SpawnMapPuzzle();
    });
  });
  LogWave("start_wave", _wave + 1);
}

// Adds one stage's enemies to _enemyCharacters without clearing it, so the previous stage must
// have been removed first. Stats are taken for the current _wave and _currentStage.
void CampaingnMode::SpawnEnemy(const std::vector<EnemyTypeInfo>& enemies) {
  SOEnemyData* catalogue = soEnemyData.Get();
  SOCampaign* campaign = soCampaign.Get();
  if (!catalogue || !campaign) {
    eng::Log::Error(kTag, "the chapter has no enemy catalogue or campaign");
    return;
  }
  std::vector<EnemyTypeInfo> ordered = enemies;
  // Higher attack types take the earlier places, and equal ones keep their order from the campaign
  // data: types 0, 2, 1, 2 become 2, 2, 1, 0. The copy is sorted so that the campaign's own list
  // stays as it was.
  std::stable_sort(
      ordered.begin(), ordered.end(), [](const EnemyTypeInfo& a, const EnemyTypeInfo& b) {
        return static_cast<int>(a.characterAttackType) > static_cast<int>(b.characterAttackType);
      });
  const float distance = MoveDistanceRoad();
  for (size_t i = 0; i < ordered.size(); ++i) {
    const EnemyTypeInfo& entry = ordered[i];
    EnemyUnitInfo* info = catalogue->GetEnemy(entry.characterType, entry.characterAttackType);
    // A skipped entry still uses up its index, so its place stays empty and the later enemies do
    // not move up. A boss uses up an index in the same way, though it stands on the boss place.
    if (!info) continue;
    const bool boss = info->characterType == CharacterType::EnemyBoss;
    eng::Transform* slot = nullptr;
    int order = kBossSortingOrder;
    if (boss) {
      slot = lstPosBoss.empty() ? nullptr : lstPosBoss.front().Get();
    } else if (i < lstPosEnemy.size()) {
      slot = lstPosEnemy[i].transform.Get();
      order = lstPosEnemy[i].indexOrderLayer;
    }
    if (!slot) {
      eng::Log::Error(kTag, "no place for enemy " + std::to_string(i) + " of the stage");
      continue;
    }
    const eng::Vec3 position = slot->Position() - eng::Vec3{distance, 0, 0};
    BaseCharacter* enemy =
        SpawnUnit(info->unitTemplate, posSpawnEnemy.Get(), position, "enemy " + std::to_string(i));
    if (!enemy) continue;
    // The unit stands one road distance back but is given the slot as its place, which the scroll
    // in Move brings it to.
    enemy->OnCreate(
        campaign->GetEnemyStat(info->statInfo, ChapterNumber(), TotalWave(), _wave, _currentStage,
                               entry.characterType, entry.characterAttackType),
        slot);
    enemy->SetSortingOrder(order);
    enemy->GetGameObject()->SetName("Enemy_" + std::to_string(i));
    _enemyCharacters.emplace_back(enemy);
  }
}

// Both bonuses are read from initValue, and a stat of 0 or less skips its call, so a hero without
// them is left unchanged.
void CampaingnMode::EquipmentKillEnemy() {
  BaseHeroCharacter* hero = CurrentHero();
  if (!hero) return;
  const float maxHp = hero->characterStats[CharacterStatType::MaxHpForEveryKills].initValue;
  if (maxHp > 0) hero->ApplyHealthIncrease(true, maxHp);
  const float heal = hero->characterStats[CharacterStatType::HeldHpEveryKill].initValue;
  if (heal > 0) hero->ApplyHealthIncrease(false, heal);
}

void CampaingnMode::SpawnBallBattleWhenCharacterDie(eng::Vec3 position) {
  BallBattleController* balls = ballBattleController.Get();
  // The last wave drops no balls, as no puzzle follows it: in a chapter of 10 that is _wave 9.
  if (!balls || TotalWave() == _wave + 1) return;
  balls->SpawnBallBattleWhenCharacterDie(position, {});
  const auto& sheet = TotalStatInfo::statHero();
  auto chance = sheet.find(CharacterStatType::EnemyDropBallChance);
  if (chance != sheet.end() && BattleUtils::Roll(chance->second.initValue))
    balls->SpawnBallBattleWhenCharacterDie(position, RandomInsideSphere(kBallScatter));
  BaseHeroCharacter* hero = CurrentHero();
  const float bonus = hero ? hero->characterStats[CharacterStatType::BonusBall].currentValue : 0;
  // A fractional bonus rounds up: 2.5 passes for i = 0, 1 and 2 and drops three balls, while 0 or
  // less drops none. These are added to the ball at the exact spot and the one won by chance.
  for (int i = 0; static_cast<float>(i) < bonus; ++i)
    balls->SpawnBallBattleWhenCharacterDie(position, RandomInsideSphere(kBallScatter));
}

void CampaingnMode::OnCharacterDie(BaseCharacter* unit) {
  if (!unit) return;
  if (unit != CurrentHero()) EquipmentKillEnemy();
  GameSignal::Quest().OnKillEnemy.Dispatch(QuestValue(unit->Type()));
  // Defeat is settled first, before any balls drop or stage advances. The popup is also told
  // whether the revive is still unused, and the field stays as it is so that a revive can continue
  // the fight.
  if (unit->Team() == TeamId::Player && AreAllHeroDead()) {
    BattlePopups::OpenWinLosePopup(false, !_isRevived);
    StopRoutineBattle();
    return;
  }
  // The position is read before the enemies are returned to the pool below, since the dead unit
  // can be one of them.
  SpawnBallBattleWhenCharacterDie(unit->GetTransform()->Position());
  if (!AreAllEnemiesDead()) {
    // While enemies remain, the heroes pick a target again, so that none keeps aiming at the unit
    // that just died.
    for (size_t i = 0; i < _heroCharacters.size(); ++i)
      if (BaseHeroCharacter* hero = _heroCharacters[i].Get()) hero->UpdateTarget();
    return;
  }
  // The loop stops before its enemies go back to the pool, so it cannot hand a turn to a returned
  // unit.
  StopRoutineBattle();
  for (const eng::Ref<BaseCharacter>& enemy : _enemyCharacters)
    if (enemy) QelPool::DeSpawn(enemy->GetGameObject());
  _enemyCharacters.clear();
  // With 3 stages, clearing stage 0 or 1 continues the wave, and clearing stage 2 falls through to
  // the end-of-wave steps.
  if (_currentStage + 1 < TotalStage()) {
    ScheduleContinuation(kNextStageDelay, &CampaingnMode::NextStage);
    return;
  }
  if (SOSpells* spells = SpellUsing()) spells->ResetLevelByWave();
  // Victory schedules no continuation; the battle stays on the cleared field with the popup open
  // until OnEndBattle.
  if (TotalWave() == _wave + 1) {
    PlayerModel::PlayerCampaignInfo().UpdateProcess(_wave + 1, CurrentLevelCampaign());
    GameSignal::Quest().OnClearWaves.Dispatch(QuestValue(1));
    BattlePopups::OpenWinLosePopup(true, !_isRevived);
    return;
  }
  LogWave("win_wave", _wave + 1);
  ScheduleContinuation(kNextWaveDelay, &CampaingnMode::NextWave);
}

// One handle holds the pending step, so a new one replaces the old, and OnEndBattle can cancel it.
// `next` is called on the mode only if the mode and its battle both still exist.
void CampaingnMode::ScheduleContinuation(float delay, void (CampaingnMode::*next)()) {
  _delayEndWave.Kill();
  eng::Ref<CampaingnMode> self(this);
  const uint64_t session = BattleSession::Current();
  _delayEndWave = eng::Tweens::DelayedCall(
      delay,
      [self, session, next] {
        CampaingnMode* mode = self.Get();
        if (mode && BattleSession::Still(session)) (mode->*next)();
      },
      true);
}

void CampaingnMode::FlyBallsThenMove(void (CampaingnMode::*afterRoad)()) {
  eng::Ref<CampaingnMode> self(this);
  const uint64_t session = BattleSession::Current();
  auto inCup = [self, session, afterRoad] {
    CampaingnMode* mode = self.Get();
    if (!mode || !BattleSession::Still(session)) return;
    mode->Move(BattleState::Battle, [self, afterRoad] {
      if (CampaingnMode* m = self.Get()) (m->*afterRoad)();
    });
  };
  // Without a ball controller the step waits a frame instead of running at once. NextStage relies
  // on this delay: it spawns its enemies after this call, and Move has to find them to carry them.
  if (BallBattleController* balls = ballBattleController.Get())
    balls->BallBattleMoveOut(inCup);
  else
    GameExtension::WaitNewFrame(this, inCup);
}

void CampaingnMode::NextStage() {
  GameSignal::Battle().OnBeginStageBattle.Dispatch();
  FlyBallsThenMove(&CampaingnMode::StartBattleWave);
  // The stage advances before the lookup and the spawn, because both the enemy list and the stats
  // depend on it.
  ++_currentStage;
  if (const auto* enemies = StageEnemies(_currentStage)) SpawnEnemy(*enemies);
}

// Runs when the road stops. The turn loop does not start here: the puzzle leads to
// SetBattleStateIsBattle, the spell choice to SpellsDone, and that starts it.
void CampaingnMode::BeginWavePuzzle() {
  GameSignal::Battle().OnBeginWaveBattle.Dispatch(TotalStage());
  eng::Ref<CampaingnMode> self(this);
  GamePuzzleFront::InitPuzzle([self] {
    if (CampaingnMode* mode = self.Get()) mode->SetBattleStateIsPuzzle();
  });
}

void CampaingnMode::NextWave() {
  // Both counters change before anything else, so the signals, the spawn and the log all refer to
  // the new wave. Leaving _wave 0, the win was logged as wave 1 and the start is logged as wave 2.
  _currentStage = 0;
  ++_wave;
  GameSignal::Quest().OnClearWaves.Dispatch(QuestValue(1));
  GameSignal::Battle().OnEndWaveBattle.Dispatch();
  PlayerModel::PlayerCampaignInfo().UpdateProcess(_wave + 1, CurrentLevelCampaign());
  if (const auto* enemies = StageEnemies(0)) SpawnEnemy(*enemies);
  FlyBallsThenMove(&CampaingnMode::BeginWavePuzzle);
  LogWave("start_wave", _wave + 1);
}

void CampaingnMode::SetBattleStateIsBattle() {
  _currentBattleState = BattleState::Battle;
  OnOpenSpellsPopup();
}

void CampaingnMode::OnOpenSpellsPopup() { BattlePopups::OpenSpellsPopup(); }

void CampaingnMode::SpellsDone() {
  // The wave is passed to the saved progress once the spells are picked, not when NextWave
  // advances it.
  PlayerModel::PlayerCampaignProgressInfo().UpdateWave(_wave);
  StartBattleWave();
  GamePuzzleFront::InitAmountBall();
}

void CampaingnMode::OnReviveHero(bool revived, int amount) {
  // The mark is set and never cleared within a battle, so a revive that passes false leaves the
  // popup's offer open, while one that passes true closes it until the next OnBeginBattle.
  if (revived) _isRevived = true;
  ReviveHero(amount, kReviveRestartDelay);
}

void CampaingnMode::OnEndBattle() {
  IsBattleActive = false;
  // The pending stage or wave step is cancelled and the session closed before the cleanup, so
  // nothing can spawn enemies onto the field being cleared.
  _delayEndWave.Kill();
  BattleSession::End();
  if (BallBattleController* balls = ballBattleController.Get()) balls->OnEndBattle();
  if (SOSpells* spells = SpellUsing()) spells->ResetLevel();
  EndBattleCleanup();
}

void CampaingnMode::Reflect(eng::TypeBuilder<CampaingnMode>& t) { t.Base<BaseBattleMode>(); }

ENG_REGISTER_TYPE(CampaingnMode);

}  // namespace ropefall
