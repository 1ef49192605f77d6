/*
 * Applies the frame-rate and sleep settings once in Start. Then each Update, when the display is
 * on, feeds the unscaled frame time into a running average and draws its label, sized from the
 * screen height.
 */
#include "ui/startup/FPS_Counter.h"

#include "engine/canvas/OverlayLabel.h"
#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "foundation/format/FormatUtils.h"

namespace ropefall {

std::string FPS_Counter::Label(float dt) {
  // A frame time of 0 gives 0 fps instead of a division by zero; 0.02 gives "20.0 ms (50 fps)".
  const float fps = dt > 0 ? 1 / dt : 0;
  return FormatUtils::Format(dt * 1000, "0.0") + " ms (" + FormatUtils::Format(fps, "0.") + " fps)";
}

void FPS_Counter::Start() {
  eng::Platform& platform = eng::Engine::Get().GetPlatform();
  if (isUseFRR) platform.SetTargetFrameRate(frameRateTarget);
  if (isRequestDontSleep) platform.SetScreenSleepNever(true);
}

void FPS_Counter::Update() {
  if (!isShowFPS) return;
  // Each frame moves the average a tenth of the way to the new value: from 0.020 a frame of 0.030
  // gives 0.021.
  deltaTime += (eng::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
  const eng::Device& device = eng::Engine::Get().GetPlatform().GetDevice();
  const int w = device.ScreenWidth(), h = device.ScreenHeight();
  eng::OverlayStyle style;
  style.fontSize = 3 * h / 100;
  style.color = eng::Color(0, 1, 0, 1);
  style.alignment = eng::TextAnchor::UpperLeft;
  eng::OverlayLabel::Draw({0, 0, static_cast<float>(w), static_cast<float>(2 * h / 100)},
                          Label(deltaTime), style);
}

void FPS_Counter::Reflect(eng::TypeBuilder<FPS_Counter>& t) {
  t.Field("isUseFRR", &FPS_Counter::isUseFRR);
  t.Field("isShowFPS", &FPS_Counter::isShowFPS);
  t.Field("isRequestDontSleep", &FPS_Counter::isRequestDontSleep);
  t.Field("frameRateTarget", &FPS_Counter::frameRateTarget);
}

ENG_REGISTER_TYPE(FPS_Counter);

}  // namespace ropefall
