/*
 * Takes the puzzle controller through a battle cycle against a scripted battle that stands in for
 * the real one. The constructor places the camera, instantiates the puzzle prefab and runs a
 * frame; a caller then chooses maps, begins the battle, starts the puzzle, cuts the ropes and
 * waits for the hand-back. Results travel through the fake battle's fields: the waits step the
 * harness until puzzleState or handBacks changes.
 */
#include "tests/support/PuzzleRig.h"

#include "data/stats/CharacterStatInfo.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "progression/tutorial/TutorialBeginGameData.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "puzzle/maps/SOMapPuzzleData.h"
#include "tests/support/Harness.h"

namespace test {

FakePuzzleBattle::FakePuzzleBattle() { ropefall::PuzzleBattle::Install(this); }

// Uninstalls only itself: if another battle has been installed since, that one stays current.
FakePuzzleBattle::~FakePuzzleBattle() {
  if (ropefall::PuzzleBattle::Current() == this) ropefall::PuzzleBattle::Install(nullptr);
}

void FakePuzzleBattle::SetStats(
    std::initializer_list<std::pair<ropefall::CharacterStatType, float>> values) {
  stats.Generate();
  for (const ropefall::BaseStat& s : stats.CharacterStats()) {
    stats[s.statType].initValue = 0;
    stats[s.statType].currentValue = 0;
  }
  for (auto [type, value] : values) {
    stats[type].initValue = value;
    stats[type].currentValue = value;
  }
}

// _battle is a member, so it is built and installed as the current battle before this body
// instantiates the puzzle. The cutter's step captures the harness by reference, so the harness
// must outlive the rig.
PuzzleRig::PuzzleRig(Harness& harness, bool tutorialDone)
    : _harness(harness), _cutter(harness.GetEngine().GetInput(), [&harness] { harness.Step(); }) {
  // With false the stored value is left as it is, not cleared.
  if (tutorialDone) ropefall::LocalStorageUtils::SetInt(ropefall::TutorialBeginGameData::Key, 1);
  eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
  cameraObject->SetTag(eng::Camera::kMainCameraTag);
  cameraObject->GetTransform()->SetPosition({0, 0, -10});
  _camera = cameraObject->AddComponent<eng::Camera>();
  _camera->SetOrthographicSize(4.8f);
  auto prefab = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/puzzle/GamePuzzle");
  // If the prefab does not load, _puzzle stays null: BeginBattle then only sends its signal, and
  // StartPuzzle returns false.
  eng::GameObject* root = prefab ? prefab->Instantiate() : nullptr;
  _puzzle = root ? root->GetComponent<ropefall::GamePuzzleController>() : nullptr;
  if (_puzzle) _puzzle->mainCam = _camera;
  _harness.Step();  // Start: the camera goes to its battle place, the view's edge is measured
}

PuzzleRig::~PuzzleRig() = default;

std::shared_ptr<ropefall::SOMapPuzzleData> UseMaps(
    ropefall::GamePuzzleController& puzzle, const std::vector<std::shared_ptr<eng::Prefab>>& maps) {
  auto catalogue = std::make_shared<ropefall::SOMapPuzzleData>();
  for (const auto& map : maps) {
    eng::AssetRef<eng::Prefab> ref;
    ref.SetResolved(map);
    catalogue->mapPuzzleInfos.push_back(ref);
  }
  puzzle.soMapPuzzleData.SetResolved(catalogue);
  return catalogue;
}

void PuzzleRig::UseMaps(const std::vector<std::shared_ptr<eng::Prefab>>& maps) {
  if (_puzzle) _maps = test::UseMaps(*_puzzle, maps);
}

void PuzzleRig::BeginBattle() {
  ropefall::GameSignal::Battle().OnBeginBattle.Dispatch();
  if (!_puzzle) return;
  _puzzle->InitAmountBall();
  _harness.Step(2);
  ropefall::GamePuzzleController* puzzle = _puzzle;
  _puzzle->SpawnMapPuzzleBeginBattle([puzzle] { puzzle->SpawnMapPuzzle(); });
  _harness.Step(3);
}

bool PuzzleRig::StartPuzzle(int cupBalls, double maxSeconds) {
  if (!_puzzle) return false;
  _puzzle->AddBallPuzzle(cupBalls);
  FakePuzzleBattle* battle = &_battle;
  // puzzleState must be false on entry, or the wait below has nothing to wait for; the hand-back
  // resets it between waves.
  _puzzle->InitPuzzle([battle] { battle->puzzleState = true; });
  // Turns seconds into a frame budget, dropping any part frame: 120 s at a Dt of 0.5 gives 240
  // frames.
  const int frames = static_cast<int>(maxSeconds / _harness.Dt());
  return _harness.StepUntil([battle] { return battle->puzzleState; }, frames);
}

ropefall::MapPuzzleInfo* PuzzleRig::Map() const {
  return ropefall::GamePuzzleController::CurrentMapPuzzleInfo();
}

eng::Vec2 PuzzleRig::ToScreen(eng::Vec2 world) const {
  return _camera->View().WorldToScreen(world);
}

int PuzzleRig::CutEveryRope() { return _cutter.CutEveryRope(*_camera, Map()); }

bool PuzzleRig::WaitForHandBack(double maxSeconds) {
  const int frames = static_cast<int>(maxSeconds / _harness.Dt());
  // Sampled on entry, so earlier hand-backs do not end the wait: starting from 1, it ends when the
  // count reaches 2.
  const int before = _battle.handBacks;
  FakePuzzleBattle* battle = &_battle;
  return _harness.StepUntil([battle, before] { return battle->handBacks > before; }, frames);
}

}  // namespace test
