/*
 * Selects a battle mode and routes questions about the battle to it. Static getters find the mode
 * through Mode(), instance getters through CurrentMode(), and both end in CurrentBaseMode(), which
 * holds the selection. Two small adapters, Front and PuzzleSide, offer the same answers to game
 * data and the puzzle; they are installed in OnEnable and taken out in OnDisable or the
 * destructor. SetCurrentModeType should come before the battle starts, since until then the first
 * listed mode answers.
 */
#include "battle/front/BattleController.h"

#include "battle/front/BossBattleInfo.h"
#include "battle/front/GamePuzzleFront.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/BaseBattleMode.h"
#include "data/player/PlayerModel.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "puzzle/links/PuzzleBattle.h"
#include "services/ads/AdsGameData.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "Battle";

// The cached front is tried first and Instance() only when there is none. A null result sends each
// static getter to its own fallback.
IBaseBattleMode* Mode() {
  BattleController* front = BattleController::CachedInstance();
  if (!front) front = BattleController::Instance();
  return front ? front->CurrentMode() : nullptr;
}

template <class T>
T& Empty() {
  // One shared object per type, emptied on every call, so entries a caller added to an earlier
  // fallback list do not come back as heroes, enemies or spells.
  static T empty;
  empty.clear();
  return empty;
}
}  // namespace

// What game data sees of the battle: the front's answers through the data layer's interface.
class BattleController::Front final : public IBattleFront {
 public:
  // The adapter keeps a plain reference to its owner. That holds because the controller owns the
  // adapter, which therefore cannot outlive it.
  explicit Front(BattleController& owner) : _owner(owner) {}
  BaseCharacterStats& StatHero() override { return BattleController::StatHero(); }
  IBattleHero* CurrentHero() override { return BattleController::CurrentHero(); }
  std::vector<SOBaseSpellItem*>& CurrentSpellOwns() override {
    return BattleController::CurrentSpellOwns();
  }
  bool IsFinalWave() override { return BattleController::IsFinalWave(); }
  float ProgressWave() override { return _owner.ProgressWave(); }
  BattleModeType CurrentModeType() override { return _owner.currentModeType(); }
  SOSpells* SpellUsing() override { return BattleController::SpellUsing(); }
  void SpawnHeroSupport() override { _owner.SpawnHeroSupport(); }
  void DeSpawnHeroSupport() override { _owner.DeSpawnHeroSupport(); }
  int TotalBallPuzzle() override { return GamePuzzleFront::TotalBallPuzzle(); }

 private:
  BattleController& _owner;
};

// What the puzzle sees of the battle: the wave, the puzzle state, the hand-back and the hero.
class BattleController::PuzzleSide final : public IPuzzleBattle {
 public:
  explicit PuzzleSide(BattleController& owner) : _owner(owner) {}
  BattleModeType CurrentModeType() override { return _owner.currentModeType(); }
  int CurrentWave() override { return _owner.CurrentWave(); }
  int TotalWave() override { return _owner.TotalWave(); }
  bool IsPuzzleState() override {
    return BattleController::CurrentBattleState() == BattleState::Puzzle;
  }
  void SetBattleStateIsBattle() override { _owner.SetBattleStateIsBattle(); }
  // Unlike StatHero, this returns null without a hero and logs nothing, so the puzzle can tell a
  // missing hero from one with empty stats.
  BaseCharacterStats* HeroStats() override {
    BaseHeroCharacter* hero = BattleController::CurrentHero();
    return hero ? &hero->characterStats : nullptr;
  }
  void HealHero(float fraction) override {
    if (BaseHeroCharacter* hero = BattleController::CurrentHero())
      hero->ApplyHealthIncrease(false, fraction);
  }
  eng::Transform* HeroTransform() override {
    BaseHeroCharacter* hero = BattleController::CurrentHero();
    return hero ? hero->MyTransform() : nullptr;
  }
  int BossBallPuzzleBegin() override {
    const SOBossBattleItem* boss = _owner.soBossBattleItem();
    // With no boss selected, the qualified call uses the interface's own default count.
    return boss ? boss->ballPuzzleBegin : IPuzzleBattle::BossBallPuzzleBegin();
  }

 private:
  BattleController& _owner;
};

void GameModeInfo::Reflect(eng::TypeBuilder<GameModeInfo>& t) {
  t.Field("type", &GameModeInfo::type);
  t.Field("gameMode", &GameModeInfo::gameMode);
}

BattleController::BattleController()
    : _front(std::make_unique<Front>(*this)), _puzzleSide(std::make_unique<PuzzleSide>(*this)) {}

// The copy takes over the mode list but builds its own adapters, because those of the other
// controller refer back to that controller. The lose count, the mode type and the cached mode
// start from their defaults.
BattleController::BattleController(const BattleController& other)
    : SceneObjectSingleton(other),
      gameModeInfos(other.gameModeInfos),
      _front(std::make_unique<Front>(*this)),
      _puzzleSide(std::make_unique<PuzzleSide>(*this)) {}

BattleController::~BattleController() {
  // A slot is emptied only if it still holds this controller's adapter; a front installed later
  // must keep its place.
  if (BattleFront::Current() == _front.get()) BattleFront::Install(nullptr);
  if (PuzzleBattle::Current() == _puzzleSide.get()) PuzzleBattle::Install(nullptr);
}

void BattleController::Start() { _loseCount = 0; }

void BattleController::OnEnable() {
  BattleFront::Install(_front.get());
  // The ad rules log rewarded ads watched during a boss fight.
  eng::Ref<BattleController> self(this);
  // The probe outlives this call, so it holds a reference it can test rather than a bare pointer.
  // It answers false when the front is gone, when the battle is not active or when another mode is
  // selected.
  AdsGameData::SetBossBattleProbe([self] {
    const BattleController* front = self.Get();
    return front && front->IsBattleActive() &&
           front->currentModeType() == BattleModeType::BossBattleMode;
  });
  PuzzleBattle::Install(_puzzleSide.get());
}

void BattleController::OnDisable() {
  if (BattleFront::Current() == _front.get()) BattleFront::Install(nullptr);
  AdsGameData::SetBossBattleProbe({});
  if (PuzzleBattle::Current() == _puzzleSide.get()) PuzzleBattle::Install(nullptr);
}

BaseBattleMode* BattleController::CurrentBaseMode() {
  if (BaseBattleMode* mode = _currentMode.Get()) return mode;
  if (gameModeInfos.empty()) return nullptr;
  // Caching the first entry does not show it or change _mode, so currentModeType still returns
  // None before a selection.
  _currentMode = gameModeInfos.front().gameMode;
  return _currentMode.Get();
}

IBaseBattleMode* BattleController::CurrentMode() { return CurrentBaseMode(); }

void BattleController::SetCurrentModeType(BattleModeType mode) {
  _mode = mode;
  // Hiding comes before showing and covers the selected mode too, so choosing the running mode
  // again takes it through Hide and Show.
  for (const GameModeInfo& info : gameModeInfos)
    if (BaseBattleMode* m = info.gameMode.Get()) m->Hide();
  // Dropped before the search, so a type missing from the list cannot leave the previous mode
  // selected.
  _currentMode.Reset();
  for (const GameModeInfo& info : gameModeInfos) {
    if (info.type != mode) continue;
    _currentMode = info.gameMode;
    // The first entry of a type wins; later duplicates are hidden but never shown.
    break;
  }
  // The error branch covers both a type that is not listed and a listed entry whose mode object is
  // gone.
  if (BaseBattleMode* selected = _currentMode.Get())
    selected->Show();
  else
    eng::Log::Error(kTag, "no battle mode is listed for " + eng::EnumName(mode));
}

bool BattleController::IsModeValid(BattleModeType ModeValid) const {
  // None acts as a wildcard that fits whichever mode is selected.
  return ModeValid == BattleModeType::None || ModeValid == _mode;
}

std::vector<eng::Ref<BaseHeroCharacter>>& BattleController::HeroCharacters() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->HeroCharacters() : Empty<std::vector<eng::Ref<BaseHeroCharacter>>>();
}

std::vector<eng::Ref<BaseCharacter>>& BattleController::EnemyCharacters() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->EnemyCharacters() : Empty<std::vector<eng::Ref<BaseCharacter>>>();
}

std::vector<SOBaseSpellItem*>& BattleController::CurrentSpellOwns() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->CurrentSpellOwns() : Empty<std::vector<SOBaseSpellItem*>>();
}

eng::Transform* BattleController::BulletHolder() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->BulletHolder() : nullptr;
}

eng::Transform* BattleController::VfxHolder() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->VfxHolder() : nullptr;
}

BattleState BattleController::CurrentBattleState() {
  IBaseBattleMode* mode = Mode();
  // Move stands in when there is no mode, so IsPuzzleState is false outside a battle.
  return mode ? mode->CurrentBattleState() : BattleState::Move;
}

TextFly* BattleController::TextFly() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->TextFly() : nullptr;
}

StatFly* BattleController::StatFly() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->StatFly() : nullptr;
}

SOSpells* BattleController::SpellUsing() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->SpellUsing() : nullptr;
}

eng::Transform* BattleController::posSpawnHeroSummoner() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->posSpawnHeroSummoner() : nullptr;
}

SOCampaign* BattleController::SoCampaign() {
  IBaseBattleMode* mode = Mode();
  return mode ? mode->SoCampaign() : nullptr;
}

BaseHeroCharacter* BattleController::CurrentHero() {
  std::vector<eng::Ref<BaseHeroCharacter>>& heroes = HeroCharacters();
  // The list may hold an entry whose unit is gone; Get then returns null, so callers must test the
  // result even when the list is not empty.
  return heroes.empty() ? nullptr : heroes.front().Get();
}

BaseCharacterStats& BattleController::StatHero() {
  if (BaseHeroCharacter* hero = CurrentHero()) return hero->characterStats;
  static BaseCharacterStats none;
  eng::Log::Warning(kTag, "the hero's stats were asked with no hero on the field");
  // The shared record is reset on each call, so values written to it earlier are lost. A reference
  // kept from a previous call sees the same reset.
  none = BaseCharacterStats();
  return none;
}

BaseCharacter* BattleController::CurrentEnemy() {
  std::vector<eng::Ref<BaseCharacter>>& enemies = EnemyCharacters();
  return enemies.empty() ? nullptr : enemies.front().Get();
}

bool BattleController::IsFinalWave() {
  BattleController* front = Instance();
  // Waves count from 0: with 5 waves this is true at index 4. Without a mode both values are 0,
  // and 0 == 1 gives false.
  return front && front->TotalWave() == front->CurrentWave() + 1;
}

int BattleController::CurrentWave() const {
  // CurrentMode is not const because it may cache the first listed mode, so the const getters cast
  // to reach it.
  auto* mode = const_cast<BattleController*>(this)->CurrentMode();
  return mode ? mode->CurrentWave() : 0;
}

int BattleController::TotalWave() const {
  auto* mode = const_cast<BattleController*>(this)->CurrentMode();
  return mode ? mode->TotalWave() : 0;
}

int BattleController::CurrentStage() const {
  auto* mode = const_cast<BattleController*>(this)->CurrentMode();
  return mode ? mode->CurrentStage() : 0;
}

int BattleController::TotalStage() const {
  auto* mode = const_cast<BattleController*>(this)->CurrentMode();
  return mode ? mode->TotalStage() : 0;
}

bool BattleController::IsBattleActive() const {
  auto* mode = const_cast<BattleController*>(this)->CurrentMode();
  return mode && mode->isBattleActive();
}

int BattleController::CurrentLevelCampaign() const {
  // Read from the player's saved data, so it needs no mode and works before a selection.
  return PlayerModel::PlayerCampaignInfo().playerCurrentLevelCampaign;
}

float BattleController::ProgressWave() const {
  const int total = TotalWave();
  // The casts prevent integer division, and the test keeps a total of 0 from dividing. At wave
  // index 2 of 5 the result is 0.4; the last wave, index 4, gives 0.8, not 1.
  return total > 0 ? static_cast<float>(CurrentWave()) / static_cast<float>(total) : 0.f;
}

const BossBattleInfo* BattleController::bossBattleInfo() const { return BossEvent::Current(); }

const SOBossBattleItem* BattleController::soBossBattleItem() const {
  return BossEvent::CurrentItem();
}

void BattleController::SpawnHeroSupport() {
  if (IBaseBattleMode* mode = CurrentMode()) mode->SpawnHeroSupport();
}

void BattleController::DeSpawnHeroSupport() {
  if (IBaseBattleMode* mode = CurrentMode()) mode->DeSpawnHeroSupport();
}

void BattleController::SetBattleStateIsBattle() {
  // Without a mode the request is dropped silently, as with the two support hero calls above.
  if (IBaseBattleMode* mode = CurrentMode()) mode->SetBattleStateIsBattle();
}

void BattleController::Reflect(eng::TypeBuilder<BattleController>& t) {
  // Only the mode list is described as content; the selection and the lose count are set while the
  // game runs.
  t.Field("gameModeInfos", &BattleController::gameModeInfos);
}

ENG_REGISTER_TYPE(BattleController);

}  // namespace ropefall
