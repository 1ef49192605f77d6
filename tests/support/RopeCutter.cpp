/*
 * Plays the puzzle by injecting pointer events and running a frame after each one. Every
 * OnBeginPuzzle signal raises _begun, and AfterFrame compares it with _cut to tell whether a
 * puzzle still awaits its swipes.
 */
#include "tests/support/RopeCutter.h"

#include <utility>

#include "battle/front/BattleController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/rope/Rope.h"
#include "foundation/signals/GameSignal.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/maps/MapPuzzleInfo.h"

namespace test {

RopeCutter::RopeCutter(eng::Input& input, std::function<void()> step)
    : _input(input), _step(std::move(step)) {
  ropefall::GameSignal::Puzzle().OnBeginPuzzle.AddListener(this, &RopeCutter::OnBeginPuzzle);
}

RopeCutter::~RopeCutter() {
  ropefall::GameSignal::Puzzle().OnBeginPuzzle.RemoveListener(this, &RopeCutter::OnBeginPuzzle);
}

// Runs frames + 2 steps: with 3, one for the press, moves at 1/3, 2/3 and the end point, then one
// for the release.
void RopeCutter::Swipe(eng::Vec2 from, eng::Vec2 to, int frames) {
  _input.InjectPointerDown(from);
  _step();
  for (int i = 1; i <= frames; ++i) {
    _input.InjectPointerMove(
        eng::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    _step();
  }
  _input.InjectPointerUp(to);
  _step();
}

int RopeCutter::CutEveryRope(const eng::Camera& camera, ropefall::MapPuzzleInfo* map) {
  if (!map) return 0;
  int torn = 0;
  for (eng::Rope* rope : map->GetComponentsInChildren<eng::Rope>()) {
    const int before = rope->TornCount();
    const int n = rope->ParticleCount();
    if (n < 2) continue;
    // Read just before each swipe, because the frames run for earlier ropes may have moved this
    // one.
    const eng::Vec2 at = camera.View().WorldToScreen(rope->ParticlePosition(n / 2));
    Swipe(at - eng::Vec2{0, 60}, at + eng::Vec2{0, 60});
    if (rope->TornCount() > before) ++torn;
  }
  return torn;
}

void RopeCutter::AfterFrame() {
  if (_cut == _begun ||
      ropefall::BattleController::CurrentBattleState() != ropefall::BattleState::Puzzle)
    return;
  // Marked before cutting, because the cut runs frames: if the step calls AfterFrame itself, the
  // nested call returns at once instead of starting again.
  _cut = _begun;
  ropefall::GamePuzzleController* puzzle = ropefall::GamePuzzleController::Existing();
  if (eng::Camera* camera = puzzle ? puzzle->Camera() : nullptr)
    CutEveryRope(*camera, ropefall::GamePuzzleController::CurrentMapPuzzleInfo());
}

}  // namespace test
