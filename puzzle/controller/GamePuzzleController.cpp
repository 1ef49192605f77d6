/*
 * Runs one puzzle as a chain of callbacks: InitPuzzle starts the map's rise, OnMapArrived starts
 * the pour, and the pour's camera move opens play. Once play is open and a rope is cut, Update
 * watches the balls, and CheckEndPuzzle schedules EndPuzzle, which sinks the map and spawns the
 * next one. _phase and _endDone are the shared state that lets a late callback see that its step
 * is no longer wanted. The battle reaches all this through the Front object, which is installed
 * while the controller is enabled. Callbacks that may outlive the controller hold an eng::Ref and
 * test it before use.
 */
#include "puzzle/controller/GamePuzzleController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/front/GamePuzzleFront.h"
#include "data/backgrounds/SOBackground.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/stats/BaseCharacterStats.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/format/FormatUtils.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "progression/tutorial/TutorialBeginTheGame.h"
#include "puzzle/balls/BallPuzzle.h"
#include "puzzle/links/PuzzleBattle.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "puzzle/maps/SOMapPuzzleData.h"

namespace ropefall {

namespace {

// Maps are spawned at this height and sink back to it, so the rise in InitPuzzle runs from y = -50
// to y = 0.
constexpr float kMapBelow = -50;
// Camera heights: 2 while the cup pours and 0 while the player cuts. The battle height comes from
// posCamBattle instead.
constexpr float kCameraPouring = 2;
constexpr float kCameraPlaying = 0;
constexpr float kEndDelay = 0.5f;

std::string Text(int value) { return FormatUtils::Format(value, ""); }

// The stat's value truncated toward zero; 0 when the stats lack it.
int Truncated(float value) {
  // Converting NaN or infinity to int is undefined, so those become 0 first. 2.9 gives 2 and -2.9
  // gives -2.
  return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
}

float SheetInit(CharacterStatType type) {
  const auto& sheet = TotalStatInfo::statHero();
  auto it = sheet.find(type);
  // A stat missing from the sheet counts as 0, so callers can add the result without a check.
  return it == sheet.end() ? 0 : it->second.initValue;
}

BaseCharacterStats* HeroStats() {
  IPuzzleBattle* battle = PuzzleBattle::Current();
  return battle ? battle->HeroStats() : nullptr;
}

BaseStat* HeroStat(CharacterStatType type) {
  BaseCharacterStats* stats = HeroStats();
  // Has is asked before the stat is indexed, and null stands for both no battle stats and no such
  // stat. The pointer leads to the live stat: ApplyWaveEndEffects changes the hero through it.
  return stats && stats->Has(type) ? &(*stats)[type] : nullptr;
}

bool IsEnoughSet(EquipmentSetType set) {
  SOEquipmentData* equipment = SOEquipmentData::Instance();
  return equipment && equipment->IsEnoughSet(set);
}

// `base` + the sheet's BallBaseInCup + the hero's live MoreBall, each truncated.
int CupBase(int base) {
  const BaseStat* moreBall = HeroStat(CharacterStatType::MoreBall);
  // Truncating each part before adding matters: base 5, sheet 2.7 and MoreBall 1.5 give 5 + 2 + 1
  // = 8, while truncating the sum of 9.2 would give 9.
  return base + Truncated(SheetInit(CharacterStatType::BallBaseInCup)) +
         (moreBall ? Truncated(moreBall->currentValue) : 0);
}

}  // namespace

// What the battle calls, answered by the controller it belongs to.
class GamePuzzleController::Front final : public IGamePuzzle {
 public:
  // Keeps a plain reference to its owner, so a Front must not outlive the controller that holds it
  // in _front.
  explicit Front(GamePuzzleController& owner) : _owner(owner) {}
  int TotalBallPuzzle() override { return _owner._totalBallPuzzle; }
  void UseBall(int amount) override { _owner.UseBall(amount); }
  void BuffBallPuzzle(int amount) override { _owner.BuffBallPuzzle(amount); }
  // Worked out afresh from the current stats; it is not the cup amount, which also holds the balls
  // collected since.
  int AmountBallPuzzleBegin() override { return CupBase(_owner.amountBallPuzzle); }
  void InitAmountBall() override { _owner.InitAmountBall(); }
  void AddBallPuzzle(int amount) override { _owner.AddBallPuzzle(amount); }
  void SpawnMapPuzzleBeginBattle(std::function<void()> onComplete) override {
    _owner.SpawnMapPuzzleBeginBattle(std::move(onComplete));
  }
  void SpawnMapPuzzle() override { _owner.SpawnMapPuzzle(); }
  void InitPuzzle(std::function<void()> actionCallBack) override {
    _owner.InitPuzzle(std::move(actionCallBack));
  }
  void OnEndBattle() override { _owner.OnEndBattle(); }

 private:
  GamePuzzleController& _owner;
};

GamePuzzleController::GamePuzzleController() : _front(std::make_unique<Front>(*this)) {}

// Copies the configured fields and rightBound only. Counts, phase, balls, map and tweens start at
// their defaults, and IsFirstPlay starts true again. The clone builds its own Front, because one
// shared with the original would answer for the wrong controller. A new configured field has to be
// added here as well as in Reflect.
GamePuzzleController::GamePuzzleController(const GamePuzzleController& other)
    : SceneObjectSingleton(other),
      mainCam(other.mainCam),
      rightBound(other.rightBound),
      soMapPuzzleData(other.soMapPuzzleData),
      timeMovePuzzle(other.timeMovePuzzle),
      amountBallPuzzle(other.amountBallPuzzle),
      ballPuzzle(other.ballPuzzle),
      countBall(other.countBall),
      lineRendererForRopeSweep(other.lineRendererForRopeSweep),
      maxBallsPerFrame(other.maxBallsPerFrame),
      cupBallView(other.cupBallView),
      posInitBall(other.posInitBall),
      txtNumberBallInCup(other.txtNumberBallInCup),
      ballPuzzleHolder(other.ballPuzzleHolder),
      mapPuzzleHolder(other.mapPuzzleHolder),
      posCamBattle(other.posCamBattle),
      objDescriptPuzzle(other.objDescriptPuzzle),
      physicsSettings(other.physicsSettings),
      _front(std::make_unique<Front>(*this)) {}

GamePuzzleController::~GamePuzzleController() {
  // The front is withdrawn only if it is still this one, so a controller that goes late does not
  // remove the front another has installed. The check must come before _front is freed, or the
  // battle would keep a dangling pointer.
  if (GamePuzzleFront::Current() == _front.get()) GamePuzzleFront::Install(nullptr);
}

// --- scene life -------------------------------------------------------------------------------

void GamePuzzleController::Awake() {
  if (eng::PhysicsSettings2D* settings = physicsSettings.Get()) eng::Physics2D::Apply(*settings);
  // SpawnMapPuzzle takes its map sources from _templates, so this is opened at wake, ahead of any
  // battle.
  _templates.Open(GetTransform());
}

void GamePuzzleController::Start() {
  // The camera has to stand at the battle position before the edge is measured, as the world point
  // depends on where the camera is. Later moves through MoveCameraToY change only y, so the
  // measured x still holds.
  PlaceCameraAtBattle();
  if (eng::Camera* camera = Camera()) rightBound = camera->ViewportToWorldPoint({1, 0, 0}).x;
}

void GamePuzzleController::OnEnable() {
  GamePuzzleFront::Install(_front.get());
  GameSignal::Battle().OnBeginBattle.AddListener(this, &GamePuzzleController::OnBeginBattle);
  GameSignal::Battle().SpellsDone.AddListener(this, &GamePuzzleController::SpellsDone);
  GameSignal::Puzzle().OnBeginPuzzle.AddListener(this, &GamePuzzleController::OnBeginPuzzle);
  GameSignal::Puzzle().OnRopeSweepCut.AddListener(this, &GamePuzzleController::OnRopeSweepCut);
}

void GamePuzzleController::OnDisable() {
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &GamePuzzleController::OnBeginBattle);
  GameSignal::Battle().SpellsDone.RemoveListener(this, &GamePuzzleController::SpellsDone);
  GameSignal::Puzzle().OnBeginPuzzle.RemoveListener(this, &GamePuzzleController::OnBeginPuzzle);
  GameSignal::Puzzle().OnRopeSweepCut.RemoveListener(this, &GamePuzzleController::OnRopeSweepCut);
  if (GamePuzzleFront::Current() == _front.get()) GamePuzzleFront::Install(nullptr);
}

eng::Camera* GamePuzzleController::Camera() const {
  // An assigned camera wins; otherwise the main camera is looked up on each call, and the result
  // may still be null.
  if (eng::Camera* camera = mainCam.Get()) return camera;
  return eng::Camera::Main();
}

// --- counts -----------------------------------------------------------------------------------

int GamePuzzleController::AmountBallPuzzleBegin() {
  GamePuzzleController* puzzle = Existing();
  // Without a controller only the field's share falls to 0; the sheet and hero shares still count.
  return CupBase(puzzle ? puzzle->amountBallPuzzle : 0);
}

// Overwrites the cup amount, including what AddBallPuzzle has added to it. InitPuzzle pours the
// amount but does not clear it, so this call is what starts a new count.
void GamePuzzleController::InitAmountBall() { _amountBallPuzzle = CupBase(amountBallPuzzle); }

void GamePuzzleController::AddBallPuzzle(int amount) { _amountBallPuzzle += amount; }

void GamePuzzleController::UseBall(int amount) {
  // The total stops at 0: using 5 balls out of 3 leaves 0, not -2. There is no refusal, so a
  // caller that needs the full price must check TotalBallPuzzle first.
  _totalBallPuzzle = std::max(0, _totalBallPuzzle - amount);
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.Dispatch(_totalBallPuzzle);
}

void GamePuzzleController::BuffBallPuzzle(int amount) {
  // The signal goes out even for an amount of 0, which ApplyWaveEndEffects uses to refresh the
  // display.
  _totalBallPuzzle += amount;
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.Dispatch(_totalBallPuzzle);
}

void GamePuzzleController::CountBall() {
  // Two counts grow together but live differently: _countBall belongs to this puzzle and is
  // cleared by InitPuzzle, while _totalBallPuzzle carries on through the run.
  ++_countBall;
  ++_totalBallPuzzle;
  if (eng::TextRenderer* label = countBall.Get()) label->SetText(Text(_countBall));
  // No sound (sound off, or one less than 0.1 s ago) means no pulse either.
  if (AudioManager* audio = AudioManager::Instance())
    if (audio->PlayAudio(AudioType::SFX_BallsReceiver, 0.1f)) audio->PlayVibrate(0.5f, 0.5f);
  GameSignal::Quest().OnGetBall.Dispatch(QuestValue(1));
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.Dispatch(_totalBallPuzzle);
}

void GamePuzzleController::GetTextCountBallCollect(eng::TextRenderer* text) {
  // From here on CountBall writes to this label. Only its text is set to zero; _countBall is left
  // as it is.
  countBall = text;
  if (text) text->SetText("0");
}

// --- statics ----------------------------------------------------------------------------------

BallPuzzle* GamePuzzleController::BallPuzzleTemplate() {
  GamePuzzleController* puzzle = Existing();
  return puzzle ? puzzle->ballPuzzle.Get() : nullptr;
}

eng::Transform* GamePuzzleController::BallPuzzleHolder() {
  GamePuzzleController* puzzle = Existing();
  return puzzle ? puzzle->ballPuzzleHolder.Get() : nullptr;
}

eng::GameObject* GamePuzzleController::LineRendererForRopeSweep() {
  GamePuzzleController* puzzle = Existing();
  return puzzle ? puzzle->lineRendererForRopeSweep.Get() : nullptr;
}

int GamePuzzleController::TotalBallPuzzle() {
  GamePuzzleController* puzzle = Existing();
  return puzzle ? puzzle->_totalBallPuzzle : 0;
}

MapPuzzleInfo* GamePuzzleController::CurrentMapPuzzleInfo() {
  GamePuzzleController* puzzle = Existing();
  return puzzle ? puzzle->_currentMapPuzzleInfo.Get() : nullptr;
}

// --- battle begin and the maps ------------------------------------------------------------------

void GamePuzzleController::OnBeginBattle() {
  HideSwipeTrail();
  _mapPuzzleInfos.Refill(soMapPuzzleData.Get());
  // Set without a signal. In campaign mode the BuffBallPuzzle call below announces the new total
  // even when the bonus is 0.
  _totalBallPuzzle = 0;
  switch (PuzzleBattle::CurrentModeType()) {
    case BattleModeType::CampaignMode:
      BuffBallPuzzle(Truncated(SheetInit(CharacterStatType::ExtraBallsOnChapterStart)));
      // Comes on top of the sheet's bonus: 20.6 on the sheet with the set complete gives 20 + 500
      // = 520, announced in two steps.
      if (IsEnoughSet(EquipmentSetType::Tycoon)) BuffBallPuzzle(500);
      break;
    case BattleModeType::BossBattleMode:
      if (IPuzzleBattle* battle = PuzzleBattle::Current())
        BuffBallPuzzle(battle->BossBallPuzzleBegin());
      break;
    case BattleModeType::None:
      break;
  }
  PlaceCameraAtBattle();
  GameExtension::Hide(cupBallView.Get());
}

void GamePuzzleController::SpellsDone() {
  // The hint stays up from here until InitPuzzle announces the puzzle and OnBeginPuzzle hides it.
  GameExtension::Show(objDescriptPuzzle.Get());
  HideSwipeTrail();
}

void GamePuzzleController::OnBeginPuzzle() { GameExtension::Hide(objDescriptPuzzle.Get()); }

void GamePuzzleController::SpawnMapPuzzleBeginBattle(std::function<void()> onComplete) {
  // Only the first call spawns a warm-up map. Later calls complete at once, before this method
  // returns, so the caller must be ready for either timing.
  if (!IsFirstPlay) {
    if (onComplete) onComplete();
    return;
  }
  IsFirstPlay = false;
  SpawnMapPuzzle();
  eng::Ref<GamePuzzleController> self(this);
  // The warm-up map is remembered on its own, because _currentMapPuzzleInfo may name another map
  // by the time the wait is over. In that case only the warm-up map is despawned and the newer one
  // stays current.
  eng::Ref<MapPuzzleInfo> warmUp = _currentMapPuzzleInfo;
  GameExtension::Wait2NewFrame(this, [self, warmUp, onComplete] {
    if (GamePuzzleController* puzzle = self.Get();
        puzzle && warmUp && puzzle->_currentMapPuzzleInfo == warmUp)
      puzzle->DeSpawnMapPuzzle();
    else if (MapPuzzleInfo* map = warmUp.Get())
      QelPool::DeSpawn(map->GetGameObject());
    if (onComplete) onComplete();
  });
}

void GamePuzzleController::SpawnMapPuzzle() {
  // A map still waiting from before (a spawn asked twice) goes back first.
  if (_phase != Phase::Rising && _phase != Phase::Play) DeSpawnMapPuzzle();
  // The deck chooses the map, told whether the tutorial's rope step is done and given the
  // platform's random source.
  std::shared_ptr<eng::Prefab> map =
      _mapPuzzleInfos.Take(soMapPuzzleData.Get(), TutorialBeginTheGame::RopeStepDone(),
                           eng::Platform::Get().GetRandom());
  MapPuzzleInfo* source = _templates.For(map);
  // With no template nothing is spawned. A puzzle can still run without a map: InitPuzzle then
  // replaces the rise with a timed call.
  if (!source) return;
  MapPuzzleInfo* clone =
      QelPool::Spawn(source, eng::Vec3{0, kMapBelow, 0}, 0, mapPuzzleHolder.Get());
  // Stored before the null check, so a failed spawn also clears the reference instead of leaving
  // the previous map in it.
  _currentMapPuzzleInfo = clone;
  if (!clone) return;
  clone->InitMap();
  if (SOBackground* looks = SOBackground::Instance())
    if (SOBackgroundItem* look = looks->CurrentDataBG())
      clone->UpdateColorMap(look->_colorBackground);
}

void GamePuzzleController::DeSpawnMapPuzzle() {
  if (MapPuzzleInfo* map = _currentMapPuzzleInfo.Get()) QelPool::DeSpawn(map->GetGameObject());
  // Dropping the reference stops CurrentMapPuzzleInfo from handing out a map that has already been
  // despawned. With no map the method does nothing, so it can be called twice.
  _currentMapPuzzleInfo.Reset();
}

// --- one puzzle -------------------------------------------------------------------------------

void GamePuzzleController::InitPuzzle(std::function<void()> actionCallBack) {
  _currentBallsInFrame = 0;
  // Forgets the balls without despawning them; EndPuzzle and OnEndBattle do that through
  // ReturnBalls.
  _lstBallPuzzle.clear();
  _countBall = 0;
  // An end still pending from before has to go before _endDone is cleared, or it would fire into
  // the new puzzle and end it.
  _pendingEnd.Kill();
  _endDone = false;
  _restWatch.Reset();
  // Rising lasts until the camera has come down after the pour. Until then cuts are not counted
  // and Update does nothing.
  _phase = Phase::Rising;

  eng::GameObject* cup = cupBallView.Get();
  GameExtension::Show(cup);
  SetCupText(_amountBallPuzzle);
  _mapMove.Kill();
  if (cup) {
    // An earlier turn back to 0 hides the cup when it completes, so it is stopped before the cup
    // tips to -90 for this pour.
    eng::Tweens::KillTarget(cup->GetTransform());
    eng::Tweens::LocalRotate(cup->GetTransform(), -90, timeMovePuzzle).SetEase(eng::Ease::InQuad);
  }
  eng::Ref<GamePuzzleController> self(this);
  auto arrived = [self, actionCallBack] {
    if (GamePuzzleController* puzzle = self.Get()) puzzle->OnMapArrived(actionCallBack);
  };
  if (MapPuzzleInfo* map = _currentMapPuzzleInfo.Get()) {
    eng::Transform* t = map->GetTransform();
    const eng::Vec3 at = t->Position();
    // Only y changes; x and z are kept from where the map stands.
    _mapMove = eng::Tweens::Move(t, {at.x, 0, at.z}, timeMovePuzzle).OnComplete(arrived);
  } else {
    // Without a map the same time passes before the pour, so the puzzle still moves on and the
    // battle still gets its callback.
    _mapMove = eng::Tweens::DelayedCall(timeMovePuzzle, arrived).SetTarget(this);
  }
  MoveCameraToY(kCameraPouring, nullptr);
  // Sent last, when phase, counts and map are in place, because listeners read them: the ad offer
  // looks through the current map's gates during this call.
  GameSignal::Puzzle().OnBeginPuzzle.Dispatch();
}

void GamePuzzleController::OnMapArrived(std::function<void()> actionCallBack) {
  // If the battle or the puzzle has ended during the rise, the phase has moved on and nothing is
  // poured.
  if (_phase != Phase::Rising) return;
  SpawnBall(_amountBallPuzzle, std::move(actionCallBack));
  // The gates' signal waits for a new frame, after the pour routine has been started.
  GameExtension::WaitNewFrame(this, [] { GameSignal::Puzzle().OnInitGateCanMove.Dispatch(); });
}

bool GamePuzzleController::IsPouring() const { return eng::Routines::IsRunning(_pour); }

void GamePuzzleController::SpawnBall(int amount, std::function<void()> actionCallBack) {
  // At most one pour runs; a second call replaces the first instead of doubling the balls.
  StopRoutine(_pour);
  _pour = StartRoutine(IESpawnBall(amount, std::move(actionCallBack)));
}

// The parameters are taken by value because the coroutine outlives its caller's statement:
// references could dangle after the first wait.
eng::Routine GamePuzzleController::IESpawnBall(int amount, std::function<void()> actionCallBack) {
  co_await eng::WaitSeconds(0.15f);
  eng::Random& random = eng::Platform::Get().GetRandom();
  // The amount is fixed when the pour starts. Five balls take about 0.15 + 5 x 0.05 + 0.2 = 0.6 s
  // before the cup turns back. With 0 the loop is skipped, yet the cup still returns and play
  // still opens.
  for (int i = 0; i < amount; ++i) {
    // Template and pouring point are read again for each ball, since either may have gone during a
    // wait. Without a template the cup text still counts down.
    BallPuzzle* source = ballPuzzle.Get();
    eng::Transform* from = posInitBall.Get();
    if (source) {
      // A random sideways shift of up to 0.1 keeps the balls from all starting at the same point.
      const eng::Vec3 at =
          (from ? from->Position() : eng::Vec3{}) + eng::Vec3{random.Range(-0.1f, 0.1f), 0, 0};
      if (BallPuzzle* ball = QelPool::Spawn(source, at, 0, ballPuzzleHolder.Get())) {
        ball->Init();
        ball->EffectScale(0.75f);
      }
    }
    // Shows what is left after this ball: an amount of 5 counts 4, 3, 2, 1, 0.
    SetCupText(amount - 1 - i);
    if (AudioManager* audio = AudioManager::Instance())
      audio->PlayAudio(AudioType::SFX_SpawnBallPuzzle);
    co_await eng::WaitSeconds(0.05f);
  }
  co_await eng::WaitSeconds(0.2f);
  if (eng::GameObject* cup = cupBallView.Get()) {
    // The completion needs only the cup, so it holds a reference to that and not to the
    // controller.
    eng::Ref<eng::GameObject> cupRef(cup);
    eng::Tweens::LocalRotate(cup->GetTransform(), 0, timeMovePuzzle)
        .SetEase(eng::Ease::InQuad)
        .OnComplete([cupRef] { GameExtension::Hide(cupRef.Get()); });
  }
  co_await eng::NextFrame();
  eng::Ref<GamePuzzleController> self(this);
  // Play opens when the camera arrives, not when the last ball drops. If the puzzle has ended
  // meanwhile, the phase is no longer Rising and the battle's callback is not called.
  MoveCameraToY(kCameraPlaying, [self, actionCallBack] {
    GamePuzzleController* puzzle = self.Get();
    if (!puzzle || puzzle->_phase != Phase::Rising) return;
    puzzle->_phase = Phase::Play;
    if (actionCallBack) actionCallBack();
  });
}

void GamePuzzleController::SetCupText(int amount) {
  if (eng::TextRenderer* text = txtNumberBallInCup.Get()) text->SetText(Text(amount));
}

void GamePuzzleController::AddBallPuzzle(BallPuzzle* ball) { _lstBallPuzzle.emplace_back(ball); }

void GamePuzzleController::RemoveBallPuzzle(BallPuzzle* ball) {
  // Removes the first match and keeps the order of the others. A ball that is not listed is
  // ignored, as happens after ReturnBalls has cleared the list.
  auto it = std::find_if(_lstBallPuzzle.begin(), _lstBallPuzzle.end(),
                         [ball](const eng::Ref<BallPuzzle>& b) { return b.Get() == ball; });
  if (it != _lstBallPuzzle.end()) _lstBallPuzzle.erase(it);
}

void GamePuzzleController::OnRopeSweepCut() {
  // Cuts made while the map rises or the cup pours do not start the rest watch.
  if (_phase == Phase::Play) _restWatch.OnCut();
}

// --- the end ----------------------------------------------------------------------------------

bool GamePuzzleController::BallsAtRest() {
  // Goes by each ball's state. Balls that are gone or locked are skipped, so an empty list, or one
  // with only locked balls, counts as at rest.
  for (const eng::Ref<BallPuzzle>& ref : _lstBallPuzzle) {
    BallPuzzle* ball = ref.Get();
    if (!ball || ball->IsLock()) continue;
    if (ball->CurrentState() != BallStateType::Idle) return false;
  }
  return true;
}

// Goes by physical speed, where BallsAtRest goes by state. Update feeds this one to the rest
// watch, and CheckEndPuzzle then asks the other.
bool GamePuzzleController::BallsStill() {
  for (const eng::Ref<BallPuzzle>& ref : _lstBallPuzzle) {
    BallPuzzle* ball = ref.Get();
    if (!ball || ball->IsLock()) continue;
    eng::Rigidbody2D* body = ball->rb2D.Get();
    // A ball without a body, or with a sleeping one, counts as still.
    if (!body || body->IsSleeping()) continue;
    // Written as a negated less-than so that a NaN speed counts as moving.
    if (!(body->Velocity().Length() < PuzzleRestWatch::kRestSpeed)) return false;
  }
  return true;
}

void GamePuzzleController::Update() {
  if (_phase != Phase::Play || !_restWatch.HasCut()) return;
  // Unscaled time keeps the watch running at the same pace when the game's time is slowed. A true
  // result only asks for the end; CheckEndPuzzle can still refuse it.
  if (_restWatch.Advance(eng::Time::UnscaledDeltaTime(), BallsStill())) CheckEndPuzzle();
}

void GamePuzzleController::CheckEndPuzzle() {
  // One end per puzzle: a pending end is left alone, and the end does not test the balls again.
  if (_endDone || _phase == Phase::Idle || _pendingEnd.IsActive()) return;
  if (!BallsAtRest()) return;
  eng::Ref<GamePuzzleController> self(this);
  _pendingEnd = eng::Tweens::DelayedCall(
                    kEndDelay,
                    [self] {
                      if (GamePuzzleController* puzzle = self.Get()) puzzle->EndPuzzle();
                    },
                    true)
                    .SetTarget(this);
}

void GamePuzzleController::EndPuzzle() {
  if (_endDone) return;
  // Both flags are set before any signal, so a listener that calls CheckEndPuzzle from inside the
  // dispatch is turned away.
  _endDone = true;
  _phase = Phase::Ending;
  // A pour still running would otherwise add balls after ReturnBalls has emptied the list.
  StopRoutine(_pour);
  GameSignal::UI().OnUpDateWaveText.Dispatch(PuzzleBattle::CurrentWave() + 1,
                                             PuzzleBattle::TotalWave());
  GameSignal::Puzzle().OnEndPuzzle.Dispatch();
  GameSignal::Puzzle().OnEndGateCanMove.Dispatch();
  // Runs after the end signals, so listeners of OnEndPuzzle still see the total without the
  // wave-end balls.
  ApplyWaveEndEffects();

  // The rise may still own the map's position when the puzzle ends early; two moves on one
  // transform would compete.
  _mapMove.Kill();
  eng::Ref<GamePuzzleController> self(this);
  if (MapPuzzleInfo* map = _currentMapPuzzleInfo.Get()) {
    eng::Transform* t = map->GetTransform();
    const eng::Vec3 at = t->Position();
    _mapMove = eng::Tweens::Move(t, {at.x, kMapBelow, at.z}, timeMovePuzzle).OnComplete([self] {
      GamePuzzleController* puzzle = self.Get();
      if (!puzzle) return;
      puzzle->DeSpawnMapPuzzle();
      // The next map is spawned a frame after the old one is despawned and waits at -50 until the
      // next InitPuzzle raises it.
      GameExtension::WaitNewFrame(puzzle, [self] {
        if (GamePuzzleController* again = self.Get()) again->SpawnMapPuzzle();
      });
    });
  }
  // The balls go at once, while the map is still sinking.
  ReturnBalls();
  const float battleY = posCamBattle ? posCamBattle->Position().y : 0;
  MoveCameraToY(battleY, [self] {
    GamePuzzleController* puzzle = self.Get();
    // If OnEndBattle has set the phase to Idle meanwhile, the battle is over and must not be
    // switched back on.
    if (!puzzle || puzzle->_phase != Phase::Ending) return;
    // Set before the battle is told, so anything it does in reply already finds the puzzle idle.
    puzzle->_phase = Phase::Idle;
    if (IPuzzleBattle* battle = PuzzleBattle::Current()) battle->SetBattleStateIsBattle();
  });
}

void GamePuzzleController::ApplyWaveEndEffects() {
  // Balls and healing read the stat's initValue, while the crit bonus below changes currentValue.
  if (const BaseStat* extra = HeroStat(CharacterStatType::ExtraBallsOnWaveEnd))
    BuffBallPuzzle(Truncated(extra->initValue));
  else
    BuffBallPuzzle(0);
  IPuzzleBattle* battle = PuzzleBattle::Current();
  if (const BaseStat* heal = HeroStat(CharacterStatType::HealHpOnWaveEnd); heal && battle)
    battle->HealHero(heal->initValue);
  // The bonus adds up: with the set complete at three puzzle ends, CritChance has grown by 0.06.
  if (IsEnoughSet(EquipmentSetType::Hunter))
    if (BaseStat* crit = HeroStat(CharacterStatType::CritChance)) crit->currentValue += 0.02f;
}

void GamePuzzleController::ReturnBalls() {
  // Despawning ends contacts, whose handlers may change the list: walk a copy.
  const std::vector<eng::Ref<BallPuzzle>> balls = _lstBallPuzzle;
  // Cleared before the despawns, so a RemoveBallPuzzle call made by a contact handler finds
  // nothing to erase.
  _lstBallPuzzle.clear();
  for (const eng::Ref<BallPuzzle>& ref : balls)
    if (BallPuzzle* ball = ref.Get()) QelPool::DeSpawn(ball->GetGameObject());
}

void GamePuzzleController::OnEndBattle() {
  DeSpawnMapPuzzle();
  // The moves and the pending end are stopped because their completions would carry on with a
  // puzzle whose battle is over: pour balls, open play or spawn another map.
  _mapMove.Kill();
  _pendingEnd.Kill();
  if (eng::Camera* camera = Camera()) eng::Tweens::KillTarget(camera->GetTransform());
  // A cup stopped in mid-turn stays as it is; OnBeginBattle hides it for the next battle.
  if (eng::GameObject* cup = cupBallView.Get()) eng::Tweens::KillTarget(cup->GetTransform());
  ReturnBalls();
  StopRoutine(_pour);
  // Together with the Idle phase this turns away CheckEndPuzzle calls that come after the battle,
  // until InitPuzzle clears the flag.
  _endDone = true;
  _phase = Phase::Idle;
}

// --- camera and small helpers -------------------------------------------------------------------

void GamePuzzleController::MoveCameraToY(float y, std::function<void()> onArrive) {
  eng::Camera* camera = Camera();
  if (!camera) {
    // The callback carries the puzzle's next phase, so without a camera it still comes, after the
    // time the move would have taken.
    if (onArrive) eng::Tweens::DelayedCall(timeMovePuzzle, std::move(onArrive)).SetTarget(this);
    return;
  }
  eng::Transform* t = camera->GetTransform();
  // A move still under way (the pour's return, cut short by an early end) gives way.
  eng::Tweens::KillTarget(t);
  const eng::Vec3 at = t->Position();
  // Only y moves; x and z are read after the old move is stopped, so the new one starts from where
  // the camera really is.
  eng::Tween move = eng::Tweens::Move(t, {at.x, y, at.z}, timeMovePuzzle);
  if (onArrive) move.OnComplete(std::move(onArrive));
}

void GamePuzzleController::PlaceCameraAtBattle() {
  eng::Camera* camera = Camera();
  eng::Transform* battle = posCamBattle.Get();
  if (!camera || !battle) return;
  const eng::Vec3 at = battle->Position();
  // Takes x and y from the battle position but keeps the camera's own z, its depth in front of the
  // scene. This is a jump, not a tween.
  camera->GetTransform()->SetPosition({at.x, at.y, camera->GetTransform()->Position().z});
}

void GamePuzzleController::HideSwipeTrail() { GameExtension::Hide(lineRendererForRopeSweep.Get()); }

void GamePuzzleController::Reflect(eng::TypeBuilder<GamePuzzleController>& t) {
  // These are the fields scene data can set. rightBound and IsFirstPlay are left out: Start
  // measures the first, and SpawnMapPuzzleBeginBattle manages the second.
  t.Field("mainCam", &GamePuzzleController::mainCam);
  t.Field("soMapPuzzleData", &GamePuzzleController::soMapPuzzleData);
  t.Field("timeMovePuzzle", &GamePuzzleController::timeMovePuzzle);
  t.Field("amountBallPuzzle", &GamePuzzleController::amountBallPuzzle);
  t.Field("ballPuzzle", &GamePuzzleController::ballPuzzle);
  t.Field("countBall", &GamePuzzleController::countBall);
  t.Field("lineRendererForRopeSweep", &GamePuzzleController::lineRendererForRopeSweep);
  t.Field("maxBallsPerFrame", &GamePuzzleController::maxBallsPerFrame);
  t.Field("cupBallView", &GamePuzzleController::cupBallView);
  t.Field("posInitBall", &GamePuzzleController::posInitBall);
  t.Field("txtNumberBallInCup", &GamePuzzleController::txtNumberBallInCup);
  t.Field("ballPuzzleHolder", &GamePuzzleController::ballPuzzleHolder);
  t.Field("mapPuzzleHolder", &GamePuzzleController::mapPuzzleHolder);
  t.Field("posCamBattle", &GamePuzzleController::posCamBattle);
  t.Field("objDescriptPuzzle", &GamePuzzleController::objDescriptPuzzle);
  t.Field("physicsSettings", &GamePuzzleController::physicsSettings);
}

ENG_REGISTER_TYPE(GamePuzzleController);

}  // namespace ropefall
