/*
 * Drains SDL's queue in two steps: Translate turns an SDL event into a PlatformEvent or drops it,
 * and Apply passes the result to the engine or the input. Each event is applied before the next is
 * polled, so a press and release within one frame arrive in order. Three flags remember why the
 * app should be paused, and UpdatePause merges them into one state after each applied event.
 */
#include "engine/platform/PlatformEvents.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"

namespace eng {
namespace {

// Apply casts SDL keycodes straight to Key without a lookup table, so the two numberings must
// agree. These samples from the different key ranges stop the build if they drift apart.
static_assert(static_cast<int32_t>(Key::Escape) == SDLK_ESCAPE);
static_assert(static_cast<int32_t>(Key::Return) == SDLK_RETURN);
static_assert(static_cast<int32_t>(Key::Backspace) == SDLK_BACKSPACE);
static_assert(static_cast<int32_t>(Key::Z) == SDLK_z);
static_assert(static_cast<int32_t>(Key::Num9) == SDLK_9);
static_assert(static_cast<int32_t>(Key::F12) == SDLK_F12);
static_assert(static_cast<int32_t>(Key::Home) == SDLK_HOME);
static_assert(static_cast<int32_t>(Key::PageUp) == SDLK_PAGEUP);
static_assert(static_cast<int32_t>(Key::End) == SDLK_END);
static_assert(static_cast<int32_t>(Key::PageDown) == SDLK_PAGEDOWN);
static_assert(static_cast<int32_t>(Key::Up) == SDLK_UP);
static_assert(static_cast<int32_t>(Key::Left) == SDLK_LEFT);
static_assert(static_cast<int32_t>(Key::LeftCtrl) == SDLK_LCTRL);
static_assert(static_cast<int32_t>(Key::RightAlt) == SDLK_RALT);
static_assert(static_cast<int32_t>(Key::AndroidBack) == SDLK_AC_BACK);

// Touch coordinates arrive normalised: to the renderer's logical size when one is set (the
// renderer rescales them as it does mouse positions, which cameras and input work in), else to
// the window.
Vec2 TouchPosition(const SDL_TouchFingerEvent& touch, const Device& device) {
  // The device's size is the fallback when the event's window can't be found, for instance because
  // it has closed since the touch was queued.
  int width = device.ScreenWidth();
  int height = device.ScreenHeight();
  if (SDL_Window* window = SDL_GetWindowFromID(touch.windowID)) {
    int logicalWidth = 0, logicalHeight = 0;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window))
      SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    // SDL reports a logical size of 0 x 0 when none was set, and a window without a renderer
    // leaves both at 0 too; either way the window's own size is used.
    if (logicalWidth > 0 && logicalHeight > 0) {
      width = logicalWidth;
      height = logicalHeight;
    } else {
      SDL_GetWindowSize(window, &width, &height);
    }
  }
  // With a logical size of 540 x 960, a touch at (0.5, 0.25) becomes (270, 240).
  return {touch.x * static_cast<float>(width), touch.y * static_cast<float>(height)};
}

// Returns nothing for events the engine has no use for. In the outer switch a break means "drop
// this event", as it leads to the nullopt at the end.
std::optional<PlatformEvent> Translate(const SDL_Event& e, const Device& device) {
  using Kind = PlatformEvent::Kind;
  PlatformEvent out;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.kind = Kind::Quit;
      return out;
    case SDL_APP_WILLENTERBACKGROUND:
      out.kind = Kind::EnteredBackground;
      return out;
    case SDL_APP_DIDENTERFOREGROUND:
      out.kind = Kind::EnteredForeground;
      return out;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          out.kind = Kind::Minimized;
          return out;
        case SDL_WINDOWEVENT_RESTORED:
          out.kind = Kind::Restored;
          return out;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.kind = Kind::FocusLost;
          return out;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.kind = Kind::FocusGained;
          return out;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.kind = Kind::Resized;
          out.width = e.window.data1;
          out.height = e.window.data2;
          return out;
        default:
          // This has to return: a break would leave only the inner switch and run on into the
          // mouse button case, reading a window event as a button event.
          return std::nullopt;
      }
    // SDL mirrors touches as mouse events (and the reverse); those copies are skipped so one
    // finger is one pointer.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only the left button acts as a pointer; the others are dropped for both press and release,
      // so no unmatched release gets through.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      out.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
      out.pointerId = kMousePointerId;
      out.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      return out;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.kind = Kind::PointerMove;
      out.pointerId = kMousePointerId;
      out.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      return out;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      out.kind = Kind::Scroll;
      out.position = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
      return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      out.kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                 : e.type == SDL_FINGERUP ? Kind::PointerUp
                                          : Kind::PointerMove;
      // SDL's finger id stays the same from touch down to touch up, which lets the input follow
      // several fingers at once.
      out.pointerId = static_cast<int64_t>(e.tfinger.fingerId);
      out.position = TouchPosition(e.tfinger, device);
      return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
      // The keycode follows the keyboard layout, unlike a scancode, and is the value the
      // assertions above compare with Key.
      out.key = e.key.keysym.sym;
      out.repeat = e.key.repeat != 0;
      return out;
    case SDL_TEXTINPUT:
      out.kind = Kind::Text;
      out.text = e.text.text;
      return out;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

void PlatformEvents::Pump() {
  Engine& engine = Engine::Get();
  Pump(engine, engine.GetInput());
}

void PlatformEvents::Pump(Engine& engine, Input& input) {
  // Checked first because without the video subsystem there is no window or input to poll for.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const Device& device = engine.GetPlatform().GetDevice();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (std::optional<PlatformEvent> translated = Translate(event, device)) {
      Apply(*translated, engine, input);
    }
  }
}

void PlatformEvents::Apply(const PlatformEvent& event, Engine& engine, Input& input) {
  using Kind = PlatformEvent::Kind;
  switch (event.kind) {
    case Kind::Quit:
      engine.Quit();
      break;
    case Kind::Minimized:
      _minimized = true;
      break;
    case Kind::Restored:
      _minimized = false;
      break;
    case Kind::FocusLost:
      _unfocused = true;
      // Keys and buttons let go while another window has the focus may not be reported here, so
      // anything held is released now rather than staying down after the return.
      input.ReleaseAll();
      break;
    case Kind::FocusGained:
      _unfocused = false;
      break;
    case Kind::EnteredBackground:
      _background = true;
      break;
    case Kind::EnteredForeground:
      _background = false;
      break;
    case Kind::Resized:
      engine.GetPlatform().GetDevice().SetScreenSize(event.width, event.height);
      break;
    case Kind::PointerDown:
      input.FeedPointerDown(event.pointerId, event.position);
      break;
    case Kind::PointerMove:
      input.FeedPointerMove(event.pointerId, event.position);
      break;
    case Kind::PointerUp:
      input.FeedPointerUp(event.pointerId, event.position);
      break;
    case Kind::KeyDown:
      input.FeedKey(static_cast<Key>(event.key), true, event.repeat);
      break;
    case Kind::KeyUp:
      input.FeedKey(static_cast<Key>(event.key), false);
      break;
    case Kind::Text:
      input.FeedText(event.text);
      break;
    case Kind::Scroll:
      input.FeedScroll(event.position);
      break;
  }
  // Runs after every kind of event, which is harmless because UpdatePause does nothing unless the
  // combined state has changed.
  UpdatePause(engine);
}

void PlatformEvents::UpdatePause(Engine& engine) {
  // The reasons overlap, so one ending must not resume the game while another holds. Minimising
  // sends a pause; losing focus then sends nothing; restoring sends nothing either, as the window
  // is still unfocused; only regaining focus sends the resume.
  const bool paused = _minimized || _unfocused || _background;
  if (paused == _pauseSent) return;
  // Recorded before the call, so if SetPaused led back here the same change would not be sent
  // twice.
  _pauseSent = paused;
  engine.SetPaused(paused);
}

}  // namespace eng
