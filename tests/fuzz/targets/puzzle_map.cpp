// Puzzle maps: checked as the content check does (which must leave nothing behind), then played
// as the game plays one, checked or not: risen, poured, cut across and ended with the battle.
// Whatever a map describes must neither crash nor leave a ball or a map in play.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/rope/Rope.h"
#include "foundation/pool/QelPoolers.h"
#include "foundation/signals/GameSignal.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/maps/MapCheck.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "puzzle/maps/RopeSweepCut.h"
#include "puzzle/maps/SOMapPuzzleData.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

int RootCount(eng::Engine& engine) {
  const eng::Scene* scene = engine.Scenes().GetActiveScene();
  return scene ? scene->RootCount() : 0;
}

void Play(eng::Engine& engine, const std::shared_ptr<eng::Prefab>& map) {
  auto puzzlePrefab = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/puzzle/GamePuzzle");
  if (!puzzlePrefab) return;
  eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
  cameraObject->SetTag(eng::Camera::kMainCameraTag);
  cameraObject->AddComponent<eng::Camera>()->SetOrthographicSize(4.8f);
  eng::GameObject* root = puzzlePrefab->Instantiate();
  auto* puzzle = root ? root->GetComponent<ropefall::GamePuzzleController>() : nullptr;
  if (puzzle) {
    puzzle->timeMovePuzzle = 0.05f;
    puzzle->amountBallPuzzle = 6;
    auto catalogue = std::make_shared<ropefall::SOMapPuzzleData>();
    eng::AssetRef<eng::Prefab> ref;
    ref.SetResolved(map);
    catalogue->mapPuzzleInfos.push_back(ref);
    puzzle->soMapPuzzleData.SetResolved(catalogue);
    ropefall::GameSignal::Battle().OnBeginBattle.Dispatch();
    puzzle->InitAmountBall();
    puzzle->SpawnMapPuzzle();
    puzzle->InitPuzzle(nullptr);
    for (int i = 0; i < 45; ++i) engine.Step(1 / 60.f);
    if (ropefall::MapPuzzleInfo* played = ropefall::GamePuzzleController::CurrentMapPuzzleInfo())
      for (auto* cutter : played->GetComponentsInChildren<ropefall::RopeSweepCut>()) {
        cutter->ScreenSpaceCut({270, 0}, {270, 960});
        cutter->ScreenSpaceCut({0, 300}, {540, 420});
      }
    for (int i = 0; i < 45; ++i) engine.Step(1 / 60.f);
    puzzle->OnEndBattle();
    FUZZ_CHECK(puzzle->Balls().empty());
    FUZZ_CHECK(ropefall::GamePuzzleController::CurrentMapPuzzleInfo() == nullptr);
  }
  // Everything of this input goes: the puzzle with its templates, the pool with its clones.
  if (root) eng::DestroyImmediate(root);
  if (ropefall::QelPoolers* pool = ropefall::QelPoolers::CachedInstance())
    eng::DestroyImmediate(pool->GetGameObject());
  eng::DestroyImmediate(cameraObject);
  engine.Step(1 / 60.f);
}

}  // namespace

ROPEFALL_FUZZ_TARGET(puzzle_map) {
  eng::Engine& engine = fuzz::HeadlessEngine();
  std::vector<std::string> problems;
  std::optional<eng::Json> json = eng::JsonReader({}, &problems).Parse(input);
  if (!json) return;
  auto map = eng::Prefab::FromJson(*json, "maps/fuzz.json", &problems);
  if (!map) return;
  const int roots = RootCount(engine);
  ropefall::CheckMap(*map);
  FUZZ_CHECK(RootCount(engine) == roots);
  Play(engine, map);
}
