/*
 * Advances a scaled and an unscaled clock once a frame, and serves them through static functions
 * that read the Time held by the Engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace eng {

Time::Time(std::function<double()> monotonicSeconds) : _monotonic(std::move(monotonicSeconds)) {
  _startReal = _monotonic ? _monotonic() : 0;
}

void Time::BeginFrame(float unscaledDt) {
  // A negative step counts as 0. A step of 0.02 at time scale 0.5 adds 0.02 to unscaledTime and
  // 0.01 to time.
  if (unscaledDt < 0) unscaledDt = 0;
  ++frameCount;
  unscaledDeltaTime = unscaledDt;
  deltaTime = unscaledDt * timeScale;
  unscaledTime += unscaledDt;
  time += deltaTime;
}

namespace {
Time& T() { return Engine::Get().GetTime(); }
}  // namespace

float Time::DeltaTime() {
  const Time& t = T();
  return t._inFixed ? kFixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
double Time::TimeSinceStart() { return T().time; }
double Time::UnscaledTime() { return T().unscaledTime; }
double Time::RealtimeSinceStartup() {
  const Time& t = T();
  // Without a platform clock, the summed frame time stands in.
  return t._monotonic ? t._monotonic() - t._startReal : t.unscaledTime;
}
int64_t Time::FrameCount() { return T().frameCount; }
bool Time::InFixedStep() { return T()._inFixed; }

}  // namespace eng
