/*
 * Boots a headless engine for one test and drives it by hand, so that time passes only through
 * Step. Each frame first advances the fake clock and then runs the engine by the same dt. The
 * pointer helpers only inject input, and Tap, Click and Drag add the frames that let the engine
 * see it. LogCapture stands apart and takes over the global log sink for its lifetime.
 */
#include "tests/support/Harness.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/FakeClock.h"
#include "engine/platform/Platform.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "foundation/core/StaticRegistry.h"

namespace test {
namespace {
eng::EngineConfig HeadlessConfig(const HarnessOptions& options) {
  eng::EngineConfig config;
  config.headless = true;
  config.seeded = true;
  config.seed = options.seed;
  return config;
}
}  // namespace

Harness::Harness(HarnessOptions options) : _engine(HeadlessConfig(options)), _dt(options.dt) {
  ropefall::StaticRegistry::ResetAll();  // every case starts from clean game statics
  auto clock = std::make_unique<eng::FakeClock>();
  // The raw pointer is taken before ownership moves to the platform, and it stays valid only while
  // the platform keeps this clock.
  _clock = clock.get();
  _engine.GetPlatform().SetClock(std::move(clock));
  // Must follow the clock swap, so that real time is measured from the fake clock and not from the
  // one it replaced.
  _engine.GetTime().RebaseRealtime();
  _engine.SetStore(std::make_unique<eng::MemoryPreferenceStore>());
  _scene = _engine.Scenes().CreateScene(options.sceneName);
  _engine.Scenes().SetActiveScene(_scene);
}

Harness::~Harness() = default;

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    _clock->Advance(_dt);
    _engine.Step(_dt);
  }
}

void Harness::StepSeconds(double seconds) {
  double elapsed = 0;
  // The small margin keeps a rounding shortfall in the sum from costing an extra frame. At 1/60,
  // StepSeconds(0.04) runs three frames: two reach 0.033 and the third 0.05. The loop ends only if
  // dt is above 0.
  while (elapsed + 1e-9 < seconds) {
    Step();
    elapsed += _dt;
  }
}

void Harness::PointerDown(eng::Vec2 screen) { _engine.GetInput().InjectPointerDown(screen); }
void Harness::PointerMove(eng::Vec2 screen) { _engine.GetInput().InjectPointerMove(screen); }
void Harness::PointerUp(eng::Vec2 screen) { _engine.GetInput().InjectPointerUp(screen); }

void Harness::Tap(eng::Vec2 screen) {
  _engine.GetInput().InjectTap(screen);
  Step();
}

eng::GameObject* Harness::Find(std::string_view path) const { return eng::FindGameObject(path); }

bool Harness::ScreenPointOf(std::string_view path, eng::Vec2& screen) {
  eng::GameObject* go = Find(path);
  const eng::RectTransform* rect = go ? go->GetComponent<eng::RectTransform>() : nullptr;
  // An expectation records the failure but does not leave the function, so the null check below is
  // still needed.
  EXPECT_NE(rect, nullptr) << "no active canvas object at " << path;
  if (!rect) return false;
  eng::Canvas::ForceUpdateCanvases();
  screen = eng::ScreenCenterOf(*rect);
  return true;
}

bool Harness::Click(std::string_view path) {
  eng::Vec2 at;
  if (!ScreenPointOf(path, at)) return false;
  PointerDown(at);
  Step();
  PointerUp(at);
  Step();
  return true;
}

bool Harness::Drag(std::string_view path, eng::Vec2 by, int frames) {
  eng::Vec2 at;
  if (!ScreenPointOf(path, at)) return false;
  PointerDown(at);
  Step();
  // Counting from 1 makes the last move land on the full offset: 60 pixels over 6 frames gives 10,
  // 20 and so on up to 60. With 0 frames there is no move, and the release alone carries the
  // offset.
  for (int i = 1; i <= frames; ++i) {
    PointerMove(at + by * (static_cast<float>(i) / static_cast<float>(frames)));
    Step();
  }
  PointerUp(at + by);
  Step();
  return true;
}

LogCapture::LogCapture() {
  eng::Log::SetQuiet(true);
  eng::Log::SetSink(
      [this](eng::LogLevel level, const std::string& line) { _lines.emplace_back(level, line); });
}

LogCapture::~LogCapture() {
  // The sink holds a pointer to this object, so it is removed before _lines is destroyed. No
  // earlier sink is restored, so captures should not be nested.
  eng::Log::SetSink(nullptr);
  eng::Log::SetQuiet(false);
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& [level, line] : _lines)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

int LogCapture::Count(eng::LogLevel level, std::string_view text) const {
  int n = 0;
  for (auto& [l, line] : _lines)
    if (l == level && line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace test
