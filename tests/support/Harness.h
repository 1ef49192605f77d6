#pragma once
// The headless harness every test boots the engine with: a fake clock, a seeded random source,
// an in-memory preference store, no window and no sound, and the game's statics reset. Frames are
// stepped at a fixed dt; the fake clock moves with them, so real-time and wall-clock readings
// follow the simulation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {
class FakeClock;
class GameObject;
class Scene;
}  // namespace eng

namespace test {

struct HarnessOptions {
  float dt = 1.0f / 60.0f;
  uint64_t seed = 12345;
  const char* sceneName = "Test";
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  eng::Engine& GetEngine() { return _engine; }
  eng::FakeClock& Clock() { return *_clock; }
  eng::Scene* GetScene() const { return _scene; }
  float Dt() const { return _dt; }
  void SetDt(float dt) { _dt = dt; }

  // Advances the fake clock by dt and runs one engine frame, `frames` times.
  void Step(int frames = 1);
  // Steps whole frames until at least `seconds` of unscaled time went by.
  void StepSeconds(double seconds);
  // Steps until the predicate holds or `maxFrames` ran; true when it held.
  template <class Pred>
  bool StepUntil(Pred pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }

  // Pointer input in screen pixels, applied at the start of the next frame.
  void PointerDown(eng::Vec2 screen);
  void PointerMove(eng::Vec2 screen);
  void PointerUp(eng::Vec2 screen);
  void Tap(eng::Vec2 screen);  // down and up, then one frame

  // Finds an active object by path from a root ("Canvas/Nav/Fight") or by name.
  eng::GameObject* Find(std::string_view path) const;

  // Canvas objects as a person reaches them: the centre of the object's rectangle on screen, with
  // its canvas brought up to date first; false (and a failed expectation) when there is no such
  // active object with a rectangle.
  bool ScreenPointOf(std::string_view path, eng::Vec2& screen);
  // Presses in one frame and releases in the next, on the object's centre.
  bool Click(std::string_view path);
  // Presses on the object's centre, moves by `by` pixels over `frames` frames, releases.
  bool Drag(std::string_view path, eng::Vec2 by, int frames = 6);

 private:
  eng::Engine _engine;
  eng::FakeClock* _clock = nullptr;
  eng::Scene* _scene = nullptr;
  float _dt;
};

// Collects log lines while alive (they still go nowhere else: tests stay quiet).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::pair<eng::LogLevel, std::string>>& Lines() const { return _lines; }
  // How many lines contain `text` (at `level`, or at any level).
  int Count(std::string_view text) const;
  int Count(eng::LogLevel level, std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear() { _lines.clear(); }

 private:
  std::vector<std::pair<eng::LogLevel, std::string>> _lines;
};

}  // namespace test
