/*
 * Owns one instance of each service and forwards the engine's calls to it. All of them are created
 * in the constructor and never null afterwards, which is why the accessors dereference without a
 * check.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Heap.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Random.h"
#include "engine/platform/SystemClock.h"

#include <SDL.h>

namespace eng {

Platform::Platform()
    : _clock(std::make_unique<SystemClock>()),
      _random(std::make_unique<Random>()),
      _device(std::make_unique<Device>()),
      _haptics(std::make_unique<Haptics>()),
      _clipboard(std::make_unique<Clipboard>()),
      _pacer(std::make_unique<FramePacer>()),
      _events(std::make_unique<PlatformEvents>()) {
  KeepLargeBlocksInTheHeap();
}

Platform::~Platform() = default;

Platform& Platform::Get() { return Engine::Get().GetPlatform(); }

void Platform::SetClock(std::unique_ptr<IClock> clock) {
  // Replacing the clock destroys the old one, so a reference taken earlier from Clock() dangles.
  if (clock) _clock = std::move(clock);
}

void Platform::PumpEvents(Input& input) { _events->Pump(Engine::Get(), input); }

void Platform::SeedRandom(uint64_t seed) { _random->Seed(seed); }

void Platform::SetTargetFrameRate(int framesPerSecond) {
  _pacer->SetTargetFrameRate(framesPerSecond);
}

int Platform::TargetFrameRate() const { return _pacer->TargetFrameRate(); }

void Platform::SetScreenSleepNever(bool never) {
  // Stored before the video check, so ScreenSleepNever() reports the request even when SDL is not
  // told. A request made before video starts is not sent later from here.
  _screenSleepNever = never;
  // Headless there is no screen to keep awake.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (never)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace eng
