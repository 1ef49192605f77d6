#pragma once
// The ball-drop puzzle headless, as the game sets it up: a camera of the game's size at the
// game's window, the puzzle's part of the main scene (content/prefabs/puzzle/GamePuzzle), and
// FakePuzzleBattle, a scripted battle that enters its puzzle state when the puzzle says so and
// counts the hand-backs. A small bot cuts every rope of the map in play with one vertical swipe
// each, as a player would. Shared by the puzzle tests, the puzzle benchmark and the map fuzz
// target's replay.

#include <memory>
#include <string>
#include <vector>

#include "data/stats/BaseCharacterStats.h"
#include "engine/core/Math.h"
#include "puzzle/links/PuzzleBattle.h"
#include "tests/support/RopeCutter.h"

namespace eng {
class Camera;
class GameObject;
class Prefab;
class Transform;
}  // namespace eng

namespace ropefall {
class GamePuzzleController;
class MapPuzzleInfo;
class SOMapPuzzleData;
}  // namespace ropefall

namespace test {

class Harness;

class FakePuzzleBattle : public ropefall::IPuzzleBattle {
 public:
  FakePuzzleBattle();
  ~FakePuzzleBattle() override;
  FakePuzzleBattle(const FakePuzzleBattle&) = delete;
  FakePuzzleBattle& operator=(const FakePuzzleBattle&) = delete;

  ropefall::BattleModeType mode = ropefall::BattleModeType::CampaignMode;
  int wave = 1;
  int totalWave = 6;
  bool puzzleState = false;
  int handBacks = 0;  // SetBattleStateIsBattle calls
  bool hasHero = true;
  ropefall::BaseCharacterStats stats;
  std::vector<float> heals;
  eng::Transform* hero = nullptr;
  int bossBalls = 300;

  // The hero gets one stat of every kind at 0, then the listed values (base and live).
  void SetStats(std::initializer_list<std::pair<ropefall::CharacterStatType, float>> values);

  ropefall::BattleModeType CurrentModeType() override { return mode; }
  int CurrentWave() override { return wave; }
  int TotalWave() override { return totalWave; }
  bool IsPuzzleState() override { return puzzleState; }
  void SetBattleStateIsBattle() override {
    puzzleState = false;
    ++handBacks;
  }
  ropefall::BaseCharacterStats* HeroStats() override { return hasHero ? &stats : nullptr; }
  void HealHero(float fraction) override { heals.push_back(fraction); }
  eng::Transform* HeroTransform() override { return hero; }
  int BossBallPuzzleBegin() override { return bossBalls; }
};

// The catalogue `maps` (the first stands for the tutorial map) as `puzzle`'s; the catalogue is
// shared with the caller, who keeps it alive while the puzzle may read it.
std::shared_ptr<ropefall::SOMapPuzzleData> UseMaps(
    ropefall::GamePuzzleController& puzzle, const std::vector<std::shared_ptr<eng::Prefab>>& maps);

class PuzzleRig {
 public:
  // Builds the camera and the puzzle into the harness's scene. `tutorialDone` saves the
  // first-battle tutorial as done, so maps are drawn at random rather than the tutorial map.
  explicit PuzzleRig(Harness& harness, bool tutorialDone = true);
  ~PuzzleRig();

  ropefall::GamePuzzleController* Puzzle() const { return _puzzle; }
  eng::Camera* MainCamera() const { return _camera; }
  FakePuzzleBattle& Battle() { return _battle; }
  Harness& GetHarness() { return _harness; }

  // The maps the puzzle draws from from now on (the first stands for the tutorial map).
  void UseMaps(const std::vector<std::shared_ptr<eng::Prefab>>& maps);
  // What the battle does at battle begin: the puzzle hears the battle begin, fills its cup and,
  // two frames later, pre-spawns the first map. The first battle since the app started also
  // makes the warm-up spawn.
  void BeginBattle();
  // A wave was cleared: the puzzle rises and pours `cupBalls` more than its base; true once the
  // battle is in its puzzle state (the pour and the camera's return are over).
  bool StartPuzzle(int cupBalls = 0, double maxSeconds = 120);
  // Cuts every rope of the map in play with one vertical swipe each; how many tore.
  int CutEveryRope();
  // A swipe in screen pixels: press, move and release over `frames` frames.
  void Swipe(eng::Vec2 from, eng::Vec2 to, int frames = 3) { _cutter.Swipe(from, to, frames); }
  // Steps until the battle got its hand-back; false when `maxSeconds` went by first.
  bool WaitForHandBack(double maxSeconds = 60);

  ropefall::MapPuzzleInfo* Map() const;
  // Screen position of a world point through the game's camera.
  eng::Vec2 ToScreen(eng::Vec2 world) const;

 private:
  Harness& _harness;
  FakePuzzleBattle _battle;
  RopeCutter _cutter;
  eng::Camera* _camera = nullptr;
  ropefall::GamePuzzleController* _puzzle = nullptr;
  std::shared_ptr<ropefall::SOMapPuzzleData> _maps;
};

}  // namespace test
