/*
 * Picks the camera's orthographic size from the screen's width to height ratio. It does so once,
 * in Start, so a later change of the screen size has no effect here.
 */
#include "foundation/extension/CameraSetup.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"

namespace ropefall {

float CameraSetup::OrthographicSizeFor(int width, int height) {
  // Exactly 9:16 as floats; any other shape (a zero height included) gets the wider view.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // 1080 x 1920 is exactly 0.5625 and gives 10.5. The comparison has no tolerance: 750 x 1334 is
  // about 0.5622 and gets 11.
  return aspect == 0.5625f ? 10.5f : 11.f;
}

void CameraSetup::Start() {
  eng::Camera* cam = camera.Get();
  if (!cam) {
    eng::Log::Warning("CameraSetup", "no camera to size on " + GetGameObject()->Name());
    return;
  }
  const eng::Device& device = eng::Platform::Get().GetDevice();
  cam->SetOrthographicSize(OrthographicSizeFor(device.ScreenWidth(), device.ScreenHeight()));
}

void CameraSetup::Reflect(eng::TypeBuilder<CameraSetup>& t) {
  t.Field("camera", &CameraSetup::camera);
}

ENG_REGISTER_TYPE(CameraSetup);

}  // namespace ropefall
