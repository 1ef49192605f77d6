#pragma once
// Pointer, keyboard and text input for one frame. Mouse and touches are both pointers; a
// touch carries its finger id, the mouse kMousePointerId. Positions are screen pixels with the
// origin at the top left.
//
// Per-frame edges (pressed, released, text) are cleared by BeginFrame, which the engine calls
// at the start of every frame before the platform events of that frame are fed. Injected
// events (tests, tools) are queued and applied inside the next BeginFrame, after the clearing,
// so what a test injects between two frames is seen by the frame that follows.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

using PointerId = int64_t;
inline constexpr PointerId kMousePointerId = -1;

// Values are SDL2 keycodes, so any SDL keycode converts with static_cast<Key>.
enum class Key : int32_t {
  Unknown = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  // clang-format off
  Num0 = '0', Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  F1 = 0x4000003A, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // clang-format on
  Home = 0x4000004A,
  PageUp = 0x4000004B,
  End = 0x4000004D,
  PageDown = 0x4000004E,
  Right = 0x4000004F,
  Left = 0x40000050,
  Down = 0x40000051,
  Up = 0x40000052,
  LeftCtrl = 0x400000E0,
  LeftShift = 0x400000E1,
  LeftAlt = 0x400000E2,
  RightCtrl = 0x400000E4,
  RightShift = 0x400000E5,
  RightAlt = 0x400000E6,
  AndroidBack = 0x4000010E,  // the phone's back button (SDL's AC_BACK)
};

struct PointerState {
  PointerId id = kMousePointerId;
  Vec2 position;       // latest
  Vec2 pressPosition;  // where it went down
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

class Input {
 public:
  Input();
  ~Input();

  // Fronts over the current engine's input.
  static Input& Get();
  static bool GetPointerDown() { return Get().PointerPressed(); }
  static bool GetPointer() { return Get().PointerHeld(); }
  static bool GetPointerUp() { return Get().PointerReleased(); }
  static Vec2 GetPointerPosition() { return Get().PointerPosition(); }
  static bool GetKeyDown(Key key) { return Get().KeyPressed(key); }
  static bool GetKey(Key key) { return Get().KeyHeld(key); }
  static bool GetKeyUp(Key key) { return Get().KeyReleased(key); }
  static bool GetBackPressed() { return Get().BackPressed(); }

  // Clears the last frame's edges, forgets pointers released in it, then applies what was
  // injected since.
  void BeginFrame();

  // Pointers. Pressed/released: some pointer went down/up this frame (both can be true when a
  // tap starts and ends in one frame). Held: some pointer is down now.
  bool PointerPressed() const { return _anyPressed; }
  bool PointerHeld() const;
  bool PointerReleased() const { return _anyReleased; }
  // Where the last pointer event happened (the mouse hovers too).
  Vec2 PointerPosition() const { return _lastPosition; }
  // Pointers held now or released this frame, in the order they went down.
  const std::vector<PointerState>& Pointers() const { return _pointers; }
  const PointerState* FindPointer(PointerId id) const;
  // Wheel movement this frame (y positive away from the user).
  Vec2 ScrollDelta() const { return _scroll; }

  // Keys. Auto-repeat makes no new edges.
  bool KeyPressed(Key key) const { return _keysPressed.count(Code(key)) != 0; }
  bool KeyHeld(Key key) const { return _keysHeld.count(Code(key)) != 0; }
  bool KeyReleased(Key key) const { return _keysReleased.count(Code(key)) != 0; }
  // Escape on desktop, the back button on a phone.
  bool BackPressed() const { return KeyPressed(Key::Escape) || KeyPressed(Key::AndroidBack); }

  // Text typed this frame (UTF-8), recorded only between StartTextInput and StopTextInput.
  void StartTextInput();
  void StopTextInput();
  bool TextInputActive() const { return _textActive; }
  const std::string& TextThisFrame() const { return _text; }

  // Feeding from the platform layer: applies to the current frame at once.
  void FeedPointerDown(PointerId id, Vec2 position);
  void FeedPointerMove(PointerId id, Vec2 position);
  void FeedPointerUp(PointerId id, Vec2 position);
  void FeedKey(Key key, bool down, bool repeat = false);
  void FeedText(std::string_view utf8);
  void FeedScroll(Vec2 delta);
  // Lets go of every held pointer and key (focus lost: their up events will never come).
  void ReleaseAll();

  // Injection for tests and tools: applied at the next BeginFrame, in order.
  void InjectPointerDown(Vec2 position, PointerId id = kMousePointerId);
  void InjectPointerMove(Vec2 position, PointerId id = kMousePointerId);
  void InjectPointerUp(Vec2 position, PointerId id = kMousePointerId);
  // Down and up in the same frame.
  void InjectTap(Vec2 position, PointerId id = kMousePointerId);
  void InjectKey(Key key, bool down);
  void InjectText(std::string utf8);
  void InjectScroll(Vec2 delta);
  bool HasPendingInjections() const { return !_injected.empty(); }

 private:
  struct Injected {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Scroll };
    Kind kind;
    PointerId id = kMousePointerId;
    Vec2 position;
    Key key = Key::Unknown;
    std::string text;
  };

  static int32_t Code(Key key) { return static_cast<int32_t>(key); }
  PointerState* Find(PointerId id);

  std::vector<PointerState> _pointers;
  Vec2 _lastPosition;
  Vec2 _scroll;
  bool _anyPressed = false;
  bool _anyReleased = false;
  std::unordered_set<int32_t> _keysHeld;
  std::unordered_set<int32_t> _keysPressed;
  std::unordered_set<int32_t> _keysReleased;
  bool _textActive = false;
  std::string _text;
  std::vector<Injected> _injected;
};

}  // namespace eng
