#pragma once
// Frame time. Scaled time stops at time scale 0; unscaled time and the real-time clock do not.

#include <cstdint>
#include <functional>

namespace eng {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  static float DeltaTime();  // scaled; the fixed step inside FixedUpdate
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  static double TimeSinceStart();         // scaled time since the engine started
  static double UnscaledTime();
  static double RealtimeSinceStartup();  // the platform's monotonic clock
  static int64_t FrameCount();
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  static bool InFixedStep();

  // Engine side.
  explicit Time(std::function<double()> monotonicSeconds);
  void BeginFrame(float unscaledDt);
  void SetInFixedStep(bool inFixed) { _inFixed = inFixed; }
  // Real time counts from now (after the platform clock was replaced).
  void RebaseRealtime() { _startReal = _monotonic ? _monotonic() : 0; }

  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  int64_t frameCount = 0;
  float fixedAccumulator = 0;
  int64_t fixedStepCount = 0;

 private:
  std::function<double()> _monotonic;
  double _startReal = 0;
  bool _inFixed = false;
  friend class Engine;
};

}  // namespace eng
