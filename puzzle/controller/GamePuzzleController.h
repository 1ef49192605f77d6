#pragma once
// The ball-drop puzzle's front, played before every wave after the first, and the owner of the
// run's two ball counts: the run's total (spent on spells, reset at every battle begin) and the
// cup amount (poured at the next puzzle: a base from the hero's stats plus the battle balls
// collected since).
//
// The battle drives it: InitAmountBall at battle begin and after each spell choice,
// SpawnMapPuzzleBeginBattle two frames after battle begin, AddBallPuzzle(count) as battle
// balls reach the cup, InitPuzzle when a wave is cleared, OnEndBattle at battle end. A puzzle
// goes: the next map (spawned while the battle ran, out of sight at height -50) rises, the cup
// pours, the battle enters its puzzle state (the player cuts ropes), every ball that reaches
// the receiver adds one to the total, and the puzzle ends once: 0.5 s of real time after a
// check finds every ball at rest (Idle or held by a lock gate). The end applies the wave-end
// effects, takes the map away, returns the balls and hands the battle back.
//
// Scene data (content/prefabs/puzzle/GamePuzzle.json): the camera, the cup, its text and
// pouring point, the ball template, the holders, the swipe trail, the camera's battle position,
// the hint object and the map catalogue. Every change of the total is announced by
// GameSignal::Puzzle().OnUpdateAmountBallPuzzleView(total). While enabled it is the puzzle the
// battle sees (GamePuzzleFront::Current()). Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "puzzle/controller/PuzzleMapDeck.h"
#include "puzzle/controller/PuzzleMapTemplates.h"
#include "puzzle/controller/PuzzleRestWatch.h"

namespace eng {
class Camera;
class GameObject;
class PhysicsSettings2D;
class Prefab;
class Routine;
class TextRenderer;
class Transform;
}  // namespace eng

namespace ropefall {

class BallPuzzle;
class MapPuzzleInfo;
class SOMapPuzzleData;

class GamePuzzleController : public SceneObjectSingleton<GamePuzzleController> {
 public:
  // Where the puzzle is between battle begin and battle end.
  enum class Phase { Idle, Rising, Play, Ending };

  eng::Ref<eng::Camera> mainCam;
  float rightBound = 0;  // world x of the view's right edge, measured at start
  eng::AssetRef<SOMapPuzzleData> soMapPuzzleData;
  float timeMovePuzzle = 2;
  int amountBallPuzzle = 5;
  eng::Ref<BallPuzzle> ballPuzzle;
  eng::Ref<eng::TextRenderer> countBall;
  eng::Ref<eng::GameObject> lineRendererForRopeSweep;
  int maxBallsPerFrame = 5;
  eng::Ref<eng::GameObject> cupBallView;
  eng::Ref<eng::Transform> posInitBall;
  eng::Ref<eng::TextRenderer> txtNumberBallInCup;
  eng::Ref<eng::Transform> ballPuzzleHolder;
  eng::Ref<eng::Transform> mapPuzzleHolder;
  eng::Ref<eng::Transform> posCamBattle;
  eng::Ref<eng::GameObject> objDescriptPuzzle;
  // The layers and gravity the puzzle's physics runs with, applied when the controller wakes.
  eng::AssetRef<eng::PhysicsSettings2D> physicsSettings;
  bool IsFirstPlay = true;  // the warm-up spawn of this run is still to come

  GamePuzzleController();
  // A clone holds no balls, maps or animations of the original.
  GamePuzzleController(const GamePuzzleController& other);
  ~GamePuzzleController() override;

  // --- what the battle calls
  void InitAmountBall();
  void AddBallPuzzle(int amount);
  void SpawnMapPuzzleBeginBattle(std::function<void()> onComplete);
  void SpawnMapPuzzle();
  void InitPuzzle(std::function<void()> actionCallBack);
  void OnEndBattle();

  // --- the run's total
  int TotalBallPuzzleValue() const { return _totalBallPuzzle; }
  void UseBall(int amount);
  void BuffBallPuzzle(int amount);

  // --- what balls and gates call
  void CountBall();
  void AddBallPuzzle(BallPuzzle* ball);
  void RemoveBallPuzzle(BallPuzzle* ball);
  void CheckEndPuzzle();
  void CountBallInFrame() { ++_currentBallsInFrame; }
  void ResetCurrentBallsInFrame() { _currentBallsInFrame = 0; }
  int CurrentBallsInFrame() const { return _currentBallsInFrame; }
  void GetTextCountBallCollect(eng::TextRenderer* text);

  // --- static accessors (each reads the scene's controller; 0 or null without one)
  static BallPuzzle* BallPuzzleTemplate();
  static eng::Transform* BallPuzzleHolder();
  static eng::GameObject* LineRendererForRopeSweep();
  static int TotalBallPuzzle();
  // amountBallPuzzle + the sheet's BallBaseInCup + the hero's live MoreBall, each truncated.
  static int AmountBallPuzzleBegin();
  static MapPuzzleInfo* CurrentMapPuzzleInfo();

  // --- state, for the battle display, the bonuses and tests
  int AmountBallPuzzle() const { return _amountBallPuzzle; }
  int CountBallCollected() const { return _countBall; }
  Phase CurrentPhase() const { return _phase; }
  bool IsPouring() const;
  bool IsEndPending() const { return _pendingEnd.IsActive(); }
  const std::vector<eng::Ref<BallPuzzle>>& Balls() const { return _lstBallPuzzle; }
  const PuzzleMapDeck& MapDeck() const { return _mapPuzzleInfos; }
  eng::Camera* Camera() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<GamePuzzleController>& t);

 private:
  class Front;

  void OnBeginBattle();
  void SpellsDone();
  void OnBeginPuzzle();
  void OnRopeSweepCut();

  void DeSpawnMapPuzzle();
  void OnMapArrived(std::function<void()> actionCallBack);
  void SpawnBall(int amount, std::function<void()> actionCallBack);
  eng::Routine IESpawnBall(int amount, std::function<void()> actionCallBack);
  bool BallsAtRest();
  bool BallsStill();
  void EndPuzzle();
  void ApplyWaveEndEffects();
  void ReturnBalls();
  void MoveCameraToY(float y, std::function<void()> onArrive);
  void PlaceCameraAtBattle();
  void SetCupText(int amount);
  void HideSwipeTrail();

  std::vector<eng::Ref<BallPuzzle>> _lstBallPuzzle;
  int _countBall = 0;
  eng::Ref<MapPuzzleInfo> _currentMapPuzzleInfo;
  int _currentBallsInFrame = 0;
  eng::RoutineHandle _pour;
  eng::Tween _mapMove;
  eng::Tween _pendingEnd;
  int _amountBallPuzzle = 0;
  int _totalBallPuzzle = 0;
  PuzzleMapDeck _mapPuzzleInfos;
  Phase _phase = Phase::Idle;
  bool _endDone = true;  // the running puzzle's end has run (or no puzzle runs)
  PuzzleRestWatch _restWatch;
  PuzzleMapTemplates _templates;
  std::unique_ptr<Front> _front;
};

}  // namespace ropefall
