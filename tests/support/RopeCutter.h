#pragma once
// A player at the puzzle, for headless runs (tests and benchmarks): swipes in screen pixels
// through the engine's injected pointer, running a frame after each press, move and release, and
// cuts every rope of a map with one vertical swipe through its middle. Given AfterFrame after
// every frame of a battle, it cuts the ropes of each puzzle once, as soon as the battle waits in
// its puzzle state.

#include <cstddef>
#include <functional>

#include "engine/core/Math.h"

namespace eng {
class Camera;
class Input;
}  // namespace eng

namespace ropefall {
class MapPuzzleInfo;
}

namespace test {

class RopeCutter {
 public:
  // `step` runs one frame. `input` must outlive the cutter.
  RopeCutter(eng::Input& input, std::function<void()> step);
  ~RopeCutter();
  RopeCutter(const RopeCutter&) = delete;
  RopeCutter& operator=(const RopeCutter&) = delete;

  // Press, move and release over `frames` frames.
  void Swipe(eng::Vec2 from, eng::Vec2 to, int frames = 3);
  // One swipe across the middle of every rope of `map`, seen through `camera`; how many tore.
  int CutEveryRope(const eng::Camera& camera, ropefall::MapPuzzleInfo* map);
  // Once per puzzle, when the battle is in its puzzle state: every rope of the scene's map in
  // play, through the puzzle's camera.
  void AfterFrame();

 private:
  void OnBeginPuzzle() { ++_begun; }

  eng::Input& _input;
  std::function<void()> _step;
  size_t _begun = 0;
  size_t _cut = 0;
};

}  // namespace test
