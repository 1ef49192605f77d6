#pragma once
// The platform services of one engine: clock, random source, device, haptics, clipboard,
// frame pacing and the event pump. Tests replace the clock and seed the random source.
// References handed out stay valid until the service is replaced (SetClock).

#include <cstdint>
#include <memory>

namespace eng {

class IClock;
class Random;
class Device;
class Haptics;
class Clipboard;
class FramePacer;
class PlatformEvents;
class Input;

class Platform {
 public:
  Platform();  // the system clock and a random source seeded from the OS
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The current engine's platform.
  static Platform& Get();

  IClock& Clock() { return *_clock; }
  // Takes ownership; a null clock is ignored.
  void SetClock(std::unique_ptr<IClock> clock);

  Random& GetRandom() { return *_random; }
  void SeedRandom(uint64_t seed);

  Device& GetDevice() { return *_device; }
  Haptics& GetHaptics() { return *_haptics; }
  Clipboard& GetClipboard() { return *_clipboard; }
  FramePacer& Pacer() { return *_pacer; }
  PlatformEvents& Events() { return *_events; }
  // Feeds this frame's platform events to `input` and the current engine; headless, nothing.
  void PumpEvents(Input& input);

  // Shorthands for the pacer (default 60 frames per second).
  void SetTargetFrameRate(int framesPerSecond);
  int TargetFrameRate() const;
  // Keeps the screen from dimming or sleeping (the screen saver, on desktop) while set.
  void SetScreenSleepNever(bool never);
  bool ScreenSleepNever() const { return _screenSleepNever; }

 private:
  std::unique_ptr<IClock> _clock;
  std::unique_ptr<Random> _random;
  std::unique_ptr<Device> _device;
  std::unique_ptr<Haptics> _haptics;
  std::unique_ptr<Clipboard> _clipboard;
  std::unique_ptr<FramePacer> _pacer;
  std::unique_ptr<PlatformEvents> _events;
  bool _screenSleepNever = false;
};

}  // namespace eng
