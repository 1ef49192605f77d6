#pragma once
// Turns the platform's event queue into engine calls: window minimise/restore, focus and the
// phone's background/foreground into Engine::SetPaused, a quit request into Engine::Quit, and
// pointer, key, wheel and text events into Input. Headless (SDL video not initialised) Pump
// does nothing.
//
// Events are first converted into PlatformEvent, which Apply acts on, so the rules can be
// tested without a window.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Engine;
class Input;

struct PlatformEvent {
  enum class Kind {
    Quit,
    Minimized,
    Restored,
    FocusLost,
    FocusGained,
    EnteredBackground,  // phone: the app went behind another
    EnteredForeground,
    Resized,  // width, height in pixels
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    Text,
    Scroll,
  };
  Kind kind = Kind::Quit;
  int64_t pointerId = -1;
  Vec2 position;  // pointer position, or wheel delta for Scroll
  int32_t key = 0;
  bool repeat = false;
  std::string text;
  int width = 0;
  int height = 0;
};

class PlatformEvents {
 public:
  // Polls and applies every queued SDL event to the current engine and its input (or to
  // `engine` and `input`).
  void Pump();
  void Pump(Engine& engine, Input& input);

  // The app counts as paused while it is minimised, unfocused or in the background; the
  // engine hears only the changes.
  void Apply(const PlatformEvent& event, Engine& engine, Input& input);

  bool Minimized() const { return _minimized; }
  bool Focused() const { return !_unfocused; }

 private:
  void UpdatePause(Engine& engine);

  bool _minimized = false;
  bool _unfocused = false;
  bool _background = false;
  bool _pauseSent = false;
};

}  // namespace eng
